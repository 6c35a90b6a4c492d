// The conversion engine: turns literal texts of an Android layout into string resources.
// Standard library only: no user interface, no files, no error results.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

using Text = std::u16string;  // UTF-16, like the rest of the program

// The "name" and "value" of one entry; a missing key is empty text.
struct ResourceEntry {
    Text name;
    Text value;
};
using ResourceEntryList = std::vector<ResourceEntry>;

// The record of one conversion; members in the order of the data model.
struct StringResourceTable {
    Text layoutSource, stringsSource, rewrittenLayout, initialStringsOutput;
    std::map<Text, Text> valuesByName;
    std::vector<Text> generatedNames;
    Text lineEnding, layoutOutput, stringsOutput;
};

// The strings document handed to the conversion when the layout comes from the clipboard.
inline constexpr std::u16string_view kEmptyStringsDocument =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n\r\n</resources>";

void ExtractStringResources(const Text& strings, const Text& prefix, StringResourceTable& table,
                            const Text& layout, const Text& suffix);
void ApplyResourceNames(StringResourceTable& table, const ResourceEntryList& entries);
void MergeStringResources(const ResourceEntryList& entries, StringResourceTable& table);
bool MatchAttributeAt(std::u16string_view name, std::u16string_view text, std::size_t pos);
Text MakeUuidText();

}  // namespace tessaly
