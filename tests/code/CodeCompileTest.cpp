// Converted code still builds: the fixture app (a Views activity in Kotlin and one in Java, Compose
// screens in a package apart from the namespace, one with CRLF line endings and R imported under
// another name) is converted and compiled once with kotlinc and javac against stubs of exactly
// the Android and Compose signatures it uses and a hand-written R, so that a reference to a
// missing overload, a missing import or a wrong call fails the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "code/CodeScan.h"

namespace tessaly::code {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The resource name the fixture's R stub declares for a text: its ASCII words in lower case.
std::string NameOf(const std::u16string& text) {
    std::string name;
    for (const char16_t c : text) {
        const bool word = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9');
        if (word) {
            name += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

std::vector<fs::path> FilesBelow(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_regular_file() && item.path().extension() == extension) {
            files.push_back(item.path());
        }
    }
    return files;
}

std::string Quoted(const std::vector<fs::path>& paths) {
    std::string out;
    for (const fs::path& path : paths) {
        out += " '" + path.string() + "'";
    }
    return out;
}

// Runs a command with its output in log; gives the exit status and leaves the output in log.
int RunLogged(const std::string& command, const fs::path& log, std::string& output) {
    const int status = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
    output = ReadBytes(log);
    return status;
}

TEST(CodeCompile, ConvertedFixtureBuildsWithKotlincAndJavac) {
    const std::string kotlinc = TESSALY_KOTLINC;
    const std::string javac = TESSALY_JAVAC;
    if (kotlinc.empty() || kotlinc.ends_with("NOTFOUND") || javac.empty() ||
        javac.ends_with("NOTFOUND")) {
        GTEST_SKIP() << "kotlinc or javac not found (scripts/deps installs both): kotlinc '"
                     << kotlinc << "', javac '" << javac << "'";
    }
    const fs::path fixture = TESSALY_CODE_FIXTURE_DIR;
    const fs::path work = fs::path(TESSALY_CODE_WORK_DIR) / "compile-fixture";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(fixture / "app", work / "app", fs::copy_options::recursive);

    int converted = 0;
    int listed = 0;
    for (const auto& item : fs::recursive_directory_iterator(work / "app")) {
        const std::string extension = item.path().extension().string();
        if (!item.is_regular_file() || (extension != ".kt" && extension != ".java")) {
            continue;
        }
        const SourceLanguage language =
            extension == ".kt" ? SourceLanguage::Kotlin : SourceLanguage::Java;
        const std::string source = ReadBytes(item.path());
        const CodeScan scan = ScanCode(source, language);
        ASSERT_FALSE(scan.hasError) << item.path();
        std::vector<std::string> names;
        for (const CodeText& text : scan.texts) {
            names.push_back(text.blocker == Blocker::None ? NameOf(text.text) : "");
            (text.blocker == Blocker::None ? converted : listed) += 1;
        }
        std::ofstream(item.path(), std::ios::binary)
            << RewriteCode(source, language, scan, names, scan.package, "com.example.app");
    }
    EXPECT_EQ(converted, 25);
    EXPECT_EQ(listed, 5);

    // kotlinc compiles the Kotlin and reads the Java beside it; javac then compiles the Java.
    std::vector<fs::path> kotlin = FilesBelow(work / "app", ".kt");
    const std::vector<fs::path> composeStubs = FilesBelow(fixture / "stubs" / "compose", ".kt");
    kotlin.insert(kotlin.end(), composeStubs.begin(), composeStubs.end());
    std::vector<fs::path> java = FilesBelow(work / "app", ".java");
    const std::vector<fs::path> javaStubs = FilesBelow(fixture / "stubs", ".java");
    java.insert(java.end(), javaStubs.begin(), javaStubs.end());
    std::string output;
    ASSERT_EQ(RunLogged("'" + kotlinc + "' -nowarn -d '" + (work / "kotlin-classes").string() + "'" +
                      Quoted(kotlin) + Quoted(java),
                  work / "kotlinc.log", output),
              0)
        << output;
    ASSERT_EQ(RunLogged("'" + javac + "' -nowarn -d '" + (work / "java-classes").string() + "' -cp '" +
                      (work / "kotlin-classes").string() + "'" + Quoted(java),
                  work / "javac.log", output),
              0)
        << output;
}

}  // namespace
}  // namespace tessaly::code
