// The layout scan and naming: what becomes a resource, what the rewritten layout looks like,
// and what the table holds after a conversion.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/Engine.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Expand;
using testing::IsUuidText;
using testing::Printable;

StringResourceTable NewTable(std::u16string_view lineEnding = u"\r\n") {
    StringResourceTable table;
    table.lineEnding = Text(lineEnding);
    return table;
}

std::vector<Text> ValuesInOrder(const StringResourceTable& table) {
    std::vector<Text> values;
    for (const Text& name : table.generatedNames) {
        const auto found = table.valuesByName.find(name);
        values.push_back(found == table.valuesByName.end() ? Text(u"<no value>") : found->second);
    }
    return values;
}

TEST(LayoutScan, WorkedExample) {
    const Text layout =
        u"<Button android:id=\"@+id/ok\" android:text=\"OK\"\r\n"
        u"    android:contentDescription=\"Confirm\" android:textSize=\"14sp\" />\r\n"
        u"<EditText android:hint=\"@string/hint_name\" />";
    StringResourceTable table = NewTable();
    ExtractStringResources(Text(kEmptyStringsDocument), u"btn_", table, layout, u"");

    ASSERT_EQ(table.generatedNames.size(), 2u);
    const Text& u1 = table.generatedNames[0];
    const Text& u2 = table.generatedNames[1];
    EXPECT_EQ(u1.substr(0, 4), u"btn_");
    EXPECT_TRUE(IsUuidText(u1.substr(4))) << Printable(u1);
    EXPECT_TRUE(IsUuidText(u2.substr(4))) << Printable(u2);
    EXPECT_EQ(table.rewrittenLayout, u"<Button android:id=\"@+id/ok\" android:text=\"@string/" +
                                         u1 + u"\"\r\n    android:contentDescription=\"@string/" +
                                         u2 +
                                         u"\" android:textSize=\"14sp\" />\r\n"
                                         u"<EditText android:hint=\"@string/hint_name\" />");
    EXPECT_EQ(table.valuesByName, (std::map<Text, Text>{{u1, u"OK"}, {u2, u"Confirm"}}));
    EXPECT_EQ(table.layoutOutput, table.rewrittenLayout);
    EXPECT_EQ(table.layoutSource, layout);
    EXPECT_EQ(table.stringsSource, kEmptyStringsDocument);
    EXPECT_EQ(table.stringsOutput,
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n\r\n"
              u"    <string name=\"" +
                  u1 +
                  u"\">OK</string>\r\n"
                  u"    <string name=\"" +
                  u2 +
                  u"\">Confirm</string>\r\n"
                  u"\r\n</resources>");
    EXPECT_EQ(table.initialStringsOutput, table.stringsOutput);
}

struct ScanCase {
    const char* what;
    std::u16string_view layout;
    std::u16string_view rewritten;  // "{N}" stands for "@string/" and the next generated name
    std::vector<Text> values;
};

class ScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanCases, RewritesAndRecords) {
    const ScanCase& c = GetParam();
    const Text prefix = u"str_";
    const Text suffix = u"_x";
    StringResourceTable table = NewTable();
    ExtractStringResources(u"<resources>\n</resources>", prefix, table, Text(c.layout), suffix);

