// Proposed resource names for the rows that still carry their generated placeholder, one per
// text: a name the user gave that text, an existing <string> with the same content, the
// element's own id where it says something, the words of the text, or the place of the literal,
// new names in snake_case. Standard library only; everything comes from the conversion's texts.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace tessaly {

// Where a literal stood in its layout, as the scan recorded it.
struct LiteralPlace {
    LiteralAttribute attribute = LiteralAttribute::Text;
    // NAME when the element holding the literal has android:id="@+id/NAME" or "@id/NAME".
    Text elementId;
};

// A name made of the ASCII words of a layout value (as written): runs of ASCII letters and digits,
// CamelCase words apart, lower case, joined with '_', accented Latin letters of Latin-1 and Latin
// Extended-A written as their base letters first (é -> e, ö -> o, ø -> o, ß -> ss, æ -> ae,
// œ -> oe, þ -> th: "Größe" -> grosse, "Paramètres" -> parametres); at most five words, and no more words than
// fit in 40 characters (a first word longer than that is cut). Entities (&amp; &#10; …), format
// markers (%1$s, %d, %.2f, %%) and backslash escapes (\n, \', \u00e9 …) are left out and separate
// words, as does every other character. A name that would start with a digit gets "text_" in front.
// Empty when the value has no ASCII word other than numbers and the little words of English ("of",
// "and", "the", "to", "a" …), which say nothing alone, and when the name would say nothing as an id
// would (see NameFromId: "TextView", "Button 2", as the layout editor writes them by itself). "Save
// changes" -> save_changes, "%1$s of %2$d items" -> of_items, "RPM: " -> rpm, "3 items" ->
// text_3_items; "%1$s of %2$d", "42" and "TextView:" -> empty.
Text NameFromText(std::u16string_view value);

// The name written in snake_case: ASCII capitals in lower case, with '_' in front of a capital
// that starts a word (after a small letter or a digit, or the last of a run of capitals followed
// by a small letter). "zyanken_setup_textView" -> zyanken_setup_text_view, "BT_TextView" ->
// bt_text_view, "HeartRateButton" -> heart_rate_button; "tv_title" stays as it is.
Text SnakeCase(std::u16string_view name);

// The name an element's id gives a literal of the attribute, before prefix, suffix or layout
// name: the id in snake_case without the widget words at its ends where the rest still names
// it ("tv_title" -> title, "room_name_text_view" -> room_name, "tv_text" stays), with "_hint" or
// "_description" for those attributes, at most 40 characters (its first words left out:
// "bottom_fragment_cache_filter_uploader_autocomplete_text_view" + hint ->
// "fragment_cache_filter_uploader_hint"). Empty when there is no id, and for an id that says
// nothing about its text: a widget's class name or its short form with an optional number, in
// any case and with or without '_' ("textView3", "button2", "text1", "edit_text", "Switch1",
// "view7", "tv"), as the layout editor gives ids by itself, or one letter repeated ("ccc", "xx").
Text NameFromId(std::u16string_view elementId, LiteralAttribute attribute);

// The <string> entries already in the strings text: name -> content as written in the file
// (the characters between the start tag and the end tag, entities and escapes unread).
using ExistingStrings = std::map<Text, Text>;

// A name in the form the names held are compared in: ASCII capitals in lower case, so that no
// new name differs from another only in case.
Text FoldedName(std::u16string_view name);

// The names outside the rows and the existing entries that the naming keeps clear of, each map
// keyed by FoldedName and looked up by name (so a conversion need not copy them). `defined`: the
// string names that the rest of the project's values files define (as written), in any res folder,
// qualifier, source set or module, orphan translations included; none is given to a row, unless
// the user chose it or it is one of `existing`. `given`: the names (as written) that other res
// folders' conversions of the same run gave, with their content; given again only to that content.
struct NamesElsewhere {
    const std::multimap<Text, Text>* defined = nullptr;
    const std::multimap<Text, std::pair<Text, Text>>* given = nullptr;
};

// Whether the ASCII words of value carry its text: its ASCII letters (A-Z, a-z, and the accented
// Latin letters NameFromText writes as them) are at least as many as its other letters
// (characters of a Unicode letter category outside ASCII: kanji, kana, hangul, Cyrillic …), both counted outside entities, format markers and
// escapes as NameFromText skips them. False for a value with no letter at all ("•", "1.").
// "Bluetooth 設定" and "这是左边ActionView": true; "内容超出，压缩每一个child": false.
bool AsciiWordsCarryText(std::u16string_view value);

