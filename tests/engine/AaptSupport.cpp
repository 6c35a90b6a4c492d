/*
 * Runs texts and resource names through the real Android resource tools and reads back what an app
 * would show. Each compile call writes a small project into a temporary folder of its own, and
 * Build compiles it with aapt2 and links it against a framework package that is made once per
 * process. CompileTexts then has aapt dump the finished package and parses the dumps back into
 * UTF-16 texts, while CompileNames stops after the build. Commands run through the shell inside
 * the project folder and gather their messages in log.txt, which Build copies into the result
 * before the folder is removed.
 */
#include "tests/engine/AaptSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "tests/engine/TestSupport.h"

namespace tessaly::testing {
namespace {

namespace fs = std::filesystem;

// A new empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // A name no other folder has: create_directory makes it only when nothing is there.
        for (unsigned n = std::random_device{}();; ++n) {
            path_ = fs::temp_directory_path() / ("tessaly-aapt-" + std::to_string(n));
            // False means the folder exists already, so the loop tries the next number; any other
            // failure throws.
            if (fs::create_directory(path_)) {
                return;
            }
        }
    }
    ~TempFolder() {
        // A destructor must not throw, so a folder that cannot be removed is left behind silently.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Closing flushes the buffer, so the check below also sees a write that fails only at the end,
    // as on a full disk.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs command in folder, its output written to output there (appended to log.txt by default)
// and its messages appended to log.txt; true when it succeeded.
bool Run(const fs::path& folder, const std::string& command,
         const std::string& output = ">>log.txt") {
    // With ">values.txt" as output, this gives cd '<folder>' && aapt dump … >values.txt
    // 2>>log.txt. The cd comes first, so relative paths and both redirections refer to folder.
    const std::string line =
        "cd '" + folder.string() + "' && " + command + " " + output + " 2>>log.txt";
    return std::system(line.c_str()) == 0;
}

const fs::path& FrameworkPackage() {
    // Declared before apk because the initializer below needs the folder. Both are static, so the
    // package is built at the first call and the folder lasts until the program ends.
    static TempFolder folder;
    static const fs::path apk = [] {
        const fs::path source = TESSALY_AAPT_ANDROID_DIR;
        const fs::path out = folder.path() / "android.apk";
        // aapt2 cannot make a framework package (-x); the old aapt can.
        Run(folder.path(), "aapt package -x -f -M '" + (source / "AndroidManifest.xml").string() +
                               "' -S '" + (source / "res").string() + "' -F '" + out.string() +
                               "'");
        return out;
    }();
    return apk;
}

// Compiles the app in folder (res/ already written) and reports what aapt2 said.
CompiledTexts Build(const fs::path& folder) {
    WriteFile(folder / "AndroidManifest.xml",
              "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" "
              "package=\"com.example.check\"/>\n");
    fs::create_directories(folder / "flat");
    CompiledTexts result;
    // Each file is compiled twice and both passes must succeed, but only the output in flat is
    // linked; the one in strict serves as a check. The exit 1 ends the shell at the first failing
    // file, since a loop's status is otherwise that of its last round. Linking is skipped when
    // compiling failed.
    result.built = Run(folder,
                       "mkdir -p strict && for f in res/*/*.xml; do "
                       "aapt2 compile -o strict \"$f\" && "
                       "aapt2 compile --legacy -o flat \"$f\" || exit 1; done") &&
                   Run(folder, "aapt2 link -I '" + FrameworkPackage().string() +
                                   "' --manifest AndroidManifest.xml --min-sdk-version 30 "
                                   "--java gen -o app.apk flat/*.flat");
    // Read after success and failure alike, so a failed build carries the tools' messages.
    result.log = ReadFile(folder / "log.txt");
    return result;
}

// The text of a dump's quoted string starting at from (just after its opening quote); the dump
// writes \\, \" and \n for a backslash, a quote and a line feed.
Text ReadQuoted(const std::string& dump, std::size_t from) {
    std::string bytes;
    // Stops at the first quote that is not escaped, or at the end of a dump that is cut short.
    for (std::size_t i = from; i < dump.size() && dump[i] != '"'; ++i) {
        if (dump[i] == '\\' && i + 1 < dump.size()) {
            ++i;
            // The dump's a\"b\nc becomes a"b, a line feed and c. Only n has a special meaning; any
            // other escaped character stands for itself.
            bytes += dump[i] == 'n' ? '\n' : dump[i];
        } else {
            bytes += dump[i];
        }
    }
    // Characters outside the BMP come as two separately encoded surrogates, which the decoder
    // turns into the same two UTF-16 units.
    return FromUtf8(bytes);
}

Text NotText(const std::string& dump, std::size_t from) {
    // Takes the rest of the line. The marker makes a value that became a reference or a number
    // fail the comparison with the expected text and show what it became.
    return u"<not text: " + FromUtf8(dump.substr(from, dump.find('\n', from) - from)) + u">";
}

std::vector<Text> ReadAttributes(const std::string& dump) {
    static const std::string kAttribute = "A: android:text(0x0101014f)=";
    std::vector<Text> texts;
    // Matches come in document order, and CompileTexts writes one View per value, so the results
    // line up with the values passed in.
    for (std::size_t at = dump.find(kAttribute); at != std::string::npos;
         at = dump.find(kAttribute, at + 1)) {
        const std::size_t value = at + kAttribute.size();
        texts.push_back(dump.compare(value, 1, "\"") == 0 ? ReadQuoted(dump, value + 1)
                                                          : NotText(dump, value));
    }
    return texts;
}

// Each resource string/sN of the values dump, by N.
std::vector<Text> ReadStrings(const std::string& dump, std::size_t count) {
    static const std::string kResource = ":string/s";
    // A string that the dump does not mention keeps this marker, so the other results stay at
    // their own index.
    std::vector<Text> texts(count, u"<missing>");
    for (std::size_t at = dump.find(kResource); at != std::string::npos;
         at = dump.find(kResource, at + 1)) {
        const std::size_t digits = at + kResource.size();
        // The resource's number ends where this marker begins: in :string/s00003: t= the digits
        // are 00003.
        const std::size_t end = dump.find(": t=", digits);
        if (end == std::string::npos || dump.find('\n', digits) < end) {
            continue;  // the line that declares the resource, not its value
        }
        // stoul reads base 10 here, so the leading zeros do no harm and 00003 gives 3.
        const std::size_t index = std::stoul(dump.substr(digits, end - digits));
        // The value stands on the line after the resource, behind its indent.
        const std::size_t line = dump.find_first_not_of(' ', dump.find('\n', end) + 1);
        // The index comes from the dump, so it is checked before it is used to write into texts.
        if (index >= count || line == std::string::npos) {
            continue;
        }
        const std::size_t quote = dump.find(") \"", line);
        // The comparison with seven characters accepts any type name that begins with string,
        // whatever follows it before the bracket.
        const bool text = dump.compare(line, 7, "(string") == 0 && quote != std::string::npos;
        // The marker ) " is three characters long, so quote + 3 is the first character of the
        // text.
        texts[index] = text ? ReadQuoted(dump, quote + 3) : NotText(dump, line);
    }
    return texts;
}

std::string Number(std::size_t i) {
    std::string digits = std::to_string(i);
    // Pads to five digits, so 7 gives 00007. Longer numbers pass through whole, which keeps every
    // name distinct.
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

// The entries written as the program writes them into strings.xml.
std::string StringsFile(const std::vector<Text>& names, const std::vector<Text>& contents) {
    ResourceEntryList entries;
    // contents must have at least as many entries as names, since both are read with the same
    // index.
    for (std::size_t i = 0; i < names.size(); ++i) {
        entries.push_back({names[i], contents[i]});
    }
    return ToUtf8(MergeStringResources(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                       u"<resources>\n</resources>\n",
                                       entries));
}

}  // namespace

// An empty result means that the tools can be used; anything else is the reason to give for
// skipping.
std::string AaptMissingReason() {
#ifdef _WIN32
    return "aapt2 is run by the Linux build only";
#endif
    // Both are needed: aapt2 compiles and links, while aapt makes the framework package and the
    // dumps.
    if (std::system("command -v aapt2 >/dev/null 2>&1 && command -v aapt >/dev/null 2>&1") != 0) {
        return "aapt2 and aapt are not installed (Debian package aapt; scripts/deps installs it)";
    }
    return {};
}

CompiledTexts CompileTexts(const std::vector<Text>& attributeValues,
                           const std::vector<Text>& stringContents) {
    TempFolder folder;
    std::string layout =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LinearLayout "
        "xmlns:android=\"http://schemas.android.com/apk/res/android\">\n";
    // The values go between the quotes as they are, so they must already be escaped for an XML
    // attribute.
    for (const Text& value : attributeValues) {
        layout += "<View android:text=\"" + ToUtf8(value) + "\"/>\n";
    }
    WriteFile(folder.path() / "res/layout/main.xml", layout + "</LinearLayout>\n");
    std::vector<Text> names;
    for (std::size_t i = 0; i < stringContents.size(); ++i) {
        // The s and the number are what ReadStrings looks for, so the two must change together.
        names.push_back(FromUtf8("s" + Number(i)));
    }
    WriteFile(folder.path() / "res/values/strings.xml", StringsFile(names, stringContents));
    CompiledTexts result = Build(folder.path());
    // After a failed build there is no package to dump; attributes and strings then stay empty and
    // log tells why.
    if (result.built) {
        // Each dump goes to a file of its own, so the parsers do not meet tool messages. The log
        // was copied before this point, so messages from the dumps are not in the result.
        Run(folder.path(), "aapt dump xmltree app.apk res/layout/main.xml", ">xmltree.txt");
        Run(folder.path(), "aapt dump --values resources app.apk", ">values.txt");
        result.attributes = ReadAttributes(ReadFile(folder.path() / "xmltree.txt"));
        result.strings = ReadStrings(ReadFile(folder.path() / "values.txt"), stringContents.size());
    }
    return result;
}

CompiledTexts CompileNames(const std::vector<Text>& names) {
    TempFolder folder;
    // Every string has the same harmless content, so a failed build points to the names.
    WriteFile(folder.path() / "res/values/strings.xml",
              StringsFile(names, std::vector<Text>(names.size(), u"x")));
    return Build(folder.path());
}

std::string ToUtf8(const Text& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a high surrogate with the low one after it. A half without its partner is not
        // joined and is written below as three bytes of its own.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as F0 9F 98
            // 80. The ++i steps over the second half so that it is not written again.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte takes the bits above the low six: U+00E9 gives C3 and then A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace tessaly::testing
