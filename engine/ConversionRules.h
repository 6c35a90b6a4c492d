// The rules a conversion follows between the literals of layouts and the entries of strings.xml,
// shared by the window and the command line. Standard library only.
#pragma once

#include <cstddef>
#include <string_view>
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

// Where a literal value stands in a layout: the characters [begin, end) between its quotes.
struct LiteralSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
// Every literal the conversion turns into a resource, in the order of its generated names.
std::vector<LiteralSpan> FindLiterals(std::u16string_view layout);

// For each literal (spans in the order FindLiterals gives), whether lint's suppression covers
// it: the element holding it, or an element around that one, carries tools:ignore naming
// HardcodedText or all (a comma-separated list; ids compared without regard to case). A literal
// in a comment belongs to the element around the comment. Read with the conversion's own
// character rules rather than an XML reader, so that it follows the scan on any text.
std::vector<bool> FindIgnoredLiterals(std::u16string_view layout,
                                      const std::vector<LiteralSpan>& literals);

// The 1-based line and column of a character: lines end at LF, columns count characters
// (a surrogate pair is one).
struct LineColumn {
    std::size_t line = 1;
    std::size_t column = 1;
};
LineColumn LineColumnAt(std::u16string_view text, std::size_t offset);

}  // namespace tessaly
