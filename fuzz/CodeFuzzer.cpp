// libFuzzer target for the code scan. The first byte chooses the language (J: Java, any other:
// Kotlin); the rest is the source.
//
// For every input: each text's literal stands inside the source between quotes, its place is the
// plain count of lines and characters up to its first character, the rewrite with no names gives
// the source back byte for byte, and when the source reads without errors, converting every text
// that can convert gives a source that still reads without errors and holds only the texts that
// could not. Any failure aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "code/CodeScan.h"

namespace {

using tessaly::code::Blocker;
using tessaly::code::CodeScan;
using tessaly::code::CodeText;
using tessaly::code::SourceLanguage;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "code scan check failed: %s\n", what);
        std::abort();
    }
}

// Lines end at LF; columns count UTF-8 lead bytes; a leading byte-order mark is no character.
void CheckPlace(std::string_view source, const CodeText& text) {
    const std::size_t quotes = source.substr(text.begin, 3) == "\"\"\"" ? 3 : 1;
    const std::size_t first = text.begin + quotes;
    int line = 1;
    std::size_t lineStart = source.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (std::size_t i = 0; i < first; ++i) {
        if (source[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    int column = 1;
    for (std::size_t i = lineStart; i < first; ++i) {
        column += (static_cast<unsigned char>(source[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    Check(text.line == line && text.column == column, "the place counts lines and characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const SourceLanguage language = data[0] == 'J' ? SourceLanguage::Java : SourceLanguage::Kotlin;
    const std::string_view source(reinterpret_cast<const char*>(data) + 1, size - 1);
    const CodeScan scan = ScanCode(source, language);
    Check(!scan.hasError || scan.texts.empty(), "a source with errors has no texts");
    Check(RewriteCode(source, language, scan, {}, scan.package, "org.example") == source,
          "no names change nothing");

    std::vector<std::string> names;
    std::size_t blocked = 0;
    for (const CodeText& text : scan.texts) {
        Check(text.begin < text.end && text.end <= source.size(), "the literal lies in the source");
        Check(source[text.begin] == '"' && source[text.end - 1] == '"', "the literal is quoted");
        Check(text.replaceBegin <= text.begin && text.replaceEnd == text.end,
              "the replaced bytes end with the literal");
        Check(!text.text.empty(), "a text is never empty");
        Check(text.arguments.empty() == text.formatText.empty(),
              "a format text exactly for a template");
        CheckPlace(source, text);
        names.push_back(text.blocker == Blocker::None ? "n" + std::to_string(names.size()) : "");
        blocked += text.blocker == Blocker::None ? 0 : 1;
    }
    if (!scan.hasError && blocked < scan.texts.size()) {
        const std::string converted =
            RewriteCode(source, language, scan, names, scan.package, "org.example");
        const CodeScan again = ScanCode(converted, language);
        Check(!again.hasError, "the converted source reads without errors");
        Check(again.texts.size() == blocked, "only the texts that could not convert are left");
    }
    return 0;
}
