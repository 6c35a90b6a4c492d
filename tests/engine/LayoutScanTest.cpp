// The layout scan and name application: which values are literals, what each record says of its
// literal, and what the layout looks like with names in place of them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Expand;
using testing::IsUuidText;
using testing::Printable;

// The layout with s1, s2 … in place of its literals, and the literals' values.
struct Converted {
    Text layout;
    // The values as written between the quotes, cut from the layout by their spans: entities,
    // character references and line breaks are not decoded.
    std::vector<Text> values;
};
// Runs the scan and the name application one after the other, so that a single comparison of the
// resulting layout checks both. The returned strings are copies and do not depend on the layout
// passed in.
Converted Convert(const Text& layout, LiteralSet set) {
    const std::vector<LiteralRecord> records = ExtractStringResources(layout, set);
    std::vector<Text> names;
    std::vector<NamedLiteral> named;
    Converted converted;
    for (const LiteralRecord& record : records) {
        // The size is read before the new name goes in, so the first literal gets s1 and the
        // second s2. The number is a single character counted up from '1', which stays a digit for
        // up to nine literals.
        names.push_back(u"s" + Text(1, static_cast<char16_t>(u'1' + names.size())));
        converted.values.push_back(
            layout.substr(record.span.begin, record.span.end - record.span.begin));
    }
    // A second loop, because the names vector must have stopped growing before entries are made
    // from its elements: no reallocation can then move a name that an entry has already taken.
    for (std::size_t i = 0; i < records.size(); ++i) {
        named.push_back({records[i].span, names[i]});
    }
    converted.layout = ApplyResourceNames(layout, named);
    return converted;
}

// Must build names by the same formula as Convert, since the table's expected layouts are filled
// in from here and compared with what Convert wrote. Names(2) gives s1 and s2.
std::vector<Text> Names(std::size_t count) {
    std::vector<Text> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back(u"s" + Text(1, static_cast<char16_t>(u'1' + i)));
    }
    return names;
}

// Follows the two literals of one button through both calls: the scan's records come in the order
// of the text, and their spans are handed back with names to be put in place.
TEST(LayoutScan, WorkedExample) {
    const Text layout =
        u"<Button android:id=\"@+id/ok\" android:text=\"OK\"\r\n"
        u"    android:contentDescription=\"Confirm\" android:textSize=\"14sp\" />\r\n"
        u"<EditText android:hint=\"@string/hint_name\" />";
    // Two records come from five attributes: android:id and android:textSize are not among lint's
    // text attributes, and the hint of the EditText is already a reference.
    const std::vector<LiteralRecord> records = ExtractStringResources(layout, LiteralSet::Lint);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].attribute, LiteralAttribute::Text);
    EXPECT_EQ(records[1].attribute, LiteralAttribute::ContentDescription);
    // The id comes without its "@+id/" prefix, and both records carry it because they belong to
    // the same element.
    EXPECT_EQ(Printable(records[0].elementId), "ok");
    EXPECT_EQ(Printable(records[1].elementId), "ok");
    const auto of = [&layout](LiteralSpan span) {
        return Printable(layout.substr(span.begin, span.end - span.begin));
    };
    EXPECT_EQ(of(records[1].element), "Button");
    // The span of the id attribute runs from the first letter of its name through the closing
    // quote, unlike a literal's span, which leaves the quotes out.
    EXPECT_EQ(of(records[1].idAttribute), "android:id=\"@+id/ok\"");
    // The id as written wherever it stands, under any prefix; an element without one has none.
    const Text chip =
        u"<L xmlns:a=\"http://schemas.android.com/apk/res/android\">"
        u"<com.x.Chip a:text=\"T\" a:id = '@id/c'/><B a:text=\"U\"/></L>";
    // Here the id stands after the literal, so the record can be complete only once the rest of
    // the start tag has been read. The prefix a is bound to the Android namespace on the parent.
    const std::vector<LiteralRecord> chips = ExtractStringResources(chip, LiteralSet::Lint);
    ASSERT_EQ(chips.size(), 2u);
    const auto inChip = [&chip](LiteralSpan span) {
        return Printable(chip.substr(span.begin, span.end - span.begin));
    };
    // The element's span covers the tag name with its package, without the opening bracket.
    EXPECT_EQ(inChip(chips[0].element), "com.x.Chip");
    // Cut from the text unchanged, so the spaces around the equals sign and the single quotes are
    // part of it.
    EXPECT_EQ(inChip(chips[0].idAttribute), "a:id = '@id/c'");
    EXPECT_EQ(inChip(chips[1].element), "B");
    // An element without an id has an idAttribute span of length zero. Its begin must still lie
    // within the layout, or substr would throw here.
    EXPECT_EQ(inChip(chips[1].idAttribute), "");
    // Both spans count from the start of the original layout, although the first replacement makes
    // the text longer: "OK" has two characters and "@string/btn_ok" has fourteen. The line breaks
    // and the existing reference must come through untouched.
    EXPECT_EQ(ApplyResourceNames(layout, {{records[0].span, u"btn_ok"}, {records[1].span, u"c"}}),
              u"<Button android:id=\"@+id/ok\" android:text=\"@string/btn_ok\"\r\n"
              u"    android:contentDescription=\"@string/c\" android:textSize=\"14sp\" />\r\n"
              u"<EditText android:hint=\"@string/hint_name\" />");
}

