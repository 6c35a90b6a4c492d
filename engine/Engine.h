// The conversion engine: turns literal texts of Android layouts into string resources.
// Standard library only: no user interface, no files, no error results.
//
// One conversion takes three steps, each linear in the size of its text:
//   ExtractStringResources  reads a layout as XML and gives one record per literal text;
//   ApplyResourceNames      puts "@string/" + a name where each converted literal stood;
//   MergeStringResources    puts the entry lines of the new resources into strings.xml.
// Everything else of both files passes through character for character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

using Text = std::u16string;  // UTF-16, like the rest of the program

// The "name" and "value" of one entry; a missing key is empty text.
struct ResourceEntry {
    Text name;
    Text value;
};
using ResourceEntryList = std::vector<ResourceEntry>;

// The strings document handed to the conversion when the layout comes from the clipboard: the
// new entries go between its two tags.
inline constexpr std::u16string_view kEmptyStringsDocument =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n</resources>";
// A strings file made for the first time, before its entries go in front of the line holding
// "</resources>": the entries then stand right after "<resources>", with no empty line.
inline constexpr std::u16string_view kNewStringsDocument =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n</resources>\r\n";

// The android: attribute a literal was taken from.
enum class LiteralAttribute {
    Text,
    Hint,
    ContentDescription,
    Label,
    Prompt,
    Title,
    // Preference screens'
    Summary,
    SummaryOn,
    SummaryOff,
    DialogTitle,
    DialogMessage,
    PositiveButtonText,
    NegativeButtonText,
};

// The attribute as a layout writes it: "android:text", "android:contentDescription" ….
Text AttributeName(LiteralAttribute attribute);

// Which attributes hold texts to convert.
enum class LiteralSet {
    // What Android lint's HardcodedText reports in layouts and menus: android:text,
    // contentDescription, hint, label, prompt and title, when the value is not empty.
    Lint,
    // The texts a preference screen (res/xml) shows: android:title, summary, summaryOn,
    // summaryOff, dialogTitle, dialogMessage, positiveButtonText and negativeButtonText, when
    // the value is not empty.
    Preferences,
    // The names the launcher and the system show for an app and its components: android:label
    // of <application>, <activity>, <activity-alias>, <service>, <receiver> and <provider>, when
    // the value is neither empty nor holds a build's placeholder (${appName}).
    Manifest,
};

// Where a literal value stands in a layout: the characters [begin, end) between its quotes.
struct LiteralSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// One literal text of a layout, as the scan found it.
struct LiteralRecord {
    LiteralSpan span;
    LiteralAttribute attribute = LiteralAttribute::Text;
    // NAME when the element holding the literal has android:id="@+id/NAME" (or "@id/NAME");
    // empty otherwise.
    Text elementId;
    // 1-based line and column of the value's first character: lines end at LF, columns count
    // characters (a surrogate pair is one).
    std::size_t line = 1;
    std::size_t column = 1;
    // Lint's suppression covers it: its element, or one around it, carries tools:ignore naming
    // HardcodedText or all (a comma-separated list; ids compared without regard to case).
    bool ignored = false;
    // Its value refers to an entity other than XML's five (&lt; &gt; &amp; &quot; &apos;) and
    // character references: one the layout's own document type declares. Only that declaration
    // tells the text the app shows, so such a literal is left as it is, with a warning.
    bool usesOwnEntity = false;
    // The element's name as written ("Button", "com.example.Chip") and, when it has one, its id
    // attribute from the name to the closing quote (android:id="@+id/save"), empty otherwise:
    // where the list tells rows of one text apart.
    LiteralSpan element;
    LiteralSpan idAttribute;
};

// Reads the layout as XML reads it and gives its literals in the order of the text. An
// attribute counts only in a start tag, its value in double or single quotes; a value that
// starts with "@" or "?" is a reference and not a literal. Attributes are known by their
// namespace, Android's (http://schemas.android.com/apk/res/android) and the tools'
// (http://schemas.android.com/tools), whatever prefix the layout binds to it; the prefixes
// android: and tools: stand for those two where no element in scope binds them (elements copied
// out of a layout). Comments, CDATA sections, processing instructions, the document type
// declaration and element text hold no attributes. Any text gives a result (a well-formed
// layout is the caller's check), in one pass.
std::vector<LiteralRecord> ExtractStringResources(std::u16string_view layout, LiteralSet set);

// The layout with "@string/" + name in place of each literal, every other character as it was.
// The spans must stand in the order of the text without overlapping (as the scan gives them);
// otherwise std::invalid_argument is thrown.
struct NamedLiteral {
    LiteralSpan span;
    std::u16string_view name;
};
Text ApplyResourceNames(std::u16string_view layout, const std::vector<NamedLiteral>& literals);

// Where the first "</resources>" of a strings text stands outside comments, CDATA sections,
// processing instructions and the document type (where one is only text); npos without one.
// White space before its '>' ("</resources >") is the same end tag, as for XML.
std::size_t FindResourcesEndTag(std::u16string_view strings);

// strings with the entry line of each entry (name and value written as they are, so the value
// must already be escaped for <string>) as whole lines in front of the line holding the
// "</resources>" tag (FindResourcesEndTag), nothing else of the text changed: no empty line is
// added, one already there stays. Each line has the indentation of the text's own entries (four
// spaces without any) and ends in CR LF. Without the tag the lines go after the whole text.
Text MergeStringResources(std::u16string_view strings, const ResourceEntryList& entries);

// A new version-4 UUID in its 36-character text form.
Text MakeUuidText();

}  // namespace tessaly
