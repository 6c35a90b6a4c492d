/*
 * Parses Kotlin or Java source with tree-sitter and turns byte ranges of it into words, positions
 * and decoded UTF-16 text. ParseSource gives a tree whose nodes hold only byte offsets, so
 * NodeText and Lines must be given the same source bytes that were parsed. Kotlin strings are
 * decoded piece by piece into a caller's KotlinTemplate, which gathers the shown text, the format
 * text and the arguments side by side. Java literals give a plain string, and a text block is
 * first cut to its lines and indentation, then passes through the same escape decoder. ReadUtf8
 * and AppendCodePoint do the UTF-8 to UTF-16 step for both languages.
 */
#include "code/CodeSyntax.h"

#include <algorithm>

#include "code/CodeScan.h"

extern "C" {
const TSLanguage* tree_sitter_kotlin(void);
const TSLanguage* tree_sitter_java(void);
}

namespace tessaly::code {

// A null tree means too long or timed out; a source with syntax errors still gives a tree, with
// ERROR or MISSING nodes in it.
Tree ParseSource(std::string_view source, SourceLanguage language) {
    // tree-sitter takes a 32-bit length: a larger file is no source anyone writes by hand.
    if (source.size() > UINT32_MAX / 2) {
        // This bound also makes the cast to uint32_t below lossless.
        return nullptr;
    }
    const std::unique_ptr<TSParser, decltype(&ts_parser_delete)> parser(ts_parser_new(),
                                                                         &ts_parser_delete);
    ts_parser_set_language(parser.get(), language == SourceLanguage::Kotlin ? tree_sitter_kotlin()
                                                                            : tree_sitter_java());
    // The division comes first, so only whole steps of 10,240 bytes add a second: 25,000 bytes
    // give 5 + 2 = 7 seconds. When the time runs out, the parse returns null and so does this
    // function.
    ts_parser_set_timeout_micros(parser.get(), 5'000'000 + source.size() / 10'240 * 1'000'000);
    return Tree(ts_parser_parse_string(parser.get(), nullptr, source.data(),
                                       static_cast<uint32_t>(source.size())));
}

// The view points into source and lives no longer than its buffer.
std::string_view NodeText(std::string_view source, TSNode node) {
    if (ts_node_is_null(node)) {
        return {};
    }
    // Both ends are clamped, so that substr cannot throw when a node is paired with a shorter
    // source. A MISSING node has no width and gives an empty view.
    const std::size_t begin = std::min<std::size_t>(ts_node_start_byte(node), source.size());
    const std::size_t end = std::min<std::size_t>(ts_node_end_byte(node), source.size());
    return source.substr(begin, end > begin ? end - begin : 0);
}

namespace {
bool IsComment(TSNode node) {
    const std::string_view type = ts_node_type(node);
    // The names differ between the grammars, so the test covers both languages at once.
    return type == "line_comment" || type == "block_comment" || type == "multiline_comment";
}
}  // namespace

std::vector<TSNode> NamedChildren(TSNode node) {
    std::vector<TSNode> children;
    if (ts_node_is_null(node)) {
        return children;
    }
    const uint32_t count = ts_node_named_child_count(node);
    for (uint32_t i = 0; i < count; ++i) {
        TSNode child = ts_node_named_child(node, i);
        if (!IsComment(child)) {
            children.push_back(child);
        }
    }
    return children;
}

uint32_t NamedChildCount(TSNode node) {
    return static_cast<uint32_t>(NamedChildren(node).size());
}

// The index skips comments, so it can differ from tree-sitter's own child index. Each call builds
// the whole list again; a loop over the children is cheaper on one NamedChildren result.
TSNode NamedChild(TSNode node, uint32_t index) {
    const std::vector<TSNode> children = NamedChildren(node);
    if (index < children.size()) {
        return children[index];
    }
    // A zeroed node has a null id, which is what ts_node_is_null tests.
    TSNode none{};
    return none;
}

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            out += c;
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == text.npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end + 1 - begin);
}

Lines::Lines(std::string_view source) : m_source(source) {
    // The first line starts after the mark, so the mark adds no column. This entry also means
    // m_starts is never empty, which PositionOf relies on.
    m_starts.push_back(source.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\n') {
            m_starts.push_back(i + 1);
        }
    }
}

