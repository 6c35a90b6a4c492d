// The strings.xml text that the engine writes, shared by the conversion and by
// MergeStringResources.
#pragma once

#include <string_view>

#include "engine/Engine.h"

namespace tessaly::detail {

// Appends the entry line of one entry to block: name and value character for character, nothing
// escaped, then the line ending.
void AppendEntryLine(Text& block, std::u16string_view name, std::u16string_view value,
                     std::u16string_view lineEnding);

// strings with block and one more line ending inserted in front of its first "</resources>"; block
// alone when there is no such tag.
Text MergeBlock(std::u16string_view strings, std::u16string_view block,
                std::u16string_view lineEnding);

}  // namespace tessaly::detail