// One row of the table below: a layout, the set to scan it with, and what should come out. The
// views refer to string literals, which live as long as the program, so copying a row around is
// harmless.
struct ScanCase {
    const char* what;
    LiteralSet set;
    std::u16string_view layout;
    std::u16string_view rewritten;  // "{N}" stands for "@string/" and the next name
    // Besides being the expected literals, their count decides how many names are there to fill
    // the "{N}" marks, so it must equal the number of marks in the rewritten layout.
    std::vector<Text> values;
};

class ScanCases : public ::testing::TestWithParam<ScanCase> {};

// Checks the scan from two sides: the rewritten layout shows that the spans lie in the right
// places and nothing else moved, and the values show what was taken out. The values are compared
// as UTF-16 units, so a lone surrogate has to survive exactly.
TEST_P(ScanCases, FindsTheLiteralsAsXmlReadsThem) {
    const ScanCase& c = GetParam();
    const Converted converted = Convert(Text(c.layout), c.set);
    // For the menu item's title there is one value, so Names gives s1 and "{N}" becomes
    // "@string/s1". A literal found in excess would put another "@string/" where the expected
    // layout keeps the old text, and a missed one would leave its old value standing.
    EXPECT_EQ(Printable(converted.layout), Printable(Expand(c.rewritten, Names(c.values.size()))));
    EXPECT_EQ(converted.values, c.values);
}

// The rows of this table all scan with lint's set; the sets for preference screens and the
// manifest are tested at the end of the file.
constexpr LiteralSet kLint = LiteralSet::Lint;

