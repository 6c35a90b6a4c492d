// Name application: the layout output made from the rewritten layout and the entries' names.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/EntryList.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Expand;
using testing::Printable;

// A converted table of n literals: text, hint and description values in turn.
StringResourceTable Converted(int n, const Text& prefix = u"btn_") {
    // Builds one element per literal, each on its own CRLF line. The attribute cycles through the
    // three and the value ends in a letter from a to z, so i = 4 gives android:hint with "value
    // e", and the value texts repeat after 26 elements.
    Text layout;
    const std::u16string_view attributes[] = {u"android:text", u"android:hint",
                                              u"android:contentDescription"};
    for (int i = 0; i < n; ++i) {
        layout += u"<V ";
        layout += attributes[i % 3];
        layout += u"=\"value " + Text(1, static_cast<char16_t>(u'a' + i % 26)) + u"\"/>\r\n";
    }
    StringResourceTable table;
    // Set to the same ending that the layout's lines carry, before the extraction gets the table.
    table.lineEnding = u"\r\n";
    ExtractStringResources(Text(kEmptyStringsDocument), prefix, table, layout, u"");
    return table;
}

// Renames only the first entries. A list shorter than the table leaves the remaining entries with
// the names MakeResourceEntryList gave them, and surplus names are dropped.
ResourceEntryList Named(const StringResourceTable& table, const std::vector<Text>& names) {
    ResourceEntryList entries = MakeResourceEntryList(table);
    for (std::size_t i = 0; i < names.size() && i < entries.size(); ++i) {
        entries[i].name = names[i];
    }
    return entries;
}

// The second entry keeps its generated name, so only the first reference changes. The entries'
// texts, OK and Confirm, must not turn up in the output, which takes names alone.
TEST(NameApplication, WorkedExample) {
    StringResourceTable table;
    table.rewrittenLayout = u"<B android:text=\"@string/btn_U1\" android:hint=\"@string/btn_U2\"/>";
    table.generatedNames = {u"btn_U1", u"btn_U2"};
    ApplyResourceNames(table, {{u"ok_label", u"OK"}, {u"btn_U2", u"Confirm"}});
    EXPECT_EQ(table.layoutOutput,
              u"<B android:text=\"@string/ok_label\" android:hint=\"@string/btn_U2\"/>");

    // The same with real generated names.
    StringResourceTable converted = Converted(2);
    // Read from the table, since the test does not fix what a generated name looks like. Passing
    // it back as the second name must leave that reference as it was.
    const Text u2 = converted.generatedNames[1];
    ApplyResourceNames(converted, Named(converted, {u"ok_label", u2}));
    EXPECT_EQ(
        converted.layoutOutput,
        Expand(u"<V android:text=\"{N}\"/>\r\n<V android:hint=\"{N}\"/>\r\n", {u"ok_label", u2}));
}

