// The rules a conversion follows between the literals of layouts and the entries of strings.xml,
// shared by the window and the command line. Standard library only.
#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/Naming.h"

namespace tessaly {

// The entries to write into strings.xml for the rows: each value escaped so that Android shows
// what the layout showed, and nothing written twice. A row whose name and escaped value another
// row already wrote, or that the strings text already holds, adds no line; its layout simply
// points at the entry that exists.
ResourceEntryList EntriesToWrite(const ResourceEntryList& rows, const ExistingStrings& existing);

// What is wrong with a row's name for an Android build, as flags.
enum NameProblem : unsigned {
    kNameInvalid = 1u << 0,              // IsValidResourceName refuses it
    kNameForTwoTexts = 1u << 1,          // another row gives it another escaped value
    kNameDefinedWithOtherText = 1u << 2  // strings.xml already defines it with another content
};
// One set of flags per row, 0 for a row whose name is fine.
std::vector<unsigned> FindNameProblems(const ResourceEntryList& rows,
                                       const ExistingStrings& existing);

}  // namespace tessaly