// clang-format off
INSTANTIATE_TEST_SUITE_P(LayoutScan, ScanCases, ::testing::Values(
    ScanCase{"empty layout", kLint, u"", u"", {}},
    ScanCase{"lint's six attributes", kLint,
             u"<B android:text=\"a\" android:hint=\"b\" android:contentDescription=\"c\"\n"
             u"   android:label=\"d\" android:prompt=\"e\" android:title=\"f\"/>",
             u"<B android:text=\"{N}\" android:hint=\"{N}\" android:contentDescription=\"{N}\"\n"
             u"   android:label=\"{N}\" android:prompt=\"{N}\" android:title=\"{N}\"/>",
             {u"a", u"b", u"c", u"d", u"e", u"f"}},
    ScanCase{"a menu item's title", kLint,
             u"<menu><item android:id=\"@+id/share\" android:title=\"Share\"/></menu>",
             u"<menu><item android:id=\"@+id/share\" android:title=\"{N}\"/></menu>", {u"Share"}},
    ScanCase{"an empty value: lint leaves it", kLint,
             u"<T android:text=\"\" android:hint=''/>", u"<T android:text=\"\" android:hint=''/>", {}},
    ScanCase{"spaces and line breaks around =", kLint,
             u"<T android:text \t\r\n= \n\"Hi\" android:hint=\r\n'Ho'/>",
             u"<T android:text \t\r\n= \n\"{N}\" android:hint=\r\n'{N}'/>", {u"Hi", u"Ho"}},
    ScanCase{"longer names and other namespaces are other attributes", kLint,
             u"<T android:textSize=\"1\" android:textColor=\"2\" android:hintTextColor=\"3\" "
             u"tools:text=\"4\" app:hint=\"5\" Android:Text=\"6\" android:titleCondensed=\"7\"/>",
             u"<T android:textSize=\"1\" android:textColor=\"2\" android:hintTextColor=\"3\" "
             u"tools:text=\"4\" app:hint=\"5\" Android:Text=\"6\" android:titleCondensed=\"7\"/>", {}},
    ScanCase{"references start with @ or ?", kLint,
             u"<T android:text=\"@string/x\" android:hint=\"?attr/x\" android:title=\"?\"\n"
             u"   android:prompt=\"?android:attr/textAppearanceLarge\" android:contentDescription=\"a@b?\"/>",
             u"<T android:text=\"@string/x\" android:hint=\"?attr/x\" android:title=\"?\"\n"
             u"   android:prompt=\"?android:attr/textAppearanceLarge\" android:contentDescription=\"{N}\"/>",
             {u"a@b?"}},
    ScanCase{"a single-quoted literal converts in its own quotes", kLint,
             u"<T android:text='Say \"hi\"' android:hint=\"b\"/>",
             u"<T android:text='{N}' android:hint=\"{N}\"/>", {u"Say \"hi\"", u"b"}},
    ScanCase{"a single-quoted reference stays, and the next value is no text", kLint,
             u"<T android:text='@{vm.title}' android:textSize=\"10sp\"\n"
             u"   android:layout_width=\"match_parent\" android:textColor=\"#bbffffff\"/>",
             u"<T android:text='@{vm.title}' android:textSize=\"10sp\"\n"
             u"   android:layout_width=\"match_parent\" android:textColor=\"#bbffffff\"/>", {}},
    ScanCase{"a single-quoted literal leaves the next attribute alone", kLint,
             u"<T android:text='Hi' android:layout_width=\"wrap_content\"/>",
             u"<T android:text='{N}' android:layout_width=\"wrap_content\"/>", {u"Hi"}},
    ScanCase{"nothing in a comment counts", kLint,
             u"<L><!-- <T android:text=\"x\" android:hint='y'/> --><!--android:text=--><V android:layout_width=\"match_parent\"/></L>",
             u"<L><!-- <T android:text=\"x\" android:hint='y'/> --><!--android:text=--><V android:layout_width=\"match_parent\"/></L>", {}},
    ScanCase{"nothing in CDATA, a processing instruction or the document type counts", kLint,
             u"<?xml version=\"1.0\"?><?pi android:text=\"p\"?><!DOCTYPE l [<!ENTITY e \"android:text='q' >\">]>\n"
             u"<L><![CDATA[<T android:text=\"c\"/>]]><T android:text=\"a\"/></L>",
             u"<?xml version=\"1.0\"?><?pi android:text=\"p\"?><!DOCTYPE l [<!ENTITY e \"android:text='q' >\">]>\n"
             u"<L><![CDATA[<T android:text=\"c\"/>]]><T android:text=\"{N}\"/></L>", {u"a"}},
    ScanCase{"an attribute name inside another value or in element text is text", kLint,
             u"<T tools:x=\"android:text &quot;a&quot;\" y='android:hint=\"b\"' z=\"c\">android:text=\"d\"</T>",
             u"<T tools:x=\"android:text &quot;a&quot;\" y='android:hint=\"b\"' z=\"c\">android:text=\"d\"</T>", {}},
    ScanCase{"an end tag holds no attributes", kLint,
             u"<T></T android:text=\"x\">", u"<T></T android:text=\"x\">", {}},
    ScanCase{"'>' inside a value does not end the tag", kLint,
             u"<T tools:x=\"a > b\" android:text=\"c\"/>", u"<T tools:x=\"a > b\" android:text=\"{N}\"/>", {u"c"}},
    ScanCase{"a value keeps entities, apostrophes and line breaks", kLint,
             u"<T android:text=\"it's &amp;\r\nmore\"/>", u"<T android:text=\"{N}\"/>", {u"it's &amp;\r\nmore"}},
    ScanCase{"characters outside ASCII and lone surrogates are kept", kLint,
             u"<T android:text=\"\u3042\xD800\" android:hint=\"\xDC00\"/>\xD83D",
             u"<T android:text=\"{N}\" android:hint=\"{N}\"/>\xD83D", {u"\u3042\xD800", u"\xDC00"}},
    ScanCase{"a reference written with a character reference is a reference", kLint,
             u"<T android:text=\"&#64;string/x\" android:hint='&#x3F;attr/y' android:title=\"&amp;@\"/>",
             u"<T android:text=\"&#64;string/x\" android:hint='&#x3F;attr/y' android:title=\"{N}\"/>",
             {u"&amp;@"}},
    ScanCase{"comments and quotes in the document type's own subset", kLint,
             u"<!DOCTYPE L [<!-- it's ] > --><?pi ' ?><!ENTITY e \"]>\">]><L android:text=\"a\"/>",
             u"<!DOCTYPE L [<!-- it's ] > --><?pi ' ?><!ENTITY e \"]>\">]><L android:text=\"{N}\"/>",
             {u"a"}},
    ScanCase{"attributes are known by namespace, whatever the prefix", kLint,
             u"<L xmlns:a=\"http://schemas.android.com/apk/res/android\"><T a:text=\"a\" "
             u"android:hint=\"b\"/><M xmlns:android=\"urn:other\" xmlns:x='http:&#47;&#47;schemas.android.com/apk/res/android'>"
             u"<T android:text=\"o\" x:title=\"c\" a:label=\"d\"/></M><T android:prompt=\"e\" x:title=\"p\"/></L>",
             u"<L xmlns:a=\"http://schemas.android.com/apk/res/android\"><T a:text=\"{N}\" "
             u"android:hint=\"{N}\"/><M xmlns:android=\"urn:other\" xmlns:x='http:&#47;&#47;schemas.android.com/apk/res/android'>"
             u"<T android:text=\"o\" x:title=\"{N}\" a:label=\"{N}\"/></M><T android:prompt=\"{N}\" x:title=\"p\"/></L>",
             {u"a", u"b", u"c", u"d", u"e"}},
    ScanCase{"a binding holds for its element's own attributes, before or after it, not a sibling's", kLint,
             u"<L><T android:text=\"a\" xmlns:android=\"urn:other\"/><T xmlns:b=\"http://schemas.android.com/apk/res/android\" b:hint=\"b\"/>"
             u"<T b:text=\"c\" android:text=\"d\"/></L>",
             u"<L><T android:text=\"a\" xmlns:android=\"urn:other\"/><T xmlns:b=\"http://schemas.android.com/apk/res/android\" b:hint=\"{N}\"/>"
             u"<T b:text=\"c\" android:text=\"{N}\"/></L>",
             {u"b", u"d"}},
    ScanCase{"the default namespace is no attribute's", kLint,
             u"<L xmlns=\"http://schemas.android.com/apk/res/android\"><T text=\"a\" android:text=\"b\"/></L>",
             u"<L xmlns=\"http://schemas.android.com/apk/res/android\"><T text=\"a\" android:text=\"{N}\"/></L>",
             {u"b"}},
    ScanCase{"a literal with an entity of the document type's own is found, and marked (below)", kLint,
             u"<!DOCTYPE L [<!ENTITY e \"@string/x\">]><L><T android:text=\"&e;\" android:hint=\"&e; &amp;\"/></L>",
             u"<!DOCTYPE L [<!ENTITY e \"@string/x\">]><L><T android:text=\"{N}\" android:hint=\"{N}\"/></L>",
             {u"&e;", u"&e; &amp;"}},
    ScanCase{"an unclosed value ends the scan", kLint,
             u"<T android:text=\"a\" android:hint=\"b/>\n<T android:text='c'/>",
             u"<T android:text=\"{N}\" android:hint=\"b/>\n<T android:text='c'/>", {u"a"}}));
