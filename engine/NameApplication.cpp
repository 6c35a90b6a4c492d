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

// Finds where the old names of the steps stand in a text. Usable when the names are distinct,
// have one length, hold no quote and agree in at least one character at one offset (a
// conversion's names share the prefix, the suffix and the hyphens of the UUID): every place of
// one of them holds that character there, so the places are found by searching for it.
class OldNames {
public:
    struct Place {
        std::size_t at;    // kNotFound: none
        std::size_t step;  // whose old name stands there
    };

    explicit OldNames(const std::vector<Step>& steps) : length_(steps.front().oldName.size()) {
        stepOf_.reserve(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::u16string_view name = steps[i].oldName;
            if (name.size() != length_ || name.find(kQuote) != kNotFound ||
                !stepOf_.emplace(name, i).second) {
                return;
            }
        }
        const std::u16string_view first = steps.front().oldName;
        for (std::size_t offset = 0; offset < length_; ++offset) {
            bool same = true;
            for (const Step& step : steps) {
                same = same && step.oldName[offset] == first[offset];
            }
            if (same) {
                shared_.push_back({offset, first[offset]});
            }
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

    // The first place at or after from where one of the old names stands.
    Place Next(std::u16string_view text, std::size_t from) const {
        const auto [anchorOffset, anchor] = shared_[anchor_];
        for (std::size_t at = text.find(anchor, from + anchorOffset); at != kNotFound;
             at = text.find(anchor, at + 1)) {
            const std::size_t x = at - anchorOffset;
            if (text.size() - x < length_) {
                break;
            }
            const std::u16string_view window = text.substr(x, length_);
            if (!HoldsSharedCharacters(window)) {
                continue;
            }
            const auto found = stepOf_.find(window);
            if (found != stepOf_.end()) {
                return {x, found->second};
            }
        }
        return {kNotFound, 0};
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

    std::size_t length_;
    std::unordered_map<std::u16string_view, std::size_t> stepOf_;
    std::vector<std::pair<std::size_t, char16_t>> shared_;  // offset and character
    std::size_t anchor_ = 0;                                // the one of shared_ searched for
};

// The one pass and its checks (see the top of this file). False, with out in any state, when
// the step-by-step result could differ from it.
bool ApplyAtPlaces(std::u16string_view layout, const std::vector<Step>& steps, Text& out) {
    const OldNames names(steps);
    if (!names.Usable()) {
        return false;
    }
    // Each step's old name stands once, in order, apart from the others, with a quote between.
    std::vector<std::size_t> starts;  // of the new names in out
    std::size_t copied = 0;
    for (auto place = names.Next(layout, 0); place.at != kNotFound;
         place = names.Next(layout, place.at + 1)) {
        const std::size_t step = starts.size();
        if (place.step != step || place.at < copied) {
            return false;
        }
        const std::u16string_view between = layout.substr(copied, place.at - copied);
        if (step > 0 && between.find(kQuote) == kNotFound) {
            return false;
        }
        out.append(between);
        starts.push_back(out.size());
        out.append(steps[step].newName);
        copied = place.at + names.Length();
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
        for (auto place = names.Next(zone, zoneBegin); place.at != kNotFound;
             place = names.Next(zone, place.at + 1)) {
            if (place.step > step) {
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
    const std::u16string_view layout = table.rewrittenLayout;
    Text out;
    if (steps.empty()) {
        out = layout;
    } else if (!ApplyAtPlaces(layout, steps, out)) {
        out = ApplyStepByStep(layout, steps);
    }
    table.layoutOutput = std::move(out);
}

}  // namespace tessaly
