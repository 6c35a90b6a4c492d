// The rules between literals and entries: what is written, what is marked, which literals lint's
// suppression covers, and where a literal stands.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ConversionRules.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

TEST(EntriesToWrite, WritesEachNameAndEscapedValueOnceAndSkipsWhatExists) {
    const ResourceEntryList rows = {{u"a", u"Don't"}, {u"b", u"Hi"}, {u"a", u"Don't"},
                                    {u"c", u"Same"},  {u"b", u"Ho"}, {u"d", u"@x"}};
    const ExistingStrings existing = {{u"c", u"Same"}, {u"d", u"other"}};
    const ResourceEntryList out = EntriesToWrite(rows, existing);
    const ResourceEntryList expected = {
        {u"a", u"Don\\'t"}, {u"b", u"Hi"}, {u"b", u"Ho"}, {u"d", u"\\@x"}};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(Printable(out[i].name), Printable(expected[i].name)) << i;
        EXPECT_EQ(Printable(out[i].value), Printable(expected[i].value)) << i;
    }
}

TEST(FindNameProblems, FlagsEachRuleOnItsOwnAndTogether) {
    const ResourceEntryList rows = {{u"ok", u"x"},    {u"class", u"y"},   {u"twice", u"a"},
                                    {u"twice", u"b"}, {u"taken", u"new"}, {u"kept", u"It's"},
                                    {u"1st", u"z"}};
    const ExistingStrings existing = {{u"taken", u"old"}, {u"kept", u"It\\'s"}, {u"1st", u"q"}};
    const std::vector<unsigned> expected = {0,
                                            kNameInvalid,
                                            kNameForTwoTexts,
                                            kNameForTwoTexts,
                                            kNameDefinedWithOtherText,
                                            0,
                                            kNameInvalid | kNameDefinedWithOtherText};
    EXPECT_EQ(FindNameProblems(rows, existing), expected);
}

struct IgnoreCase {
    const char* what;
    Text layout;
    std::vector<bool> ignored;  // one per literal, in order
};

TEST(FindIgnoredLiterals, FollowsLintsSuppressionOverElementsAndTheirChildren) {
    const IgnoreCase cases[] = {
        {"no suppression", u"<A android:text=\"a\"><B android:text=\"b\"/></A>", {false, false}},
        {"on the element, before or after the literal",
         u"<A android:text=\"a\" tools:ignore=\"HardcodedText\"/>"
         u"<B tools:ignore='HardcodedText' android:text=\"b\"/><C android:text=\"c\"/>",
         {true, true, false}},
        {"inherited by children, not by siblings",
         u"<L tools:ignore=\"ContentDescription, hardcodedtext\">\r\n"
         u"  <A android:text=\"a\"/><M><B android:hint=\"b\"/></M>\r\n</L><C android:text=\"c\"/>",
         {true, true, false}},
        {"all", u"<L tools:ignore=\"all\"><A android:text=\"a\"/></L>", {true}},
        {"other checks only",
         u"<L tools:ignore=\"ContentDescription,HardcodedTextX\"><A android:text=\"a\"/></L>",
         {false}},
        {"a quoted lookalike is no attribute",
         u"<A android:text=\"a\" android:tag=\" tools:ignore='all'\"/>",
         {false}},
        {"comments and CDATA hold no tags",
         u"<L><!-- <X tools:ignore=\"all\"> --><![CDATA[<Y tools:ignore=\"all\">]]>"
         u"<A android:text=\"a\"/></L>",
         {false}},
        {"a literal in a comment belongs to the element around it",
         u"<L tools:ignore=\"all\"><!-- android:text=\"a\" --></L><!-- android:text=\"b\" -->",
         {true, false}},
        {"a tag cut off at the end", u"<L tools:ignore=\"all\"><A android:text=\"a\"", {true}},
    };
    for (const IgnoreCase& c : cases) {
        EXPECT_EQ(FindIgnoredLiterals(c.layout, FindLiterals(c.layout)), c.ignored) << c.what;
    }
}

TEST(FindLiterals, GivesTheValuesTheConversionTurnsIntoResources) {
    const Text layout =
        u"<A android:text=\"a\" android:hint=\"@string/x\"/>"
        u"<B android:contentDescription=\"\" android:text = \"long value\"/>";
    std::vector<Text> values;
    for (const LiteralSpan& span : FindLiterals(layout)) {
        values.push_back(layout.substr(span.begin, span.end - span.begin));
    }
    EXPECT_EQ(values, (std::vector<Text>{u"a", u"", u"long value"}));
}

TEST(LineColumnAt, CountsLinesAtLineFeedsAndColumnsInCharacters) {
    const Text text = u"ab\r\nc\U0001F600d\re\nf";
    const struct {
        std::size_t offset, line, column;
    } cases[] = {{0, 1, 1}, {2, 1, 3}, {4, 2, 1}, {5, 2, 2}, {7, 2, 3}, {9, 2, 5}, {11, 3, 1}};
    for (const auto& c : cases) {
        const LineColumn place = LineColumnAt(text, c.offset);
        EXPECT_EQ(place.line, c.line) << c.offset;
        EXPECT_EQ(place.column, c.column) << c.offset;
    }
}

}  // namespace
}  // namespace tessaly
