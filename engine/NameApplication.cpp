// Name application: puts the final name of each entry where its generated name stands.
//
// The result is defined step by step: for each generated name in order, its first occurrence in
// the text as the earlier steps left it is replaced by the entry's name. A step whose new name
// equals its old name changes nothing and is left out. Searching the whole text for every name
// costs names × text length, so the usual case takes one pass instead:
//
// In a table made by a conversion, each generated name stands once, at its literal's place, in
// order, with quotes between one place and the next, and no name holds a quote. When that is so,
// every step finds its old name at its own place, unless a new name or the text around it (up to
// the quotes on either side) holds the old name of a later step; and then the output is the text
// with each new name put in at its place. Why: when step m searches, the text is the output up to
// the m-th place followed by the layout from there on. An earlier occurrence of the m-th old name
// in it holds no quote. If it touches an earlier new name, it lies in that name's stretch between
// quotes, which is the same in the finished output, where the check looks. If it touches none, it
// is a piece of the layout, where old names stand only at their places.
//
// ApplyAtPlaces makes that pass and those checks; when one fails, the steps are followed one by
// one.
#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace tessaly {
namespace {

constexpr std::size_t kNotFound = std::u16string_view::npos;
constexpr char16_t kQuote = u'"';

// One step that changes the text.
struct Step {
    std::u16string_view oldName;
    std::u16string_view newName;
};

Text ApplyStepByStep(std::u16string_view layout, const std::vector<Step>& steps) {
    Text out(layout);
    for (const Step& step : steps) {
        const std::size_t at = out.find(step.oldName);
        if (at != Text::npos) {
            out.replace(at, step.oldName.size(), step.newName);
        }
    }
    return out;
}

// Finds where the old names of the steps may stand in a text. Usable when the names have one
// length, hold no quote and agree in at least one character at one offset (a conversion's names
// share the prefix, the suffix and the hyphens of the UUID): every place of one of them holds
// those characters there, so the places are found by searching for one of them.
class OldNames {
public:
    explicit OldNames(const std::vector<Step>& steps)
        : steps_(steps), length_(steps.front().oldName.size()) {
        const std::u16string_view first = steps.front().oldName;
        for (std::size_t offset = 0; offset < length_; ++offset) {
            shared_.push_back({offset, first[offset]});
        }
        for (const Step& step : steps) {
            const std::u16string_view name = step.oldName;
            if (name.size() != length_ || name.find(kQuote) != kNotFound) {
                shared_.clear();
                return;
            }
            std::erase_if(shared_,
                          [&](const auto& pair) { return name[pair.first] != pair.second; });
        }
        // A hyphen is rarer in layouts than letters, digits or markup.
        for (std::size_t k = 0; k < shared_.size(); ++k) {
            if (shared_[k].second == u'-') {
                anchor_ = k;
            }
        }
    }

    bool Usable() const { return !shared_.empty(); }
    std::size_t Length() const { return length_; }

    // The first position at or after from where the text holds the characters that all the old
    // names share, or kNotFound.
    std::size_t NextCandidate(std::u16string_view text, std::size_t from) const {
        const auto [anchorOffset, anchor] = shared_[anchor_];
        for (std::size_t at = text.find(anchor, from + anchorOffset); at != kNotFound;
             at = text.find(anchor, at + 1)) {
            const std::size_t x = at - anchorOffset;
            if (text.size() - x < length_) {
                break;
            }
            if (HoldsSharedCharacters(text.substr(x, length_))) {
                return x;
            }
        }
        return kNotFound;
    }

    // The last step whose old name is text, or kNotFound. The index is made when first needed:
    // in the usual table no other text holds the shared characters, and it never is.
    std::size_t LastStepOf(std::u16string_view text) {
        if (lastStep_.empty()) {
            for (std::size_t i = 0; i < steps_.size(); ++i) {
                lastStep_[steps_[i].oldName] = i;
            }
        }
        const auto found = lastStep_.find(text);
        return found == lastStep_.end() ? kNotFound : found->second;
    }

private:
    bool HoldsSharedCharacters(std::u16string_view window) const {
        for (const auto& [offset, character] : shared_) {
            if (window[offset] != character) {
                return false;
            }
        }
        return true;
    }

    const std::vector<Step>& steps_;
    std::size_t length_;
    std::vector<std::pair<std::size_t, char16_t>> shared_;  // offset and character
    std::size_t anchor_ = 0;                                // the one of shared_ searched for
    std::unordered_map<std::u16string_view, std::size_t> lastStep_;
};

// The one pass and its checks (see the top of this file). False, with out in any state, when
// the step-by-step result could differ from it.
bool ApplyAtPlaces(std::u16string_view layout, const std::vector<Step>& steps, Text& out) {
    OldNames names(steps);
    if (!names.Usable()) {
        return false;
    }
    const std::size_t length = names.Length();
    out.clear();
    out.reserve(layout.size());
    // Each step's old name stands once, in order, apart from the others, with a quote between.
    std::vector<std::size_t> starts;  // of the new names in out
    std::size_t copied = 0;
    for (std::size_t x = names.NextCandidate(layout, 0); x != kNotFound;
         x = names.NextCandidate(layout, x + 1)) {
        const std::u16string_view window = layout.substr(x, length);
        const std::size_t step = starts.size();
        if (step < steps.size() && x >= copied && window == steps[step].oldName) {
            const std::u16string_view between = layout.substr(copied, x - copied);
            if (step > 0 && between.find(kQuote) == kNotFound) {
                return false;
            }
            out.append(between);
            starts.push_back(out.size());
            out.append(steps[step].newName);
            copied = x + length;
        } else if (names.LastStepOf(window) != kNotFound) {
            return false;  // an old name away from its place
        }
    }
    if (starts.size() != steps.size()) {
        return false;
    }
    out.append(layout.substr(copied));

    // No new name, with the text around it up to the quotes on either side, holds the old name
    // of a later step.
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const std::size_t begin = starts[step];
        const std::size_t quoteBefore = begin == 0 ? kNotFound : out.rfind(kQuote, begin - 1);
        const std::size_t zoneBegin = quoteBefore == kNotFound ? 0 : quoteBefore + 1;
        const std::u16string_view zone = std::u16string_view(out).substr(
            0, out.find(kQuote, begin + steps[step].newName.size()));
        for (std::size_t x = names.NextCandidate(zone, zoneBegin); x != kNotFound;
             x = names.NextCandidate(zone, x + 1)) {
            const std::size_t last = names.LastStepOf(zone.substr(x, length));
            if (last != kNotFound && last > step) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void ApplyResourceNames(StringResourceTable& table, const ResourceEntryList& entries) {
    const std::vector<Text>& generated = table.generatedNames;
    if (entries.size() < generated.size()) {
        throw std::invalid_argument(
            "ApplyResourceNames: the entry list is shorter than the list of generated names");
    }
    std::vector<Step> steps;
    for (std::size_t i = 0; i < generated.size(); ++i) {
        if (entries[i].name != generated[i]) {
            steps.push_back({generated[i], entries[i].name});
        }
    }
    // Only layoutOutput is written, and nothing is read from it.
    const std::u16string_view layout = table.rewrittenLayout;
    Text& out = table.layoutOutput;
    if (steps.empty()) {
        out.assign(layout);
    } else if (!ApplyAtPlaces(layout, steps, out)) {
        out = ApplyStepByStep(layout, steps);
    }
}

}  // namespace tessaly