TEST(NameApplication, RenamingCases) {
    struct Case {
        const char* what;
        std::vector<Text> names;          // new names of the first entries; "=i" keeps entry i's
        std::u16string_view expected;     // "{N}" stands for "@string/" and the next of these:
        std::vector<Text> expectedNames;  // names as they appear in the output, "=i" as above
    };
    // Same attributes, order and line endings as Converted(3) produces, so a case only has to say
    // which name lands in each of the three places.
    const std::u16string_view layout =
        u"<V android:text=\"{N}\"/>\r\n<V android:hint=\"{N}\"/>\r\n"
        u"<V android:contentDescription=\"{N}\"/>\r\n";
    // Each rename replaces the first occurrence of its generated name in the text as the earlier
    // renames left it. In the chain case the first value becomes =1=2, then p=2, then pq; the
    // second and third references keep =1 and =2 because their renames were used up in the first
    // value. A name brought back after its own turn, as =0 is by the second entry, stays.
    const Case cases[] = {
        {"generated names give the rewritten layout", {}, layout, {u"=0", u"=1", u"=2"}},
        {"an empty name leaves @string/ before the quote", {u""}, layout, {u"", u"=1", u"=2"}},
        {"two entries may get the same name",
         {u"same", u"same"},
         layout,
         {u"same", u"same", u"=2"}},
        {"names are put in as they come",
         {u"a\"b c", u"<x>", u"\xD800"},
         layout,
         {u"a\"b c", u"<x>", u"\xD800"}},
        {"an earlier name holding a later generated name takes that later rename",
         {u"x=1", u"y"},
         layout,
         {u"xy", u"=1", u"=2"}},
        {"chains follow the first occurrence each time",
         {u"=1=2", u"p", u"q"},
         layout,
         {u"pq", u"=1", u"=2"}},
        {"a later name may reintroduce an earlier generated name",
         {u"a", u"=0", u"b"},
         layout,
         {u"a", u"=0", u"b"}},
        {"a name holding its own generated name", {u"x=0x"}, layout, {u"x=0x", u"=1", u"=2"}},
        {"an earlier name holding a later one twice",
         {u"=2-=2", u"b", u"c"},
         layout,
         {u"c-=2", u"b", u"=2"}},
    };
    for (const Case& c : cases) {
        StringResourceTable table = Converted(3);
        // The "=i" marks must be resolved against the names of this very table, because each case
        // converts afresh.
        const std::vector<Text>& generated = table.generatedNames;
        // Turns "=0", "=1" and "=2" into the table's generated names and copies everything else,
        // so "x=1" becomes x followed by the second generated name. An equals sign before any
        // other character, or at the end, stands for itself.
        const auto resolve = [&](const Text& name) {
            Text out;
            for (std::size_t i = 0; i < name.size(); ++i) {
                // The length test comes first so that name[i + 1] stays within the text, and the
                // upper limit 2 keeps the index within the three names of the table.
                if (name[i] == u'=' && i + 1 < name.size() && name[i + 1] >= u'0' &&
                    name[i + 1] <= u'2') {
                    out += generated[name[i + 1] - u'0'];
                    // Skips the digit, which would otherwise be copied after the name.
                    ++i;
                } else {
                    out += name[i];
                }
            }
            return out;
        };
        std::vector<Text> names, expectedNames;
        for (const Text& name : c.names) {
            names.push_back(resolve(name));
        }
        for (const Text& name : c.expectedNames) {
            expectedNames.push_back(resolve(name));
        }
        const ResourceEntryList entries = Named(table, names);
        ApplyResourceNames(table, entries);
        // Compared through Printable because one case puts a lone surrogate into the output, which
        // a failure message could not show as ordinary text.
        EXPECT_EQ(Printable(table.layoutOutput), Printable(Expand(c.expected, expectedNames)))
            << c.what;
        // Checks the same output against the reference engine too, so a wrong expectation in the
        // case list shows up as a disagreement between the two checks.
        EXPECT_EQ(table.layoutOutput,
                  reference::ApplyNames(table.rewrittenLayout, table.generatedNames, entries))
            << c.what;
    }
}

// Renaming reads rewrittenLayout and leaves it alone. Were it to work on the previous output, the
// generated names would already be gone after the first call, and the third call could not bring
// them back.
TEST(NameApplication, StartsAgainFromTheRewrittenLayoutEachTime) {
    StringResourceTable table = Converted(4);
    const Text rewritten = table.rewrittenLayout;
    const ResourceEntryList edited = Named(table, {u"a", u"b", u"c", u"d"});
    ApplyResourceNames(table, edited);
    const Text once = table.layoutOutput;
    ApplyResourceNames(table, edited);
    EXPECT_EQ(table.layoutOutput, once);
    // A fresh entry list carries the generated names, so each rename puts back what it found and
    // the output equals the rewritten layout.
    ApplyResourceNames(table, MakeResourceEntryList(table));
    EXPECT_EQ(table.layoutOutput, rewritten);
    EXPECT_EQ(table.rewrittenLayout, rewritten);
}

