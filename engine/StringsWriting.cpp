// strings.xml writing: the entry lines of a list merged into the strings text of the last
// conversion. The strings text is never parsed: the only thing looked for in it is the first
// "</resources>", compared exactly, and everything else passes through unchanged.
#include "engine/StringsWriting.h"

namespace tessaly {
namespace detail {

void AppendEntryLine(Text& block, std::u16string_view name, std::u16string_view value,
                     std::u16string_view lineEnding) {
    block += u"    <string name=\"";
    block += name;
    block += u"\">";
    block += value;
    block += u"</string>";
    block += lineEnding;
}

Text MergeBlock(std::u16string_view strings, std::u16string_view block,
                std::u16string_view lineEnding) {
    const std::size_t tag = strings.find(u"</resources>");
    if (tag == std::u16string_view::npos) {
        return Text(block);
    }
    // Where the tag began a line, an empty line now stands before it.
    Text output;
    output.reserve(strings.size() + block.size() + lineEnding.size());
    output += strings.substr(0, tag);
    output += block;
    output += lineEnding;
    output += strings.substr(tag);
    return output;
}

}  // namespace detail

void MergeStringResources(const ResourceEntryList& entries, StringResourceTable& table) {
    Text block;
    for (const ResourceEntry& entry : entries) {
        detail::AppendEntryLine(block, entry.name, entry.value, table.lineEnding);
    }
    table.stringsOutput = detail::MergeBlock(table.stringsSource, block, table.lineEnding);
}

}  // namespace tessaly
