// Name application: puts the final name of each entry where its generated name stands.
//
// The result is defined step by step: for each generated name in order, its first occurrence in
// the text as the earlier steps left it is replaced by the entry's name. Searching the whole text
// for every name would cost names × text length, so the work is organised differently, with
// exactly the same result:
//  - A step whose new name equals its old name changes nothing and is left out.
//  - The old names of a conversion have one length and share characters at fixed offsets
//    (prefix, the hyphens and version digit of the UUID, suffix). One search for a pair of those
//    shared characters finds every place where any old name can occur.
//  - No old name contains the separator (normally the double quote). An occurrence of an old
//    name therefore lies within one stretch of text between separators, a "zone", and a step
//    changes only the zone it replaces in.
// Fast path: when every old name occurs exactly once, in step order, each in a zone of its own,
// and no zone holds a later step's old name once its new name is in, every step replaces exactly
// at its name's original place, and one pass copies the text with the new names put in.
// Otherwise the steps are replayed zone by zone: a name's first occurrence is the earliest of its
// occurrences in unchanged zones (found once, up front) and of those in changed zones (found again
// whenever a zone changes). Only when the old names share no such shape (tables not made by a
// conversion) are the steps replayed on the whole text.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/CharSearch.h"
#include "engine/Engine.h"

namespace tessaly {
namespace {

using detail::kNotFound;

// One step that changes the text.
struct Renaming {
    std::u16string_view oldName;
    std::u16string_view newName;
};

std::vector<Renaming> CollectRenamings(const StringResourceTable& table,
                                       const ResourceEntryList& entries) {
    std::vector<Renaming> renamings;
    renamings.reserve(table.generatedNames.size());
    const std::size_t count = table.generatedNames.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!detail::SameText(entries[i].name, table.generatedNames[i])) {
            renamings.push_back({table.generatedNames[i], entries[i].name});
        }
    }
    return renamings;
}

void ReplayOnWholeText(std::u16string_view layout, const std::vector<Renaming>& renamings,
                       Text& out) {
    out.assign(layout);
    for (const Renaming& renaming : renamings) {
        const std::size_t at = out.find(renaming.oldName);
        if (at != Text::npos) {
            out.replace(at, renaming.oldName.size(), renaming.newName);
        }
    }
}

// How likely a character is to appear in layout text, for choosing what to search for.
int Commonness(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return 4;
    }
    switch (c) {
        case u' ':
        case u'"':
        case u'=':
        case u'<':
        case u'>':
        case u'/':
        case u':':
        case u'\n':
        case u'\r':
        case u'\t':
        case u'.':
        case u'@':
            return 4;
        default:
            break;
    }
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'_') {
        return 2;
    }
    return 1;
}

// What the old names of the steps have in common, and the searches built on it.
class OldNames {
public:
    explicit OldNames(const std::vector<Renaming>& renamings) : renamings_(renamings) {}

    // For the fast path: the length, a tentative separator (the double quote) and the fixed
    // characters of a sample of the names. The fast path itself shows that every old name has
    // them, by finding each one through them. False when the sample shares no character.
    bool SampleShape() {
        length_ = renamings_.front().oldName.size();
        separator_ = u'"';
        return length_ > 0 && ChooseFixedCharacters(false);
    }

    // For the replays: false when the old names do not share one length, a separator that none
    // of them contains, and at least one character at a fixed offset.
    bool Analyse() {
        length_ = renamings_.front().oldName.size();
        if (length_ == 0) {
            return false;
        }
        for (const Renaming& renaming : renamings_) {
            if (renaming.oldName.size() != length_) {
                return false;
            }
        }
        return ChooseSeparator() && ChooseFixedCharacters(true);
    }

    std::size_t Length() const { return length_; }
    char16_t Separator() const { return separator_; }

    // Calls visit(x), in increasing order of x, for each x such that [x, x + Length()) lies in
    // [from, to) and holds the old names' characters at all fixed offsets, until visit returns
    // false. Returns false when visit did. Every occurrence of an old name is visited.
    template <class Visit>
    bool ForEachCandidate(const char16_t* s, std::size_t from, std::size_t to,
                          Visit&& visit) const {
        if (to <= from || to - from < length_) {
            return true;
        }
        const std::size_t lastStart = to - length_;
        const std::size_t searchEnd = lastStart + anchorOffset_ + (pairAnchor_ ? 2 : 1);
        for (std::size_t y = from + anchorOffset_;; ++y) {
            y = pairAnchor_ ? detail::FindPair(s, y, searchEnd, anchor_[0], anchor_[1], anchor_[1],
                                               anchor_[1])
                            : detail::FindChar(s, y, searchEnd, anchor_[0]);
            if (y == kNotFound) {
                return true;
            }
            const std::size_t x = y - anchorOffset_;
            if (HasFixedCharacters(s + x) && !visit(x)) {
                return false;
            }
        }
    }