// clang-format on

// What each record tells of its literal: attribute, element id, lint's suppression, place.
TEST(LayoutScan, RecordsTellAttributeIdSuppressionAndPlace) {
    // The three vectors run in parallel: index i in each of them describes the i-th literal of the
    // layout, in the order of the text. A new row needs the same number of entries in all three.
    struct Case {
        const char* what;
        Text layout;
        std::vector<LiteralAttribute> attributes;
        // Empty where the element has no id of its own, and also for an id of the framework such
        // as "@android:id/c".
        std::vector<Text> ids;
        // True when a tools:ignore on the element or one around it lists HardcodedText or all. The
        // rows expect the list to be split at commas, spaces around an entry to be dropped, case
        // to be ignored and an entry to match as a whole, so HardcodedTextX suppresses nothing
        // here.
        std::vector<bool> ignored;
    };
    using A = LiteralAttribute;
    // The rows on XML reading need care when edited. In "\t\r\nok&#9;" the tab becomes one space
    // and the pair \r\n, a single line end to XML, becomes another, while the character reference
    // &#9; stays a real tab, hence two spaces, ok and a tab. Likewise &#95; is an underscore,
    // giving b_c, and &#72; is H, which completes HardcodedText.
    const Case cases[] = {
        {"id before or after the literal, either quote",
         u"<A android:id=\"@+id/a\" android:text=\"x\"/><B android:hint = \"x\" android:id = '@id/b'/>"
         u"<C android:id=\"@android:id/c\" android:contentDescription=\"x\"/>",
         {A::Text, A::Hint, A::ContentDescription}, {u"a", u"b", u""}, {false, false, false}},
        {"label, prompt and title; an id on a parent is not the element's",
         u"<L android:id=\"@+id/p\"><activity android:label=\"x\"/><Spinner android:prompt=\"y\"/>"
         u"<item android:title=\"z\"/></L>",
         {A::Label, A::Prompt, A::Title}, {u"", u"", u""}, {false, false, false}},
        {"tools:ignore on the element, before or after the literal",
         u"<A android:text=\"a\" tools:ignore=\"HardcodedText\"/>"
         u"<B tools:ignore='HardcodedText' android:text=\"b\"/><C android:text=\"c\"/>",
         {A::Text, A::Text, A::Text}, {u"", u"", u""}, {true, true, false}},
        {"inherited by children, not by siblings",
         u"<L tools:ignore=\"ContentDescription, hardcodedtext\">\r\n"
         u"  <A android:text=\"a\"/><M><B android:hint=\"b\"/></M>\r\n</L><C android:text=\"c\"/>",
         {A::Text, A::Hint, A::Text}, {u"", u"", u""}, {true, true, false}},
        {"all, around a menu item",
         u"<menu tools:ignore=\"all\"><item android:title=\"a\"/></menu><menu><item android:title=\"b\"/></menu>",
         {A::Title, A::Title}, {u"", u""}, {true, false}},
        {"ids and suppressions as XML reads them",
         u"<A tools:ignore=\"&#72;ardcodedText\" android:text=\"a\"/><B android:id=\"@+id/b&#95;c\" android:text=\"b\"/>",
         {A::Text, A::Text}, {u"", u"b_c"}, {true, false}},
        {"tabs and line breaks in an id or a suppression read as spaces",
         u"<A android:id=\"@+id/\t\r\nok&#9;\" android:text=\"a\"/><B tools:ignore=\"Other,\r\n\tHardcodedText\" android:text=\"b\"/>",
         {A::Text, A::Text}, {u"  ok\t", u""}, {false, true}},
        {"ids and suppressions by namespace",
         u"<L xmlns:t=\"http://schemas.android.com/tools\" xmlns:a=\"http://schemas.android.com/apk/res/android\">"
         u"<A a:id=\"@+id/a\" android:text=\"a\"/><B t:ignore=\"all\" android:text=\"b\"/>"
         u"<C xmlns:tools=\"urn:other\" xmlns:android=\"urn:other\" tools:ignore=\"all\" android:id=\"@+id/c\" a:text=\"c\"/></L>",
         {A::Text, A::Text, A::Text}, {u"a", u"", u""}, {false, true, false}},
        {"other checks only; lookalikes in values and comments",
         u"<L tools:ignore=\"ContentDescription,HardcodedTextX\" android:tag=\" tools:ignore='all'\">"
         u"<!-- <X tools:ignore=\"all\"> --><A android:text=\"a\"/></L>",
         {A::Text}, {u""}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LiteralAttribute> attributes;
        std::vector<Text> ids;
        std::vector<bool> ignored;
        // The vector returned by the scan is kept alive by the range loop until it ends, so the
        // records can be read without a variable of their own.
        for (const LiteralRecord& record : ExtractStringResources(c.layout, LiteralSet::Lint)) {
            attributes.push_back(record.attribute);
            ids.push_back(record.elementId);
            ignored.push_back(record.ignored);
        }
        // Whole vectors are compared, so a missing or surplus record shows up as a difference in
        // length, and a failure in one of the three does not hide the others.
        EXPECT_EQ(attributes, c.attributes);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(ignored, c.ignored);
    }
}

// XML reads an entity the document type declares through that declaration alone: such a literal
// is marked, so that it stays as written; XML's five and character references are no such entity.
TEST(LayoutScan, MarksLiteralsThatUseAnEntityOfTheDocumentType) {
    // Three literals in one element, in the order of the expected marks: one with the declared
    // entity brand, one made up only of XML's five entities and character references, and one with
    // a bare ampersand.
    const Text layout =
        u"<!DOCTYPE L [<!ENTITY brand \"Tessaly\">]>\n<L><T android:text=\"&brand; app\" "
        u"android:hint=\"&lt;&gt;&amp;&quot;&apos;&#10;&#x41;\" android:contentDescription=\"a & b\"/></L>";
    std::vector<bool> marked;
    for (const LiteralRecord& record : ExtractStringResources(layout, LiteralSet::Lint)) {
        marked.push_back(record.usesOwnEntity);
    }
    // The third mark is expected although no entity is named there: the ampersand in "a & b"
    // starts neither one of XML's five entities nor a character reference, and that is enough for
    // the literal to be marked.
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true}));
}