    for (const Text& name : table.generatedNames) {
        ASSERT_EQ(name.size(), prefix.size() + 36 + suffix.size()) << Printable(name);
        EXPECT_EQ(name.substr(0, prefix.size()), prefix);
        EXPECT_TRUE(IsUuidText(name.substr(prefix.size(), 36))) << Printable(name);
        EXPECT_EQ(name.substr(prefix.size() + 36), suffix);
    }
    EXPECT_EQ(Printable(table.rewrittenLayout),
              Printable(Expand(c.rewritten, table.generatedNames)));
    EXPECT_EQ(ValuesInOrder(table), c.values);
    EXPECT_EQ(table.valuesByName.size(), table.generatedNames.size()) << "names repeat";
    EXPECT_EQ(table.layoutOutput, table.rewrittenLayout);
    EXPECT_EQ(table.layoutSource, c.layout);
    EXPECT_EQ(table.initialStringsOutput, table.stringsOutput);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LayoutScan, ScanCases, ::testing::Values(
    ScanCase{"empty layout", u"", u"", {}},
    ScanCase{"no attribute of the three is copied exactly",
             u"<LinearLayout android:orientation=\"vertical\">\r\n  <!-- c -->\r\n</LinearLayout>",
             u"<LinearLayout android:orientation=\"vertical\">\r\n  <!-- c -->\r\n</LinearLayout>", {}},
    ScanCase{"the three attributes", 
             u"<B android:text=\"a\" android:hint=\"b\" android:contentDescription=\"c\"/>",
             u"<B android:text=\"{N}\" android:hint=\"{N}\" android:contentDescription=\"{N}\"/>",
             {u"a", u"b", u"c"}},
    ScanCase{"empty value makes an entry", u"<T android:text=\"\"/>", u"<T android:text=\"{N}\"/>", {u""}},
    ScanCase{"spaces, line breaks and = in any mix before the quote",
             u"<T android:text \t\r\n= \n\"Hi\" android:hint=\r\n\"Ho\"/>",
             u"<T android:text \t\r\n= \n\"{N}\" android:hint=\r\n\"{N}\"/>", {u"Hi", u"Ho"}},
    ScanCase{"longer attribute names and other namespaces make no entries",
             u"<T android:textSize=\"1\" android:textColor=\"2\" android:hintTextColor=\"3\" "
             u"tools:text=\"4\" app:hint=\"5\" Android:Text=\"6\" android:contentDescriptions=\"7\"/>",
             u"<T android:textSize=\"1\" android:textColor=\"2\" android:hintTextColor=\"3\" "
             u"tools:text=\"4\" app:hint=\"5\" Android:Text=\"6\" android:contentDescriptions=\"7\"/>", {}},
    ScanCase{"equal texts make separate entries in text order",
             u"<T android:text=\"Same\" android:hint=\"Same\"/>",
             u"<T android:text=\"{N}\" android:hint=\"{N}\"/>", {u"Same", u"Same"}},
    ScanCase{"only a leading @ exempts a value",
             u"<T android:text=\"@string/x\" android:hint=\"?attr/x\" android:contentDescription=\"a@b\"/>",
             u"<T android:text=\"@string/x\" android:hint=\"{N}\" android:contentDescription=\"{N}\"/>",
             {u"?attr/x", u"a@b"}},
    ScanCase{"a single-quoted value leaves the flag raised for the next double-quoted value",
             u"<T android:text='Hi' android:layout_width=\"wrap_content\" a=\"b\"/>",
             u"<T android:text='Hi' android:layout_width=\"{N}\" a=\"b\"/>", {u"wrap_content"}},
    ScanCase{"a flag raised before an @ value is lowered by it",
             u"<T android:text='x' android:id=\"@+id/t\" a=\"b\"/>",
             u"<T android:text='x' android:id=\"@+id/t\" a=\"b\"/>", {}},
    ScanCase{"a name that ends the text is not recognised", u"<T android:text", u"<T android:text", {}},
    ScanCase{"a name followed directly by a quote is not recognised",
             u"<T android:text\"a\" b=\"c\"/>", u"<T android:text\"a\" b=\"c\"/>", {}},
    ScanCase{"nothing is required before the name",
             u"<T xandroid:text=\"a\"/>", u"<T xandroid:text=\"{N}\"/>", {u"a"}},
    ScanCase{"a name directly after a longer one",
             u"<T android:textandroid:text=\"a\"/>", u"<T android:textandroid:text=\"{N}\"/>", {u"a"}},
    ScanCase{"an unclosed value is copied and makes no entry",
             u"<T android:text=\"abc android:hint=", u"<T android:text=\"abc android:hint=", {}},
    ScanCase{"an unclosed value after a converted one",
             u"<T android:text=\"a\" android:hint=\"b", u"<T android:text=\"{N}\" android:hint=\"b", {u"a"}},
    ScanCase{"a name in a comment raises its flag",
             u"<!-- android:text --><V a=\"b\" c=\"d\"/>", u"<!-- android:text --><V a=\"{N}\" c=\"d\"/>", {u"b"}},
    ScanCase{"a name in element text raises its flag",
             u"<T>android:hint= see</T><V a=\"b\"/>", u"<T>android:hint= see</T><V a=\"{N}\"/>", {u"b"}},
    ScanCase{"a name inside a value that was not converted is scanned; its quote then opens a value",
             u"<T tools:x=\"android:text \" y=\"z\"/>", u"<T tools:x=\"android:text \"{N}\"z\"/>", {u" y="}},
    ScanCase{"the characters of a converted value are not scanned",
             u"<T android:text=\"android:hint \" x=\"y\"/>", u"<T android:text=\"{N}\" x=\"y\"/>",
             {u"android:hint "}},
    ScanCase{"the characters of an @ value are not scanned",
             u"<T android:text=\"@android:hint \" x=\"y\"/>", u"<T android:text=\"@android:hint \" x=\"y\"/>", {}},
    ScanCase{"several raised flags make one entry",
             u"<T android:text android:hint android:contentDescription=\"a\" b=\"c\"/>",
             u"<T android:text android:hint android:contentDescription=\"{N}\" b=\"c\"/>", {u"a"}},
    ScanCase{"a value may span lines and keep entities and single quotes",
             u"<T android:text=\"it's &amp;\r\nmore\"/>", u"<T android:text=\"{N}\"/>", {u"it's &amp;\r\nmore"}},
    ScanCase{"characters outside ASCII and lone surrogates are copied and kept",
             u"<T android:text=\"\u3042\xD800\" android:hint=\"\xDC00\"/>\xD83D",
             u"<T android:text=\"{N}\" android:hint=\"{N}\"/>\xD83D", {u"\u3042\xD800", u"\xDC00"}},
    ScanCase{"a quote before any name opens nothing",
             u"\"android:text=\"v\"", u"\"android:text=\"{N}\"", {u"v"}}));