// The generated names decide how many renames there are. With none, a list of any length is
// accepted, even an empty one, and the output is the rewritten layout as it stands.
TEST(NameApplication, WithoutGeneratedNamesTheListDoesNotMatter) {
    StringResourceTable table;
    table.rewrittenLayout = u"<V android:text=\"@string/a\"/>";
    ApplyResourceNames(table, {{u"x", u"y"}, {u"z", u""}});
    EXPECT_EQ(table.layoutOutput, table.rewrittenLayout);
    ApplyResourceNames(table, {});
    EXPECT_EQ(table.layoutOutput, table.rewrittenLayout);
}

TEST(NameApplication, RefusesAShortListAndChangesNothing) {
    StringResourceTable table = Converted(3);
    // A marker that no renaming would produce, so that the check after the two refusals can tell
    // whether a refused call touched the output.
    table.layoutOutput = u"before";
    const ResourceEntryList entries = Named(table, {u"a", u"b"});
    // Two entries for three generated names, then none at all: a list shorter than the names is
    // refused as a whole, not applied as far as it reaches.
    EXPECT_THROW(ApplyResourceNames(table, {entries[0], entries[1]}), std::invalid_argument);
    EXPECT_THROW(ApplyResourceNames(table, {}), std::invalid_argument);
    EXPECT_EQ(table.layoutOutput, u"before");

    // Entries beyond the names are ignored.
    ResourceEntryList longer = entries;
    // The fourth entry has no generated name to pair with. The third still has its generated name,
    // so the last reference does not change.
    longer.push_back({table.generatedNames[0], u"ignored"});
    ApplyResourceNames(table, longer);
    EXPECT_EQ(table.layoutOutput,
              Expand(u"<V android:text=\"{N}\"/>\r\n<V android:hint=\"{N}\"/>\r\n"
                     u"<V android:contentDescription=\"{N}\"/>\r\n",
                     {u"a", u"b", table.generatedNames[2]}));
}