// Lines and columns count from 1, and the column is that of the value's first character, after the
// opening quote. In the second line two spaces, "<A ", the 13 characters of "android:text=" and
// the quote take up columns 1 to 19, so the value stands at 20.
TEST(LayoutScan, PlacesCountLinesAtLineFeedsAndColumnsInCharacters) {
    // The emoji takes two UTF-16 units but counts as one column. With it in the comment the hint's
    // value stands at column 29; counting units would give 30. The first line ends in \r\n and the
    // others in \n, so a carriage return must not add a line.
    const Text layout =
        u"<L>\r\n  <A android:text=\"a\"/>\n<!-- \U0001F600 -->\u3042<B android:hint=\"b\" "
        u"android:contentDescription=\"\U0001F600c\"\n     android:text='d'/></L>";
    std::vector<std::pair<std::size_t, std::size_t>> places;
    for (const LiteralRecord& record : ExtractStringResources(layout, LiteralSet::Lint)) {
        places.emplace_back(record.line, record.column);
    }
    // The emoji that opens the content description is itself at column 60, as the value's first
    // character. The last literal shows the column starting over after a line break inside a tag:
    // five spaces, 13 characters and the quote put it at 20.
    EXPECT_EQ(places, (std::vector<std::pair<std::size_t, std::size_t>>{
                          {2, 20}, {3, 29}, {3, 60}, {4, 20}}));
}

