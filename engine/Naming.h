// Proposed resource names for the rows that still carry their generated placeholder: an existing
// <string> with the same content, the element's own id, the words of the text, or the place of
// the literal. Standard library only; everything comes from the conversion's texts.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace tessaly {

// The attribute a literal was taken from.
enum class LiteralAttribute { Text, Hint, ContentDescription };

// Where the literal of one generated name stood in the layout.
struct LiteralPlace {
    LiteralAttribute attribute = LiteralAttribute::Text;
    // NAME when the element holding the literal has android:id="@+id/NAME" or "@id/NAME"
    // (double or single quotes); empty otherwise, and for a literal inside a comment.
    Text elementId;
};

// Finds "@string/" + generatedName in rewrittenLayout (the conversion's rewritten layout) and
// tells where its literal stood:
// - the attribute is the last of android:text, android:hint and android:contentDescription
//   (recognised as the conversion recognises them) between the quote that opened the value and
//   the double quote before it, as the conversion's flags would have had it; android:text when
//   the name is not found;
// - the element is the tag that contains the name: from the nearest '<' before it to the '>'
//   that closes that tag outside quoted values. A name inside a comment, in text between tags,
//   or after "</", "<!" or "<?" has no element; android:id is looked for in the whole tag,
//   before or after the literal, outside quoted values.
LiteralPlace FindLiteralPlace(std::u16string_view rewrittenLayout,
                              std::u16string_view generatedName);

// A name made of the ASCII words of a layout value (as written): runs of ASCII letters and
// digits, lower case, joined with '_'; at most five words, and no more words than fit in 40
// characters (a first word longer than that is cut). Entities (&amp; &#10; …), format markers
// (%1$s, %d, %.2f, %%) and backslash escapes (\n, \', \u00e9 …) are left out and separate
// words, as does every other character. A name that would start with a digit gets "text_" in
// front. Empty when the value has no ASCII word. "Save changes" -> save_changes,
// "%1$s of %2$d items" -> of_items, "RPM: " -> rpm, "3 items" -> text_3_items.
Text NameFromText(std::u16string_view value);

// The <string> entries already in the strings text: name -> content as written in the file
// (the characters between the start tag and the end tag, entities and escapes unread).
using ExistingStrings = std::map<Text, Text>;

struct NamingSettings {
    Text prefix;  // put in front of every proposed name, as in front of generated names
    Text suffix;  // put after every proposed name
    // The layout file's name without folder and extension ("fragment_button"); empty when the
    // layout came from the clipboard.
    Text layoutBaseName;
};

// The names the rows should carry after the command "値から名前を付ける". rows are the list's
// rows, row i belonging to table.generatedNames[i], with the values as the list shows them
// (the layout's own text). A row whose name is no longer its generated name was renamed by the
// user and keeps its name; so does a row beyond the generated names. Each other row gets the
// first of these that gives a name:
// 1. reuse: the first existing entry (in name order) whose content equals
//    EscapeForStringResource of the row's value and whose name IsValidResourceName accepts:
//    that name, as it is;
// 2. the element's id: NAME for android:text, NAME_hint for android:hint, NAME_description for
//    android:contentDescription (FindLiteralPlace);
// 3. the text: NameFromText of the value;
// 4. the place: layoutBaseName, the attribute's short name (text, hint, description) and the
//    row's number counted from 1, joined with '_' ("fragment_button_text_3"); without a layout
//    base name, the short name and the number ("text_3").
// Rules 2 to 4 give prefix + name + suffix, and only when IsValidResourceName accepts it; when
// the prefix or suffix makes even rule 4 invalid, rule 4 is used without them (and without the
// layout base name, should that be what is invalid). Such a name is then
// made unique: while a row (renamed, or named earlier in this run) or an existing entry holds it
// with another value, "_2", "_3" … is appended. Rows with equal values may share a name, which
// is then written once. Running the command again changes nothing, as no row carries its
// generated name any more.
std::vector<Text> ProposeResourceNames(const StringResourceTable& table,
                                       const ResourceEntryList& rows,
                                       const ExistingStrings& existing,
                                       const NamingSettings& settings);

}  // namespace tessaly
