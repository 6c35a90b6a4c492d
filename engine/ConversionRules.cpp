/*
 * Decides which string rows still have to be written and which names clash. Both functions escape
 * each value first and compare the result with the existing strings, so those must be held in
 * escaped form as well. Neither changes its input, and problems come back as one flag word per
 * row, in row order.
 */
#include "engine/ConversionRules.h"

#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "engine/AndroidRules.h"

namespace tessaly {

namespace {

struct NameAndValueHash {
    std::size_t operator()(const std::pair<Text, Text>& entry) const {
        const std::hash<Text> hash;
        return hash(entry.first) * 31 + hash(entry.second);
    }
};

}  // namespace

ResourceEntryList EntriesToWrite(const ResourceEntryList& rows, const ExistingStrings& existing) {
    ResourceEntryList out;
    std::unordered_set<std::pair<Text, Text>, NameAndValueHash> written;
    for (const ResourceEntry& row : rows) {
        Text value = EscapeForStringResource(row.value);
        const auto found = existing.find(row.name);
        // Only an exact repeat of name and value is dropped: title=A, title=A, title=B gives two
        // entries. emplace copies value, which leaves it whole for the move below.
        if ((found != existing.end() && found->second == value) ||
            !written.emplace(row.name, value).second) {
            continue;
        }
        out.push_back({row.name, std::move(value)});
    }
    return out;
}

std::vector<unsigned> FindNameProblems(const ResourceEntryList& rows,
                                       const ExistingStrings& existing) {
    std::vector<Text> escaped;
    // Filled completely before the rows are judged, so that a row also clashes with one further
    // down.
    std::map<Text, std::set<Text>> valuesByName;
    for (const ResourceEntry& row : rows) {
        escaped.push_back(EscapeForStringResource(row.value));
        valuesByName[row.name].insert(escaped.back());
    }
    std::vector<unsigned> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        unsigned flags = 0;
        if (!IsValidResourceName(rows[i].name)) {
            flags |= kNameInvalid;
        }
        if (valuesByName[rows[i].name].size() > 1) {
            flags |= kNameForTwoTexts;
        }
        const auto found = existing.find(rows[i].name);
        if (found != existing.end() && found->second != escaped[i]) {
            flags |= kNameDefinedWithOtherText;
        }
        problems.push_back(flags);
    }
    return problems;
}

}  // namespace tessaly
