// strings.xml writing: the entry lines of a list merged into the strings text of the last
// conversion. The strings text is never parsed: the only thing looked for in it is the first
// "</resources>", compared exactly, and everything else passes through unchanged. Names and
// values are written character for character, without escaping.
#include "engine/Engine.h"

namespace tessaly {

void MergeStringResources(const ResourceEntryList& entries, StringResourceTable& table) {
    Text block;
    for (const ResourceEntry& entry : entries) {
        block += u"    <string name=\"";
        block += entry.name;
        block += u"\">";
        block += entry.value;
        block += u"</string>";
        block += table.lineEnding;
    }
    const std::u16string_view strings = table.stringsSource;
    const std::size_t tag = strings.find(u"</resources>");
    if (tag == std::u16string_view::npos) {
        table.stringsOutput = std::move(block);
        return;
    }
    // The block and one more line ending go in front of the tag, so that where the tag began a
    // line, an empty line now stands before it.
    Text output(strings.substr(0, tag));
    output += block;
    output += table.lineEnding;
    output += strings.substr(tag);
    table.stringsOutput = std::move(output);
}

}  // namespace tessaly