Position Lines::PositionOf(std::size_t offset) const {
    offset = std::min(offset, m_source.size());
    // The last line start at or before offset (the first line's, after a byte-order mark, also
    // for an offset inside the mark).
    const auto after = std::upper_bound(m_starts.begin() + 1, m_starts.end(), offset);
    const std::size_t lineStart = *(after - 1);
    Position position;
    position.line = static_cast<int>(after - m_starts.begin());
    for (std::size_t i = lineStart; i < offset; ++i) {
        // Bytes of the form 10xxxxxx continue a character; only the others start one and count.
        if ((static_cast<unsigned char>(m_source[i]) & 0xC0) != 0x80) {
            ++position.column;
        }
    }
    return position;
}

namespace {

void AppendCodePoint(char32_t code, std::u16string& out) {
    if (code >= 0x10000) {
        // Above the BMP a code point becomes a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // bits give 0xD83D and whose lower ten give 0xDE00.
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        out += static_cast<char16_t>(code);
    }
}

// The length of the UTF-8 sequence at bytes[at] and its code point (U+FFFD, length 1, when it is
// not valid).
std::size_t ReadUtf8(std::string_view bytes, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                             : (lead >> 3) == 30 ? 4 : 0;
    code = 0xFFFD;
    if (length == 0 || at + length > bytes.size()) {
        // Length 1 lets the caller go on at the very next byte, so a cut-off sequence of two bytes
        // gives two U+FFFD and no valid character after it is swallowed.
        return 1;
    }
    char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F)
                                        : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) {
            return 1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, the least value that needs that many bytes. It rejects overlong forms: C0
    // 80 decodes to 0, below 0x80.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 1;
    }
    code = value;
    return length;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of four hexadecimal digits at text[at], or -1.
long FourHex(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) {
        return -1;
    }
    long value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int digit = HexValue(text[at + k]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

void AppendUtf8(std::string_view bytes, std::u16string& out) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t code = 0;
        i += ReadUtf8(bytes, i, code);
        AppendCodePoint(code, out);
    }
}

// The % is doubled even before any argument is known, since one may still follow. "50% of $n" ends
// as the text "50% of $n", the format "50%% of %1$s" and the argument "n".
void KotlinTemplate::AddText(std::u16string_view shown) {
    text += shown;
    for (const char16_t c : shown) {
        formatText += c;
        if (c == u'%') {
            formatText += u'%';  // a literal % in a format with arguments
        }
    }
}

void KotlinTemplate::AddArgument(std::string_view written, std::string_view expression) {
    AppendUtf8(written, text);
    arguments.emplace_back(expression);
    formatText += u'%';
    // The size is read after the argument is stored, so numbering starts at 1 and runs on across
    // calls on the same template.
    AppendUtf8(std::to_string(arguments.size()), formatText);
    formatText += u"$s";
}