// Tables not made by a conversion: names of different lengths, names that overlap or repeat,
// names missing from the text, empty names, names with quotes.
TEST(NameApplication, HandMadeTables) {
    struct Case {
        const char* what;
        std::u16string_view rewritten;
        std::vector<Text> generated;
        std::vector<Text> names;
        std::u16string_view expected;
    };
    // Worked through for the stretch case: "aZbZ" becomes "cbZ" after aZ, then "cZ" after bZ, and
    // so the last rename finds cZ there first and gives "Q", leaving the original "cZ" alone. With
    // the overlapping names, replacing ab in abc leaves xc, where bc no longer occurs, so its
    // rename does nothing.
    const Case cases[] = {
        {"a name repeated in the text: the first one each time",
         u"aa aa aa",
         {u"aa", u"aa"},
         {u"b", u"c"},
         u"b c aa"},
        {"a repeated name renamed to itself first",
         u"\"X\" \"X\"",
         {u"X", u"X"},
         {u"X", u"Y"},
         u"\"Y\" \"X\""},
        {"overlapping names", u"abc", {u"ab", u"bc"}, {u"x", u"y"}, u"xc"},
        {"a name not in the text", u"abc", {u"zz", u"b"}, {u"q", u"B"}, u"aBc"},
        {"an empty old name puts the new one in front", u"abc", {u""}, {u">"}, u">abc"},
        {"names of different lengths", u"a-bb-a", {u"bb", u"a"}, {u"a", u"c"}, u"c-a-a"},
        {"names with quotes", u"\"a\"b\"", {u"\"b", u"a"}, {u"c", u"d"}, u"\"dc\""},
        {"a new name that forms a later old name with the text after it",
         u"\"xZZ\" \"AZ\"",
         {u"xZ", u"AZ"},
         {u"A", u"Q"},
         u"\"Q\" \"AZ\""},
        {"a new name that forms a later old name with the text before it",
         u"\"AxB\" \"AB\"",
         {u"xB", u"AB"},
         {u"B", u"Z"},
         u"\"Z\" \"AB\""},
        {"a later old name also stands before the earlier one",
         u"\"BZ\" \"AZ\" \"BZ\"",
         {u"AZ", u"BZ"},
         {u"x", u"y"},
         u"\"y\" \"x\" \"BZ\""},
        {"an old name formed across two new names in one stretch",
         u"\"aZbZ\" \"cZ\"",
         {u"aZ", u"bZ", u"cZ"},
         {u"c", u"Z", u"Q"},
         u"\"Q\" \"cZ\""},
        {"two old names in one stretch between quotes",
         u"\"aXcX\"",
         {u"aX", u"cX"},
         {u"c", u"y"},
         u"\"cy\""},
        {"a repeated old name, each at its own place in order",
         u"\"aZ\" \"bZ\" \"aZ\"",
         {u"aZ", u"bZ", u"aZ"},
         {u"x", u"y", u"w"},
         u"\"x\" \"y\" \"w\""},
        {"a repeated old name that an earlier new name holds again",
         u"\"aZ\" \"aZ\"",
         {u"aZ", u"aZ"},
         {u"qaZ", u"n"},
         u"\"qn\" \"aZ\""},
    };
    for (const Case& c : cases) {
        StringResourceTable table;
        table.rewrittenLayout = Text(c.rewritten);
        table.generatedNames = c.generated;
        ResourceEntryList entries;
        for (const Text& name : c.names) {
            // Only the name matters to the output, so the entry's text stays empty.
            entries.push_back({name, u""});
        }
        ApplyResourceNames(table, entries);
        EXPECT_EQ(Printable(table.layoutOutput), Printable(c.expected)) << c.what;
        EXPECT_EQ(table.layoutOutput, reference::ApplyNames(c.rewritten, c.generated, entries))
            << c.what;
    }
}

// Random renamings of converted layouts, with new names made from generated names, quotes and
// text, against the step-by-step rule.
TEST(NameApplication, AgreesWithTheStepByStepRuleAfterConversions) {
    // A fixed seed and plain remainders, not library distributions, give the same choices on every
    // run, so the round number in a failure points to the same choices again.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        // From 1 to 12 literals. At least one is needed because the name parts below take a
        // remainder by generated.size().
        const int count = 1 + static_cast<int>(random() % 12);
        StringResourceTable table = Converted(count, round % 2 == 0 ? u"" : u"s_");
        const std::vector<Text>& generated = table.generatedNames;
        ResourceEntryList entries = MakeResourceEntryList(table);
        for (ResourceEntry& entry : entries) {
            Text name;
            // Up to three parts; with none the new name is empty, which is a valid rename.
            const int parts = static_cast<int>(random() % 4);
            for (int p = 0; p < parts; ++p) {
                switch (random() % 6) {
                    case 0:
                        // May be this entry's own generated name, an earlier one or a later one. A
                        // later one draws that later rename into this value.
                        name += generated[random() % generated.size()];
                        break;
                    case 1:
                        name += u"\"";
                        break;
                    case 2:
                        name += u"@string/";
                        break;
                    case 3:
                        // A leading piece that may look like a generated name without being one;
                        // substr stops at the end if the name is shorter than 20 characters.
                        name += generated[random() % generated.size()].substr(0, 20);
                        break;
                    default:
                        name += u'n';
                        name += static_cast<char16_t>(u'0' + random() % 10);
                }
            }
            // About a third of the entries keep their generated names, so renamed and unchanged
            // references are mixed in one layout.
            if (random() % 3 != 0) {
                entry.name = name;
            }
        }
        ApplyResourceNames(table, entries);
        ASSERT_EQ(table.layoutOutput,
                  reference::ApplyNames(table.rewrittenLayout, table.generatedNames, entries))
            << "round " << round;
    }
}