    // The number of the distinct old name equal to text, or kNotFound.
    std::size_t Find(std::u16string_view text) {
        Index();
        const auto found = numbers_.find(text);
        return found == numbers_.end() ? kNotFound : found->second;
    }

    // The number of each step's old name.
    const std::vector<std::size_t>& NumberOfStep() {
        Index();
        return numberOfStep_;
    }

    // The last step of the old name with this number.
    std::size_t LastStepOf(std::size_t number) {
        Index();
        return lastStep_[number];
    }

    std::size_t DistinctCount() {
        Index();
        return lastStep_.size();
    }

private:
    struct Fixed {
        std::size_t offset;
        char16_t character;
    };

    bool Lacks(char16_t c) const {
        for (const Renaming& renaming : renamings_) {
            if (detail::FindChar(renaming.oldName.data(), 0, length_, c) != kNotFound) {
                return false;
            }
        }
        return true;
    }

    bool ChooseSeparator() {
        for (const char16_t c : {u'"', u'\n', u'>', u'<', u' ', u'=', u'\r', u'\t', u'/'}) {
            if (Lacks(c)) {
                separator_ = c;
                return true;
            }
        }
        return false;
    }

    bool ChooseFixedCharacters(bool confirmAll) {
        // Offsets where a sample of the names agree, then (confirmAll) kept only where all of
        // them do.
        fixed_.clear();
        pairAnchor_ = false;
        const std::u16string_view first = renamings_.front().oldName;
        const std::size_t sample = std::min<std::size_t>(renamings_.size(), 16);
        for (std::size_t offset = 0; offset < length_; ++offset) {
            bool same = true;
            for (std::size_t i = 1; i < sample && same; ++i) {
                const std::u16string_view name = renamings_[i].oldName;
                same = offset < name.size() && name[offset] == first[offset];
            }
            if (same) {
                fixed_.push_back({offset, first[offset]});
            }
        }
        for (std::size_t i = sample; confirmAll && i < renamings_.size(); ++i) {
            const std::u16string_view name = renamings_[i].oldName;
            std::erase_if(fixed_, [&](const Fixed& f) { return name[f.offset] != f.character; });
        }
        if (fixed_.empty()) {
            return false;
        }
        // Search for the least common pair of adjacent fixed characters, else for the least
        // common single one.
        int best = 1 << 30;
        for (std::size_t f = 0; f + 1 < fixed_.size(); ++f) {
            if (fixed_[f + 1].offset != fixed_[f].offset + 1) {
                continue;
            }
            const int score = Commonness(fixed_[f].character) + Commonness(fixed_[f + 1].character);
            if (score < best) {
                best = score;
                pairAnchor_ = true;
                anchorOffset_ = fixed_[f].offset;
                anchor_[0] = fixed_[f].character;
                anchor_[1] = fixed_[f + 1].character;
            }
        }
        if (!pairAnchor_) {
            for (const Fixed& f : fixed_) {
                if (Commonness(f.character) < best) {
                    best = Commonness(f.character);
                    anchorOffset_ = f.offset;
                    anchor_[0] = f.character;
                }
            }
        }
        return true;
    }

    bool HasFixedCharacters(const char16_t* window) const {
        for (const Fixed& f : fixed_) {
            if (window[f.offset] != f.character) {
                return false;
            }
        }
        return true;
    }

    // Numbers the distinct old names; only built when a search meets something unexpected.
    void Index() {
        if (indexed_) {
            return;
        }
        indexed_ = true;
        numberOfStep_.resize(renamings_.size());
        for (std::size_t step = 0; step < renamings_.size(); ++step) {
            const auto [where, added] =
                numbers_.try_emplace(renamings_[step].oldName, lastStep_.size());
            if (added) {
                lastStep_.push_back(step);
            } else {
                lastStep_[where->second] = step;
            }
            numberOfStep_[step] = where->second;
        }
    }