// Pins down what a caller must supply: spans in ascending order that lie inside the layout, and
// names already fit to be written, because nothing is escaped or checked on the way in.
TEST(ApplyResourceNames, PutsEachNameInItsPlaceAndRefusesDisorder) {
    const Text layout = u"<T android:text=\"a\" android:hint='b'/>";
    const std::vector<LiteralRecord> records = ExtractStringResources(layout, LiteralSet::Lint);
    ASSERT_EQ(records.size(), 2u);
    // With no names to put in, the layout comes back unchanged.
    EXPECT_EQ(ApplyResourceNames(layout, {}), layout);
    // An empty name still leaves "@string/" behind, and a double quote inside a name is written as
    // it is. It does no harm in the single-quoted hint here, but would end a double-quoted value
    // early.
    EXPECT_EQ(ApplyResourceNames(layout, {{records[0].span, u""}, {records[1].span, u"x\"y"}}),
              u"<T android:text=\"@string/\" android:hint='@string/x\"y'/>")
        << "names are put in as they come";
    // The same two spans as above in reverse: the second starts before the first one ends, which
    // is refused with an exception and not sorted into order.
    EXPECT_THROW(ApplyResourceNames(layout, {{records[1].span, u"a"}, {records[0].span, u"b"}}),
                 std::invalid_argument);
    // The span starts at the very end of the layout and reaches one character past it, the
    // smallest overrun there is, and must throw as well.
    EXPECT_THROW(ApplyResourceNames(layout, {{{layout.size(), layout.size() + 1}, u"a"}}),
                 std::invalid_argument);
}