// clang-format on

TEST(LayoutScan, MatchAttributeAt) {
    struct Case {
        std::u16string_view name, text;
        std::size_t pos;
        bool expected;
    };
    const Case cases[] = {
        {u"android:text", u"android:text=", 0, true},
        {u"android:text", u"android:text ", 0, true},
        {u"android:text", u"android:text\t", 0, true},
        {u"android:text", u"android:text\r", 0, true},
        {u"android:text", u"android:text\n", 0, true},
        {u"android:text", u"xandroid:text=", 1, true},
        {u"android:text", u"android:textSize=", 0, false},
        {u"android:text", u"android:text\"", 0, false},
        {u"android:text", u"android:text", 0, false},  // nothing follows the name
        {u"android:text", u"android:Text=", 0, false},
        {u"android:text", u"android:text=", 1, false},
        {u"android:text", u"android:text=", 13, false},
        {u"android:text", u"android:text=", 100, false},
        {u"android:hint", u"a android:hint =", 2, true},
        {u"android:contentDescription", u"android:contentDescription=", 0, true},
        {u"", u" ", 0, true},
        {u"", u"", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchAttributeAt(c.name, c.text, c.pos), c.expected)
            << Printable(c.name) << " in \"" << Printable(c.text) << "\" at " << c.pos;
    }
}