// Random tables whose layouts are made of their own old names, pieces of them, quotes and a few
// other characters, so that names repeat, overlap, stand out of order and run into each other.
TEST(NameApplication, AgreesWithTheStepByStepRuleOnArbitraryTables) {
    std::mt19937 random(11);
    // Few characters make chance matches frequent. Z is left out, so it comes only from the names
    // given a shared last character below.
    const std::u16string_view alphabet = u"ab\"-";
    const auto randomText = [&](std::size_t maxLength) {
        Text text;
        // Any length from 0 to maxLength, so the text may be empty.
        const std::size_t length = random() % (maxLength + 1);
        for (std::size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        StringResourceTable table;
        // From 0 to 5 names; 0 covers the table without renames.
        const std::size_t count = random() % 6;
        const bool sameShape = random() % 4 != 0;  // one length and a shared character, mostly
        const std::size_t length = 1 + random() % 3;
        for (std::size_t i = 0; i < count; ++i) {
            Text name = sameShape ? randomText(length) : randomText(3);
            // Pads to the common length and overwrites the last character: with length 3, "b"
            // becomes "baa" and then "baZ". With length 1 every name is "Z", which gives tables of
            // nothing but repeats. The other tables mix lengths from 0 to 3, empty old names
            // included.
            if (sameShape) {
                name.resize(length, u'a');
                name[length - 1] = u'Z';
            }
            table.generatedNames.push_back(name);
        }
        const std::size_t pieces = random() % 10;
        for (std::size_t p = 0; p < pieces; ++p) {
            // The count is tested first because a remainder by zero is undefined.
            if (count > 0 && random() % 2 == 0) {
                table.rewrittenLayout += table.generatedNames[random() % count];
            } else {
                table.rewrittenLayout += randomText(3);
            }
        }
        ResourceEntryList entries;
        for (std::size_t i = 0; i < count; ++i) {
            Text name = randomText(2);
            // Puts an old name behind the new text, so a later rename may find its name here
            // before the place it had in the layout.
            if (random() % 3 == 0) {
                name += table.generatedNames[random() % count];
            }
            // Overrides whatever was built with the entry's own old name, a rename that changes
            // nothing but must still be taken in its turn.
            if (random() % 5 == 0) {
                name = table.generatedNames[i];
            }
            entries.push_back({name, u""});
        }
        ApplyResourceNames(table, entries);
        ASSERT_EQ(
            Printable(table.layoutOutput),
            Printable(reference::ApplyNames(table.rewrittenLayout, table.generatedNames, entries)))
            << "round " << round << " layout " << Printable(table.rewrittenLayout);
    }
}

// A large conversion where renamed entries reach into each other, which the fast path cannot
// take: the result must still be exact.
TEST(NameApplication, LargeTableWithCrossReferences) {
    StringResourceTable table = Converted(3000, u"res_");
    ResourceEntryList entries = MakeResourceEntryList(table);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only 26 different short names for the whole table, so many entries share one.
        entries[i].name = u"n" + Text(1, static_cast<char16_t>(u'a' + i % 26));
        // Entry 0 becomes "na" plus the generated name of entry 150. When entry 150 is renamed to
        // "nu", the first occurrence is in value 0, which ends as "nanu", while value 150 keeps
        // its generated name. The bound keeps i + 150 inside the table.
        if (i % 100 == 0 && i + 150 < entries.size()) {
            entries[i].name += table.generatedNames[i + 150];  // the later rename lands here
        }
    }
    ApplyResourceNames(table, entries);
    EXPECT_EQ(table.layoutOutput,
              reference::ApplyNames(table.rewrittenLayout, table.generatedNames, entries));
}

}  // namespace
}  // namespace tessaly
