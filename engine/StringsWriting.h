// Writing new entry lines into strings.xml text, shared by the conversion and by
// MergeStringResources. The strings text is never parsed: the only thing looked for in it is
// the first "</resources>", compared exactly, and everything else passes through unchanged.
// Names and values are written character for character, without escaping.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/CharSearch.h"
#include "engine/Engine.h"

namespace tessaly::detail {

// Writes to out the strings text with one entry line per WriteEntry (ending in lineEnding) and,
// at Finish, one more lineEnding in front of the first "</resources>"; without that tag, out is
// the entry lines alone. out must not share storage with strings, lineEnding or the entries.
class StringsWriter {
public:
    // expectedBlock: the length of the entry lines, if known, to size out at once.
    StringsWriter(std::u16string_view strings, std::u16string_view lineEnding,
                  std::size_t expectedBlock, Text& out)
        : strings_(strings),
          lineEnding_(lineEnding),
          tag_(strings.find(u"</resources>")),
          writer_(out, tag_ == std::u16string_view::npos
                           ? expectedBlock
                           : strings.size() + expectedBlock + lineEnding.size()) {
        if (tag_ != std::u16string_view::npos) {
            writer_.Write(strings_.substr(0, tag_));
        }
    }

    static std::size_t EntryLength(std::size_t nameLength, std::size_t valueLength,
                                   std::size_t lineEndingLength) {
        return kOpen.size() + nameLength + kMiddle.size() + valueLength + kClose.size() +
               lineEndingLength;
    }

    void WriteEntry(std::u16string_view name, std::u16string_view value) {
        writer_.Write(kOpen);
        writer_.Write(name);
        writer_.Write(kMiddle);
        writer_.Write(value);
        writer_.Write(kClose);
        writer_.Write(lineEnding_);
    }

    void Finish() {
        if (tag_ != std::u16string_view::npos) {
            writer_.Write(lineEnding_);
            writer_.Write(strings_.substr(tag_));
        }
        writer_.Finish();
    }

private:
    static constexpr std::u16string_view kOpen = u"    <string name=\"";
    static constexpr std::u16string_view kMiddle = u"\">";
    static constexpr std::u16string_view kClose = u"</string>";

    std::u16string_view strings_;
    std::u16string_view lineEnding_;
    std::size_t tag_;
    TextWriter writer_;
};

}  // namespace tessaly::detail
