/*
 * Joins a table's ordered names with their texts into one flat list.
 */
#include "engine/EntryList.h"

namespace tessaly {

ResourceEntryList MakeResourceEntryList(const StringResourceTable& table) {
    ResourceEntryList entries;
    entries.reserve(table.generatedNames.size());
    // A name listed twice gives two entries; values under unlisted names are left out.
    for (const Text& name : table.generatedNames) {
        const auto found = table.valuesByName.find(name);
        entries.push_back({name, found == table.valuesByName.end() ? Text() : found->second});
    }
    return entries;
}

}  // namespace tessaly
