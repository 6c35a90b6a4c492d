// strings.xml writing. The strings text is never parsed: the only thing looked for in it is the
// first "</resources>", compared exactly, and everything else passes through unchanged. Names and
// values are written character for character, without escaping.
#include "engine/StringsWriting.h"

namespace tessaly::detail {
namespace {

constexpr std::u16string_view kEntryOpen = u"    <string name=\"";
constexpr std::u16string_view kEntryMiddle = u"\">";
constexpr std::u16string_view kEntryClose = u"</string>";
constexpr std::u16string_view kClosingTag = u"</resources>";

}  // namespace

void WriteStringsOutput(std::u16string_view strings, std::u16string_view lineEnding,
                        const std::vector<EntryText>& entries, Text& out) {
    const std::size_t tag = strings.find(kClosingTag);
    std::size_t blockLength = 0;
    for (const EntryText& entry : entries) {
        blockLength += kEntryOpen.size() + entry.name.size() + kEntryMiddle.size() +
                       entry.value.size() + kEntryClose.size() + lineEnding.size();
    }
    out.clear();
    if (tag == std::u16string_view::npos) {
        out.reserve(blockLength);
    } else {
        out.reserve(strings.size() + blockLength + lineEnding.size());
        out.append(strings.substr(0, tag));
    }
    for (const EntryText& entry : entries) {
        out.append(kEntryOpen);
        out.append(entry.name);
        out.append(kEntryMiddle);
        out.append(entry.value);
        out.append(kEntryClose);
        out.append(lineEnding);
    }
    if (tag != std::u16string_view::npos) {
        out.append(lineEnding);
        out.append(strings.substr(tag));
    }
}

}  // namespace tessaly::detail

namespace tessaly {

void MergeStringResources(const ResourceEntryList& entries, StringResourceTable& table) {
    std::vector<detail::EntryText> texts;
    texts.reserve(entries.size());
    for (const ResourceEntry& entry : entries) {
        texts.push_back({entry.name, entry.value});
    }
    // The list belongs to the caller and the source and line ending are other members, so the
    // output can be written in place and keep the storage of the previous merge.
    detail::WriteStringsOutput(table.stringsSource, table.lineEnding, texts, table.stringsOutput);
}

}  // namespace tessaly