TEST(LayoutScan, UuidTextsAreVersionFourAndNeverRepeat) {
    std::set<Text> seen;
    // A version 4 UUID carries 122 random bits, so with a sound random source a repeat among 20000
    // is practically impossible, and one seen here points to the source and not to chance.
    for (int i = 0; i < 20000; ++i) {
        const Text uuid = MakeUuidText();
        ASSERT_TRUE(IsUuidText(uuid)) << Printable(uuid);
        // insert returns false as its second value when the text is already in the set.
        ASSERT_TRUE(seen.insert(uuid).second) << "repeated " << Printable(uuid);
    }
}

// A preference screen's texts and the manifest's labels, each set with what it leaves alone: a
// layout's attributes, references, empty values, placeholders the build fills in, and labels of
// elements no one sees (<intent-filter>, <permission>).
TEST(LayoutScan, PreferenceScreensAndTheManifest) {
    // Preferences are identified by android:key where a layout would have android:id. The switch
    // has the plain key sync, while the list's key is a reference and so gives no id.
    const Text preferences =
        u"<PreferenceScreen xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
        u"  <SwitchPreferenceCompat android:key=\"sync\" android:title=\"Sync\"\n"
        u"      android:summaryOn=\"On\" android:summaryOff=\"Off\" android:text=\"x\"/>\n"
        u"  <ListPreference android:key=\"@string/theme_key\" android:title=\"@string/theme\"\n"
        u"      android:summary=\"Theme\" android:dialogTitle=\"Pick\" android:dialogMessage=\"\"\n"
        u"      android:positiveButtonText=\"Yes\" android:negativeButtonText=\"No\"/>\n"
        u"</PreferenceScreen>";
    const std::vector<LiteralRecord> found =
        ExtractStringResources(preferences, LiteralSet::Preferences);
    // Attribute and id are paired so that one comparison also checks the order of the records and
    // which element they were taken from.
    std::vector<std::pair<LiteralAttribute, std::string>> seen;
    for (const LiteralRecord& record : found) {
        seen.emplace_back(record.attribute, Printable(record.elementId));
    }
    // Three records come from the switch and four from the list. Its title is a reference, its
    // dialogMessage is empty, and the switch's android:text does not belong to this set, so none
    // of these three appears.
    const std::vector<std::pair<LiteralAttribute, std::string>> expected = {
        {LiteralAttribute::Title, "sync"},         {LiteralAttribute::SummaryOn, "sync"},
        {LiteralAttribute::SummaryOff, "sync"},    {LiteralAttribute::Summary, ""},
        {LiteralAttribute::DialogTitle, ""},       {LiteralAttribute::PositiveButtonText, ""},
        {LiteralAttribute::NegativeButtonText, ""}};
    EXPECT_EQ(seen, expected);
    // The name comes back with the usual android prefix, whatever prefix a layout may have bound
    // to the namespace.
    EXPECT_EQ(Printable(AttributeName(LiteralAttribute::PositiveButtonText)),
              "android:positiveButtonText");

    // The activity also has an android:title, which must stay out: from the manifest this test
    // expects labels alone. The receiver's empty label, the provider's reference and the
    // "${appName}" placeholder stand on elements whose labels would count otherwise.
    const Text manifest =
        u"<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
        u"  <permission android:name=\"p\" android:label=\"Permission\"/>\n"
        u"  <application android:label=\"My App\">\n"
        u"    <activity android:name=\".Main\" android:label=\"Main\" android:title=\"t\">\n"
        u"      <intent-filter android:label=\"Open\"/>\n"
        u"    </activity>\n"
        u"    <activity-alias android:label=\"${appName}\"/>\n"
        u"    <service android:label=\"Player\"/><receiver android:label=\"\"/>\n"
        u"    <provider android:label=\"@string/files\"/>\n"
        u"  </application>\n"
        u"</manifest>";
    // Only the values matter here; the layout that Convert also rewrites is ignored.
    EXPECT_EQ(Convert(manifest, LiteralSet::Manifest).values,
              (std::vector<Text>{u"My App", u"Main", u"Player"}));
    // A layout's set knows none of these but the title (and the layout's own android:text).
    EXPECT_EQ(Convert(preferences, LiteralSet::Lint).values, (std::vector<Text>{u"Sync", u"x"}));
}

}  // namespace
}  // namespace tessaly