// One row of the list to name, from whichever layout it came.
struct NamingRow {
    Text generatedName;  // the placeholder the conversion gave it; empty when it has none
    Text name;           // the name it carries now
    Text value;          // its value as the list shows it (the layout's own text)
    LiteralPlace place;  // where its literal stood
    // Its layout file's name without folder and extension ("fragment_button"); empty when the
    // layout came from the clipboard.
    Text layoutBaseName;
    std::size_t number = 1;  // its number within its layout, counted from 1
};

// The names the rows should carry after the command "値から名前を付ける", one per row, over rows
// of one layout or of several (one naming space). A row whose name is not its generated name was
// renamed by the user (or has no generated name) and keeps its name. The other rows are named
// per text: those whose values are equal once escaped (EscapeForStringResource) form one group
// and get one name, the first of these that gives one:
// 0. the user's name: the name of the first renamed row (in list order) with that escaped value,
//    if IsValidResourceName accepts it and no renamed row or existing entry holds it with
//    another content;
// 1. reuse: the first existing entry (in name order) whose content equals the escaped value and
//    whose name IsValidResourceName accepts and no renamed row holds with another content: that
//    name, as it is;
// 2. the element's id, for the first row of the group (in list order) whose element has one
//    that says something and gives a valid name (NameFromId: NAME for android:text, NAME_hint
//    for android:hint, NAME_description for android:contentDescription), unless elements with
//    different ids share the text (no one of them names it). Where the name without widget words
//    is held for another text, the whole id is taken ("tv_title" where "title" names another
//    text). Where one id gives names to different texts in several layouts, each of them takes
//    its layout base name in front ("activity_publish_tv_title_tip"), rather than a number;
// 3. the meaning: NameFromMeaning (engine/Meaning.h) of the first value of the group holding
//    Japanese or Chinese words that it names, in English from the glossary, with the value's
//    ASCII words in their places ("你好Darren" -> hello_darren), in the conversion's language (Japanese
//    where any row's value holds kana, else Chinese);
//    then the text: NameFromText of the value, only where AsciiWordsCarryText;
// 4. the place of the group's first row: its layout base name, the attribute's short name
//    (text, hint, description) and its number, joined with '_' ("fragment_button_text_3"; the
//    layout's first words left out beyond 40 characters);
//    without a layout base name, the short name and the number ("text_3"). A text that rows of
//    several layouts share points to no one of them: instead of the first row's layout base
//    name, the words all their layout names start with ("fragment_easy_result" and
//    "fragment_detail_result": "fragment_text_3"), or "shared" where they share none
//    ("shared_text_3").
// Rules 2 and 3 give a name that would be a Java or Kotlin keyword ("new", "continue", "when")
// the attribute's short name after it ("new_text", "default_hint"), rather than passing it by.
// Rules 2 to 4 give prefix + name + suffix, the name (layout base names included) in snake_case,
// and only when IsValidResourceName accepts it; when the prefix or suffix makes even rule 4
// invalid, rule 4 is used without them (and without the layout base name, should that be what is
// invalid). Such a name is then made unique: while a row (renamed, or named earlier in this run)
// or an existing entry holds it, in any case, with another content, "_2", "_3" … is appended. So
// rows with different texts never share a new name, no new name differs from another name only
// in case, and each new name is written once. Groups are named in the order of their first rows
// (those taking a name by rule 0 or 1 before the others). Running the command again changes
// nothing, as no row carries its generated name any more.
// An existing entry named in `translated` (one that another language, build variant or module
// gives another text) is never reused, so that a literal keeps showing the same text in every
// build and language; unless a renamed row holds it, its name is held as if for another text.
// The names in `elsewhere` are held too (see NamesElsewhere). `rules`, when given, receives the
// rule that named each row.
enum class NameRule { Placeholder, Renamed, Reused, ElementId, Text, Meaning, Place };

// A name for one row that the user takes out of the resource it shares with other rows or an
// existing entry: `name` with "_2", "_3" … appended, the first that is none of `held` (the names
// the conversion's rows and existing entries hold) and no name in `elsewhere`, compared in any
// case as new names are.
Text NameOfItsOwn(const Text& name, const std::vector<Text>& held,
                  const NamesElsewhere& elsewhere = {});
std::vector<Text> ProposeNames(const std::vector<NamingRow>& rows, const ExistingStrings& existing,
                               const Text& prefix, const Text& suffix,
                               const std::set<Text>& translated = {},
                               std::vector<NameRule>* rules = nullptr,
                               const NamesElsewhere& elsewhere = {});

}  // namespace tessaly
