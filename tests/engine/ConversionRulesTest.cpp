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
    // A repeat counts only when name and text both match: the second a/Don't is dropped, while b
    // keeps both Hi and Ho, in row order.
    const ResourceEntryList rows = {{u"a", u"Don't"}, {u"b", u"Hi"}, {u"a", u"Don't"},
                                    {u"c", u"Same"},  {u"b", u"Ho"}, {u"d", u"@x"}};
    // Existing contents are stored escaped. c already holds the same text, so its row is skipped;
    // d holds "other", so its row is still written, as \@x.
    const ExistingStrings existing = {{u"c", u"Same"}, {u"d", u"other"}};
    const ResourceEntryList out = EntriesToWrite(rows, existing);
    const ResourceEntryList expected = {
        {u"a", u"Don\\'t"}, {u"b", u"Hi"}, {u"b", u"Ho"}, {u"d", u"\\@x"}};
    // Stops the test on a length mismatch, so the loop never indexes past either list.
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
    // "kept" raises no problem because It's is compared in its escaped form, It\'s, which the file
    // already holds.
    const ExistingStrings existing = {{u"taken", u"old"}, {u"kept", u"It\\'s"}, {u"1st", u"q"}};
    // One bit mask per row, in row order. Both "twice" rows are flagged, not just the later one,
    // and "1st" combines two bits: it starts with a digit and its z differs from the existing q.
    const std::vector<unsigned> expected = {0,
                                            kNameInvalid,
                                            kNameForTwoTexts,
                                            kNameForTwoTexts,
                                            kNameDefinedWithOtherText,
                                            0,
                                            kNameInvalid | kNameDefinedWithOtherText};
    EXPECT_EQ(FindNameProblems(rows, existing), expected);
}

}  // namespace
}  // namespace tessaly