TEST(LayoutScan, NamesUsePrefixAndSuffixExactly) {
    StringResourceTable table = NewTable();
    const Text prefix = u" a\"<&\u3042";
    const Text suffix = u"- b ";
    ExtractStringResources(u"", prefix, table, u"<T android:text=\"x\"/>", suffix);
    ASSERT_EQ(table.generatedNames.size(), 1u);
    const Text& name = table.generatedNames[0];
    EXPECT_EQ(name.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(IsUuidText(name.substr(prefix.size(), 36)));
    EXPECT_EQ(name.substr(prefix.size() + 36), suffix);

    ExtractStringResources(u"", u"", table, u"<T android:text=\"x\"/>", u"");
    ASSERT_EQ(table.generatedNames.size(), 1u);
    EXPECT_TRUE(IsUuidText(table.generatedNames[0]))
        << "without prefix and suffix a name is the UUID";
}

TEST(LayoutScan, UuidTextsAreVersionFourAndNeverRepeat) {
    std::set<Text> seen;
    for (int i = 0; i < 20000; ++i) {
        const Text uuid = MakeUuidText();
        ASSERT_TRUE(IsUuidText(uuid)) << Printable(uuid);
        ASSERT_TRUE(seen.insert(uuid).second) << "repeated " << Printable(uuid);
    }
    // Names of a conversion come from the same source and repeat neither each other nor these.
    Text layout;
    for (int i = 0; i < 5000; ++i) {
        layout += u"<T android:text=\"v\"/>";
    }
    StringResourceTable table = NewTable();
    ExtractStringResources(u"", u"", table, layout, u"");
    ASSERT_EQ(table.generatedNames.size(), 5000u);
    for (const Text& name : table.generatedNames) {
        ASSERT_TRUE(IsUuidText(name)) << Printable(name);
        ASSERT_TRUE(seen.insert(name).second) << "repeated " << Printable(name);
    }
}

TEST(LayoutScan, EachConversionReplacesTheWholeTableButTheLineEnding) {
    StringResourceTable table = NewTable(u"\n");
    ExtractStringResources(
        u"<resources></resources>", u"p", table,
        u"<T android:text=\"a\" android:hint=\"b\" android:contentDescription=\"c\"/>", u"");
    ASSERT_EQ(table.generatedNames.size(), 3u);
    const std::vector<Text> first = table.generatedNames;

    const Text layout = u"<T android:text=\"a\"/>";
    ExtractStringResources(u"x", u"p", table, layout, u"");
    ASSERT_EQ(table.generatedNames.size(), 1u);
    EXPECT_EQ(table.valuesByName.size(), 1u);
    EXPECT_EQ(std::count(first.begin(), first.end(), table.generatedNames[0]), 0)
        << "a name came back";
    EXPECT_EQ(table.rewrittenLayout, Expand(u"<T android:text=\"{N}\"/>", table.generatedNames));
    EXPECT_EQ(table.layoutOutput, table.rewrittenLayout);
    EXPECT_EQ(table.layoutSource, layout);
    EXPECT_EQ(table.stringsSource, u"x");
    EXPECT_EQ(table.stringsOutput,
              u"    <string name=\"" + table.generatedNames[0] + u"\">a</string>\n");
    EXPECT_EQ(table.initialStringsOutput, table.stringsOutput);
    EXPECT_EQ(table.lineEnding, u"\n");

    // A layout without literals leaves no entries and an output equal to the layout.
    ExtractStringResources(u"</resources>", u"p", table, u"<T android:text=\"@string/a\"/>", u"");
    EXPECT_TRUE(table.generatedNames.empty());
    EXPECT_TRUE(table.valuesByName.empty());
    EXPECT_EQ(table.layoutOutput, u"<T android:text=\"@string/a\"/>");
    EXPECT_EQ(table.stringsOutput, u"\n</resources>");
}

TEST(LayoutScan, ConvertsTheTablesOwnTextsAgain) {
    StringResourceTable table = NewTable();
    ExtractStringResources(Text(kEmptyStringsDocument), u"p_", table, u"<T android:text=\"a\"/>",
                           u"_s");
    const Text firstName = table.generatedNames.at(0);
    ExtractStringResources(table.stringsSource, table.generatedNames[0], table, table.layoutSource,
                           table.valuesByName.begin()->second);
    ASSERT_EQ(table.generatedNames.size(), 1u);
    EXPECT_EQ(table.layoutSource, u"<T android:text=\"a\"/>");
    EXPECT_EQ(table.stringsSource, kEmptyStringsDocument);
    EXPECT_EQ(table.generatedNames[0].substr(0, firstName.size()), firstName) << "prefix";
    EXPECT_EQ(table.generatedNames[0].back(), u'a') << "suffix";
    EXPECT_EQ(table.valuesByName.begin()->second, u"a");
}

// The scanner against the character-by-character rules on random layouts built from the
// pieces that matter to it.
TEST(LayoutScan, AgreesWithTheStepByStepRules) {
    const std::u16string_view pieces[] = {u"android:text",
                                          u"android:hint",
                                          u"android:contentDescription",
                                          u"android:textSize",
                                          u"android:",
                                          u"=",
                                          u"\"",
                                          u"\"",
                                          u"\"",
                                          u"'",
                                          u" ",
                                          u"\r\n",
                                          u"\t",
                                          u"@",
                                          u"@string/a",
                                          u"x",
                                          u"<T ",
                                          u"/>",
                                          u":",
                                          u":t",
                                          u"\xD800",
                                          u"\u3042",
                                          u"text",
                                          u"android"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        Text layout;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            layout += pieces[random() % std::size(pieces)];
        }
        StringResourceTable table = NewTable();
        ExtractStringResources(u"", u"", table, layout, u"");
        std::size_t next = 0;
        const reference::ScanResult expected = reference::Scan(layout, [&] {
            return next < table.generatedNames.size() ? table.generatedNames[next++] : Text(u"?");
        });
        ASSERT_EQ(Printable(table.rewrittenLayout), Printable(expected.rewritten))
            << "layout: " << Printable(layout);
        ASSERT_EQ(table.generatedNames, expected.names) << Printable(layout);
        ASSERT_EQ(ValuesInOrder(table), expected.values) << Printable(layout);
    }
}

}  // namespace
}  // namespace tessaly
