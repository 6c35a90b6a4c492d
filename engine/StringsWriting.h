// Writing new entry lines into strings.xml text, shared by the conversion and by
// MergeStringResources.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace tessaly::detail {

// The name and value of one entry line, viewed in place.
struct EntryText {
    std::u16string_view name;
    std::u16string_view value;
};

// Sets out to strings with one entry line per entry (ending in lineEnding) and then one more
// lineEnding inserted in front of the first "</resources>"; without that tag, out is the entry
// lines alone. out must not share storage with strings, lineEnding or the entries.
void WriteStringsOutput(std::u16string_view strings, std::u16string_view lineEnding,
                        const std::vector<EntryText>& entries, Text& out);

}  // namespace tessaly::detail