    const std::vector<Renaming>& renamings_;
    std::size_t length_ = 0;
    char16_t separator_ = u'"';
    std::vector<Fixed> fixed_;
    bool pairAnchor_ = false;
    std::size_t anchorOffset_ = 0;
    char16_t anchor_[2] = {};
    bool indexed_ = false;
    std::unordered_map<std::u16string_view, std::size_t> numbers_;
    std::vector<std::size_t> numberOfStep_;
    std::vector<std::size_t> lastStep_;
};

// The fast path: one pass that finds each old name, checks what makes replacing it at its own
// place give the step-by-step result, and copies the text with the new names put in. Returns
// false, leaving out in any state, when that cannot be shown.
bool ApplyInPlace(std::u16string_view layout, const std::vector<Renaming>& renamings,
                  OldNames& names, Text& out) {
    const std::size_t count = renamings.size();
    const std::size_t length = names.Length();
    const char16_t separator = names.Separator();
    const char16_t* s = layout.data();
    if (layout.size() / length < count) {
        return false;  // the old names cannot all occur apart from each other
    }
    std::size_t outLength = layout.size();
    for (const Renaming& renaming : renamings) {
        outLength = outLength - length + renaming.newName.size();
    }
    detail::TextWriter writer(out, outLength);

    // Zones whose text, once renamed, is long enough to hold an old name: checked at the end.
    struct LongZone {
        std::size_t step, begin, end;  // begin and end in the output
    };
    std::vector<LongZone> longZones;

    std::size_t found = 0;
    std::size_t copied = 0;
    std::size_t zoneEnd = 0;  // the separator after the last name found
    const bool clean = names.ForEachCandidate(s, 0, layout.size(), [&](std::size_t x) {
        const std::u16string_view window = layout.substr(x, length);
        if (found == count || (found > 0 && x <= zoneEnd) ||
            !detail::SameText(window, renamings[found].oldName)) {
            // Anything else equal to an old name (again, out of order, or in the zone of the
            // previous one) defeats the fast path.
            return names.Find(window) == kNotFound;
        }
        // Its zone: from the separator before it (which is not before the previous zone's end)
        // to the separator after it, which must not lie within the name itself.
        std::size_t zoneBegin = x;
        const std::size_t floor = found == 0 ? 0 : zoneEnd + 1;
        while (zoneBegin > floor && s[zoneBegin - 1] != separator) {
            --zoneBegin;
        }
        std::size_t end = detail::FindChar(s, x, layout.size(), separator);
        if (end == kNotFound) {
            end = layout.size();
        } else if (end < x + length) {
            return false;
        }
        // The names are texts of their own, scattered over memory: asking for those of a later
        // step now lets their reads overlap with this step's work.
        if (found + detail::kReadAhead < count) {
            detail::Prefetch(renamings[found + detail::kReadAhead].oldName.data());
            detail::Prefetch(renamings[found + detail::kReadAhead].newName.data());
        }
        const std::u16string_view newName = renamings[found].newName;
        writer.Write(layout.substr(copied, x - copied));
        const std::size_t outBegin = writer.Written() - (x - zoneBegin);
        writer.Write(newName);
        const std::size_t outEnd = writer.Written() + (end - x - length);
        if (outEnd - outBegin >= length) {
            longZones.push_back({found, outBegin, outEnd});
        }
        copied = x + length;
        zoneEnd = end;
        ++found;
        return true;
    });
    if (!clean || found < count) {
        return false;
    }
    writer.Write(layout.substr(copied));
    writer.Finish();

    // No changed zone may hold the old name of a later step.
    const std::u16string_view result = out;
    for (const LongZone& zone : longZones) {
        const bool none =
            names.ForEachCandidate(result.data(), zone.begin, zone.end, [&](std::size_t x) {
                const std::size_t number = names.Find(result.substr(x, length));
                return number == kNotFound || names.LastStepOf(number) <= zone.step;
            });
        if (!none) {
            return false;
        }
    }
    return true;
}

