// Real apps' Kotlin and Java sources: every file reads without error nodes (test sources too),
// each text's record stands on a literal of its file, and converting every text that can convert
// gives a source that reads without errors and lists only the texts that could not.
// The texts found are written to code-corpus-texts.txt in the build folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "code/CodeScan.h"
#include "tests/engine/TestSupport.h"

namespace tessaly::code {
namespace {

namespace fs = std::filesystem;
using tessaly::testing::Printable;

// Binary mode keeps CRLF pairs as they are on every platform, so the byte offsets ScanCode reports
// fit the file on disk. A file that can't be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The enumerator's value is the index into the table, so the names must stay in the order of
// CodeTextKind, and a new kind needs its entry at the matching position.
const char* KindName(CodeTextKind kind) {
    static const char* const kNames[] = {
        "Compose Text", "contentDescription =", "setText", "text =", "setHint", "hint =",
        "setTitle", "title =", "setMessage", "setPositiveButton", "setNegativeButton",
        "setNeutralButton", "Toast.makeText", "Snackbar.make", "setContentDescription",
        "contentDescription (Views) ="};
    return kNames[static_cast<int>(kind)];
}

// Indexed like KindName: the entries must follow the order of Blocker.
const char* BlockerName(Blocker blocker) {
    static const char* const kNames[] = {"converts",      "needs a Context",
                                         "template",      "concatenation",
                                         "call on text",  "outside composable scope"};
    return kNames[static_cast<int>(blocker)];
}

TEST(CodeCorpus, EveryFileReadsAndEveryTextStandsOnALiteral) {
    const fs::path root = TESSALY_CODE_CORPUS_DIR;
    // A missing corpus folder skips the test, while a folder that exists but holds no source file
    // fails it at the assertion after the sort.
    if (!fs::is_directory(root)) {
        GTEST_SKIP() << "No code corpus at " << root << " (TESSALY_CODE_CORPUS_DIR)";
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string extension = item.path().extension().string();
        if (item.is_regular_file() && (extension == ".kt" || extension == ".java")) {
            files.push_back(item.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the listing comparable from run to
    // run.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no .kt or .java file below " << root;

    std::ofstream listing(fs::path(TESSALY_CODE_WORK_DIR) / "code-corpus-texts.txt");
    std::map<std::string, int> counts;  // app and kind → texts
    for (const fs::path& path : files) {
        const std::string relative = fs::relative(path, root).generic_string();
        // The first path component names the app: "notes/src/Main.kt" counts under "notes". A file
        // directly below root has no slash, so its whole name is used.
        const std::string app = relative.substr(0, relative.find('/'));
        const SourceLanguage language =
            path.extension() == ".kt" ? SourceLanguage::Kotlin : SourceLanguage::Java;
        const std::string source = ReadBytes(path);
        const CodeScan scan = ScanCode(source, language);
        // EXPECT rather than ASSERT, so one unreadable source doesn't keep the remaining files
        // from being checked and listed.
        EXPECT_FALSE(scan.hasError) << relative << ":" << scan.errorLine << ":"
                                    << scan.errorColumn << ": the first error node";
        std::vector<std::string> names;
        std::size_t blocked = 0;
        for (const CodeText& text : scan.texts) {
            const std::string_view literal =
                std::string_view(source).substr(text.begin, text.end - text.begin);
            // The size check comes first because front() and back() need a non-empty view, and a
            // lone quote would otherwise match as both ends. Triple-quoted Kotlin strings pass
            // too.
            EXPECT_TRUE(literal.size() >= 2 && literal.front() == '"' && literal.back() == '"')
                << relative << ":" << text.line << ":" << text.column;
            listing << relative << ":" << text.line << ":" << text.column << ": "
                    << KindName(text.kind) << ", " << BlockerName(text.blocker) << ", in "
                    << (text.function.empty() ? "-" : text.function) << ": "
                    << Printable(text.text) << "\n";
            ++counts[app + ": " + KindName(text.kind) + ", " + BlockerName(text.blocker)];
            // One entry per text keeps names parallel to scan.texts, with an empty name for a
            // blocked text. The number is the text's index, so if the second of three texts is
            // blocked the names are text_0, empty, text_2, unique within the file.
            names.push_back(text.blocker == Blocker::None ? "text_" + std::to_string(names.size())
                                                          : "");
            blocked += text.blocker == Blocker::None ? 0 : 1;
        }
        const std::string rewritten =
            RewriteCode(source, language, scan, names, scan.package, "org.example.namespace");
        const CodeScan again = ScanCode(rewritten, language);
        EXPECT_FALSE(again.hasError) << relative << " converted: error at " << again.errorLine
                                     << ":" << again.errorColumn;
        // Converted texts must be gone from the second scan and blocked ones still found: five
        // texts with two blocked must leave exactly two.
        EXPECT_EQ(again.texts.size(), blocked) << relative << " converted";
    }
    listing << "\n";
    // The map is ordered by key, so the totals come out sorted by app, then kind, then blocker.
    for (const auto& [what, count] : counts) {
        listing << what << ": " << count << "\n";
    }
    std::cout << "Read " << files.size() << " files; the texts are listed in "
              << (fs::path(TESSALY_CODE_WORK_DIR) / "code-corpus-texts.txt").string() << "\n";
}

}  // namespace
}  // namespace tessaly::code
