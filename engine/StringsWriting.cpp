// strings.xml writing: the entry lines of the new resources merged into the strings text. The
// only thing looked for in the strings text is its "</resources>" tag (FindResourcesEndTag, which
// passes over comments and CDATA), and everything else passes through unchanged.
#include "engine/AndroidRules.h"
#include "engine/Engine.h"

namespace tessaly {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// One <string> line. A content that strict aapt2 would refuse as a format with several
// non-positional conversions is marked formatted="false": a layout's text is shown, never
// formatted, so the mark changes nothing the app shows.
void AppendEntryLine(Text& block, const ResourceEntry& entry) {
    block += u"    <string name=\"";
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
    while (at > 0 && (strings[at - 1] == u' ' || strings[at - 1] == u'\t')) {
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

Text MergeStringResources(std::u16string_view strings, const ResourceEntryList& entries,
                          EntryPlacement placement) {
    Text block;
    for (const ResourceEntry& entry : entries) {
        AppendEntryLine(block, entry);
    }
    const std::size_t tag = FindResourcesEndTag(strings);
    if (placement == EntryPlacement::BeforeTagLine) {
        if (entries.empty()) {
            return Text(strings);
        }
        if (tag == std::u16string_view::npos) {
            return Text(strings) + (strings.empty() || strings.ends_with(u'\n') ? u"" : u"\r\n") +
                   block;
        }
        return InsertBeforeTagLine(strings, tag, block);
    }
    if (tag == std::u16string_view::npos) {
        return block;
    }
    // Where the tag began a line, an empty line now stands before it.
    Text output;
    output.reserve(strings.size() + block.size() + kLineBreak.size());
    output += strings.substr(0, tag);
    output += block;
    output += kLineBreak;
    output += strings.substr(tag);
    return output;
}

}  // namespace tessaly