// The exact replay, zone by zone.
void ReplayByZones(std::u16string_view layout, const std::vector<Renaming>& renamings,
                   OldNames& names, Text& out) {
    const std::size_t length = names.Length();
    const char16_t* s = layout.data();
    const char16_t separator = names.Separator();

    std::vector<std::size_t> separators;
    for (std::size_t at = detail::FindChar(s, 0, layout.size(), separator); at != kNotFound;
         at = detail::FindChar(s, at + 1, layout.size(), separator)) {
        separators.push_back(at);
    }
    const auto zoneAround = [&](std::size_t position) {
        const auto after = std::upper_bound(separators.begin(), separators.end(), position);
        const std::size_t begin = after == separators.begin() ? 0 : *(after - 1) + 1;
        const std::size_t end = after == separators.end() ? layout.size() : *after;
        return std::pair{begin, end};
    };

    const std::vector<std::size_t>& numberOfStep = names.NumberOfStep();
    const std::size_t distinct = names.DistinctCount();
    std::vector<std::size_t> stepsLeft(distinct, 0);
    for (const std::size_t number : numberOfStep) {
        ++stepsLeft[number];
    }

    // Where each old name occurs in the text as it was, in text order.
    std::vector<std::vector<std::size_t>> original(distinct);
    names.ForEachCandidate(s, 0, layout.size(), [&](std::size_t x) {
        const std::size_t number = names.Find(layout.substr(x, length));
        if (number != kNotFound) {
            original[number].push_back(x);
        }
        return true;
    });
    std::vector<std::size_t> nextOriginal(distinct, 0);

    struct Zone {
        std::size_t end;
        Text text;
        std::size_t version = 0;
    };
    std::map<std::size_t, Zone> changed;  // by the zone's first position in the layout
    struct Sighting {
        std::size_t zone;
        std::size_t offset;
        std::size_t version;  // of the zone's text it was found in
    };
    std::vector<std::vector<Sighting>> sightings(distinct);

    for (std::size_t step = 0; step < renamings.size(); ++step) {
        const std::size_t number = numberOfStep[step];
        --stepsLeft[number];
        bool found = false;
        std::size_t zone = 0;
        std::size_t offset = 0;

        // The first occurrence in a zone that no step has changed; occurrences in changed zones
        // are passed over for good, since a changed zone never returns to the layout's text.
        const std::vector<std::size_t>& occurrences = original[number];
        for (std::size_t& k = nextOriginal[number]; k < occurrences.size(); ++k) {
            const std::size_t begin = zoneAround(occurrences[k]).first;
            if (!changed.contains(begin)) {
                found = true;
                zone = begin;
                offset = occurrences[k] - begin;
                break;
            }
        }
        // The first in a changed zone, dropping sightings in texts that have changed since.
        std::vector<Sighting>& seen = sightings[number];
        std::size_t kept = 0;
        for (const Sighting& sighting : seen) {
            if (changed.at(sighting.zone).version != sighting.version) {
                continue;
            }
            seen[kept++] = sighting;
            if (!found || std::pair(sighting.zone, sighting.offset) < std::pair(zone, offset)) {
                found = true;
                zone = sighting.zone;
                offset = sighting.offset;
            }
        }
        seen.resize(kept);
        if (!found) {
            continue;
        }

        auto where = changed.find(zone);
        if (where == changed.end()) {
            const std::size_t end = zoneAround(zone + offset).second;
            where = changed.emplace(zone, Zone{end, Text(layout.substr(zone, end - zone))}).first;
        }
        Zone& target = where->second;
        target.text.replace(offset, length, renamings[step].newName);
        ++target.version;
        const std::u16string_view text = target.text;
        names.ForEachCandidate(text.data(), 0, text.size(), [&](std::size_t x) {
            const std::size_t other = names.Find(text.substr(x, length));
            if (other != kNotFound && stepsLeft[other] > 0) {
                sightings[other].push_back({zone, x, target.version});
            }
            return true;
        });
    }

    out.clear();
    std::size_t copied = 0;
    for (const auto& [begin, zone] : changed) {
        out.append(layout.substr(copied, begin - copied));
        out.append(zone.text);
        copied = zone.end;
    }
    out.append(layout.substr(copied));
}

}  // namespace

void ApplyResourceNames(StringResourceTable& table, const ResourceEntryList& entries) {
    if (entries.size() < table.generatedNames.size()) {
        throw std::invalid_argument(
            "ApplyResourceNames: the entry list is shorter than the list of generated names");
    }
    const std::vector<Renaming> renamings = CollectRenamings(table, entries);
    const std::u16string_view layout = table.rewrittenLayout;
    // The output is another member than everything read here, so it is written in place and
    // keeps the storage of the previous call.
    Text& out = table.layoutOutput;
    if (renamings.empty()) {
        out.assign(layout);
        return;
    }
    OldNames names(renamings);
    if (names.SampleShape() && ApplyInPlace(layout, renamings, names, out)) {
        return;
    }
    if (names.Analyse()) {
        ReplayByZones(layout, renamings, names, out);
    } else {
        ReplayOnWholeText(layout, renamings, out);
    }
}

}  // namespace tessaly