// Appends to out, so the pieces of one string must be passed in source order, with the tree's own
// templates added between them. Text collects in shown and is flushed before each argument to keep
// that order.
void DecodeKotlinText(std::string_view written, bool raw, KotlinTemplate& out) {
    std::u16string shown;
    for (std::size_t i = 0; i < written.size();) {
        const char c = written[i];
        // A $ with no identifier after it, as in "$5", is plain text. An escaped \$ never gets
        // here, because the escape branch below consumes both characters.
        if (c == '$' && i + 1 < written.size() && IsIdentifierStart(written[i + 1])) {
            std::size_t end = i + 1;
            while (end < written.size() && IsIdentifierPart(written[end])) {
                ++end;
            }
            out.AddText(shown);
            shown.clear();
            out.AddArgument(written.substr(i, end - i), written.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (raw && c == '\r') {
            // The compiler reads the source with its line breaks as LF.
            shown += u'\n';
            i += i + 1 < written.size() && written[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (!raw && c == '\\' && i + 1 < written.size()) {
            const char e = written[i + 1];
            const std::string_view simple = "tbnr'\"\\$";
            const std::u16string_view meaning = u"\t\b\n\r'\"\\$";
            if (simple.find(e) != simple.npos) {
                // The two strings run in parallel: the place of the escape letter in simple is the
                // place of its character in meaning, so both must be changed together.
                shown += meaning[simple.find(e)];
                i += 2;
                continue;
            }
            const long unit = e == 'u' ? FourHex(written, i + 2) : -1;
            if (unit >= 0) {
                shown += static_cast<char16_t>(unit);
                i += 6;
                continue;
            }
        }
        char32_t code = 0;
        i += ReadUtf8(written, i, code);
        AppendCodePoint(code, shown);
    }
    out.AddText(shown);
}

std::u16string DecodeJavaText(std::string_view written) {
    std::u16string shown;
    for (std::size_t i = 0; i < written.size();) {
        if (written[i] == '\\' && i + 1 < written.size()) {
            const char e = written[i + 1];
            const std::string_view simple = "btnfrs'\"\\";
            const std::u16string_view meaning = u"\b\t\n\f\r '\"\\";
            if (simple.find(e) != simple.npos) {
                shown += meaning[simple.find(e)];
                i += 2;
                continue;
            }
            // Matches LF alone; DecodeJavaTextBlock has already turned CR LF into LF by the time
            // it calls this.
            if (e == '\n') {  // a line continuation, in a text block
                i += 2;
                continue;
            }
            if (e >= '0' && e <= '7') {
                // Octal: up to three digits when the first is 0-3, else up to two.
                const std::size_t most = e <= '3' ? 3 : 2;
                std::size_t length = 0;
                int value = 0;
                // The digit limit keeps the value at most 255: \101 gives 65, "A", while \477
                // reads only \47, an apostrophe, and leaves the 7 as text.
                while (length < most && i + 1 + length < written.size() &&
                       written[i + 1 + length] >= '0' && written[i + 1 + length] <= '7') {
                    value = value * 8 + (written[i + 1 + length] - '0');
                    ++length;
                }
                shown += static_cast<char16_t>(value);
                i += 1 + length;
                continue;
            }
            if (e == 'u') {
                std::size_t digits = i + 1;
                while (digits < written.size() && written[digits] == 'u') {
                    ++digits;
                }
                const long unit = FourHex(written, digits);
                if (unit >= 0) {
                    shown += static_cast<char16_t>(unit);
                    i = digits + 4;
                    continue;
                }
            }
        }
        char32_t code = 0;
        i += ReadUtf8(written, i, code);
        AppendCodePoint(code, shown);
    }
    return shown;
}

// Escapes must be decoded last: an escaped \n must not count as a line when indentation is
// measured, and a trailing \s must survive the removal of trailing spaces.
std::u16string DecodeJavaTextBlock(std::string_view written) {
    // The content starts after the line break that follows the opening delimiter.
    std::string text;
    const std::size_t firstBreak = written.find('\n');
    const std::size_t start = firstBreak == written.npos ? written.size() : firstBreak + 1;
    for (std::size_t i = start; i < written.size(); ++i) {
        if (written[i] == '\r') {
            text += '\n';
            if (i + 1 < written.size() && written[i + 1] == '\n') {
                ++i;
            }
        } else {
            text += written[i];
        }
    }
    std::vector<std::string> lines;
    // Gives at least one line, even for empty content. The last one is what stands before the
    // closing delimiter.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == text.npos ? text.npos : end - at));
        if (end == text.npos) {
            break;
        }
        at = end + 1;
    }
    const auto blank = [](const std::string& line) {
        return line.find_first_not_of(" \t\f") == std::string::npos;
    };
    // The indentation common to the lines that are not blank and the closing delimiter's line.
    std::size_t indent = std::string::npos;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const bool last = k + 1 == lines.size();
        if (!blank(lines[k]) || last) {
            const std::size_t leading = lines[k].find_first_not_of(" \t\f");
            // A blank last line counts with its full length. Lines indented by 4 and 6 before a
            // closing delimiter indented by 2 give 2, so they keep 2 and 4 spaces.
            indent = std::min(indent, leading == std::string::npos ? lines[k].size() : leading);
        }
    }
    std::string stripped;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // A blank line may be shorter than indent, where substr would throw, so it becomes empty
        // without being cut. The last line always sets indent, so it is a real length here.
        std::string line = blank(lines[k]) ? std::string() : lines[k].substr(indent);
        const std::size_t lastChar = line.find_last_not_of(" \t\f");
        line.erase(lastChar == std::string::npos ? 0 : lastChar + 1);
        stripped += line;
        // No break follows the last line, so the text ends in LF only when the closing delimiter
        // stands on a line of its own.
        if (k + 1 < lines.size()) {
            stripped += '\n';
        }
    }
    return DecodeJavaText(stripped);
}

}  // namespace tessaly::code
