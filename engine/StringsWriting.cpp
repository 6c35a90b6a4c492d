// strings.xml writing: the entry lines of the new resources merged into the strings text. Looked
// for in the strings text are its "</resources>" tag (FindResourcesEndTag, which passes over
// comments and CDATA) and the indentation of its entries; everything else passes through
// unchanged.
#include "engine/AndroidRules.h"
#include "engine/Engine.h"

namespace tessaly {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::u16string_view kDefaultIndent = u"    ";

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The indentation of the first line after the "<resources" line (up to `end`) that begins with
// an element: the file's own entries set it, so that new ones line up with them. Four spaces
// when no line does.
std::u16string_view EntryIndent(std::u16string_view strings, std::size_t end) {
    const std::u16string_view head = strings.substr(0, end);
    std::size_t line = head.find(u"<resources");
    if (line == std::u16string_view::npos) {
        return kDefaultIndent;
    }
    while ((line = head.find(u'\n', line)) != std::u16string_view::npos) {
        ++line;
        std::size_t text = line;
        while (text < head.size() && IsBlank(head[text])) {
            ++text;
        }
        if (text + 1 < head.size() && head[text] == u'<' && IsAsciiLetter(head[text + 1])) {
            return head.substr(line, text - line);
        }
    }
    return kDefaultIndent;
}

// One <string> line. A content that strict aapt2 would refuse as a format with several
// non-positional conversions is marked formatted="false": a layout's text is shown, never
// formatted, so the mark changes nothing the app shows.
void AppendEntryLine(Text& block, std::u16string_view indent, const ResourceEntry& entry) {
    block += indent;
    block += u"<string name=\"";
    block += entry.name;
    block += IsRejectedNonPositionalFormat(entry.value) ? u"\" formatted=\"false\">" : u"\">";
    block += entry.value;
    block += u"</string>";
    block += kLineBreak;
}

// The text with block in front of the line holding the tag at `tag`; when the tag shares its
// line with other text, the block goes on a line of its own before it.
Text InsertBeforeTagLine(std::u16string_view strings, std::size_t tag, std::u16string_view block) {
    std::size_t at = tag;
    while (at > 0 && IsBlank(strings[at - 1])) {
        --at;
    }
    Text output;
    output.reserve(strings.size() + block.size() + kLineBreak.size());
    output += strings.substr(0, at);
    if (at > 0 && strings[at - 1] != u'\n') {
        output += kLineBreak;
    }
    output += block;
    output += strings.substr(at);
    return output;
}

}  // namespace

Text MergeStringResources(std::u16string_view strings, const ResourceEntryList& entries) {
    if (entries.empty()) {
        return Text(strings);
    }
    const std::size_t tag = FindResourcesEndTag(strings);
    const std::u16string_view indent =
        EntryIndent(strings, tag == std::u16string_view::npos ? strings.size() : tag);
    Text block;
    for (const ResourceEntry& entry : entries) {
        AppendEntryLine(block, indent, entry);
    }
    if (tag == std::u16string_view::npos) {
        return Text(strings) + (strings.empty() || strings.ends_with(u'\n') ? u"" : u"\r\n") +
               block;
    }
    return InsertBeforeTagLine(strings, tag, block);
}

}  // namespace tessaly
