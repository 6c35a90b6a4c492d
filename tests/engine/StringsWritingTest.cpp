// strings.xml writing: where the new entry lines go and what they look like.
#include <gtest/gtest.h>

#include "engine/AndroidRules.h"
#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

// Checks the exact text MergeStringResources returns for a strings.xml document and a list of new
// entries, and which texts IsRejectedNonPositionalFormat turns down. Expected documents are
// written out whole, so a changed space, line break or attribute fails the test. The two subjects
// meet in the last row of Cases, where a rejected text comes out with formatted="false" on its
// entry line. Apart from the first two tests, documents are compared through Printable, which
// makes line breaks and non-ASCII characters readable in a failure message.
TEST(StringsWriting, EmptyDocument) {
    // The empty document ends right after </resources>, with no line break, and WorkedExample
    // expects the merged text to end the same way.
    EXPECT_EQ(kEmptyStringsDocument,
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n</resources>");
    // The XML declaration is 38 characters long (indexes 0 to 37), so the first CRLF has to start
    // at index 38.
    EXPECT_EQ(kEmptyStringsDocument.find(u"\r\n"), 38u);
}

TEST(StringsWriting, WorkedExample) {
    // This document has no entry whose indentation could be copied, so both lines get four spaces.
    // They go in just before </resources>, in list order, and each ends in CRLF.
    EXPECT_EQ(MergeStringResources(kEmptyStringsDocument,
                                   {{u"btn_U1", u"OK"}, {u"btn_U2", u"Confirm"}}),
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              u"<resources>\r\n"
              u"    <string name=\"btn_U1\">OK</string>\r\n"
              u"    <string name=\"btn_U2\">Confirm</string>\r\n"
              u"</resources>");
}

// Two conversions into one strings file, each merging into what the last one saved: the file
// grows by its entry lines alone, no empty line between or after them.
TEST(StringsWriting, MergedTwiceStaysTidy) {
    // The input uses bare LF while the added line ends in CRLF, so the text for the second merge
    // has mixed line ends. Existing line ends are kept, not converted.
    const Text once = MergeStringResources(
        u"<resources>\n    <string name=\"a\">A</string>\n</resources>\n", {{u"b", u"B"}});
    // The second merge has to find </resources> at the start of a line again, directly after the
    // CRLF that the first merge wrote. An extra break before the entry would show here as an empty
    // line between b and c. The LF after the closing tag stays.
    EXPECT_EQ(Printable(MergeStringResources(once, {{u"c", u"C"}})),
              Printable(u"<resources>\n    <string name=\"a\">A</string>\n"
                        u"    <string name=\"b\">B</string>\r\n"
                        u"    <string name=\"c\">C</string>\r\n</resources>\n"));
}

TEST(StringsWriting, Cases) {
    // One row of the table: a document, the entries to merge into it and the whole text expected
    // back. The text views own nothing, so they must point at literals or constants that outlive
    // the loop.
    struct Case {
        // Printed when the row fails, as the rows have no other name.
        const char* what;
        std::u16string_view strings;
        // Name and value pairs. Their order is the order of the lines written.
        ResourceEntryList entries;
        std::u16string_view expected;
    };
    // Rows vary where the end tag stands, which indentation is copied and what the entries hold.
    // When the tag starts its line, perhaps after white space, the entries go in before that white
    // space. When text precedes it on the line, or there is no tag, a CRLF comes first.
    // Indentation follows the first entry that starts a line: in the two-space row the new line
    // gets two spaces although a comment nearer the tag has four.
    const Case cases[] = {
        {"after the last entry line of a file, no empty line",
         u"<resources>\n    <string name=\"a\">A</string>\n</resources>\n<!-- end -->",
         {{u"n", u"v"}},
         u"<resources>\n    <string name=\"a\">A</string>\n    <string name=\"n\">v</string>\r\n"
         u"</resources>\n<!-- end -->"},
        {"an empty line before the tag stays where it is",
         u"<resources>\n    <string name=\"a\">A</string>\n\n</resources>", {{u"n", u"v"}},
         u"<resources>\n    <string name=\"a\">A</string>\n\n    <string name=\"n\">v</string>\r\n"
         u"</resources>"},
        {"the file's own indentation: two spaces",
         u"<resources>\n  <string name=\"a\">A</string>\n    <!-- x -->\n</resources>",
         {{u"n", u"v"}},
         u"<resources>\n  <string name=\"a\">A</string>\n    <!-- x -->\n"
         u"  <string name=\"n\">v</string>\r\n</resources>"},
        {"the file's own indentation: a tab, from its first entry, not an array's item",
         u"<?xml version=\"1.0\"?>\n<resources>\n\t<string-array name=\"a\">\n\t\t<item>x</item>\n"
         u"\t</string-array>\n</resources>",
         {{u"n", u"v"}},
         u"<?xml version=\"1.0\"?>\n<resources>\n\t<string-array name=\"a\">\n\t\t<item>x</item>\n"
         u"\t</string-array>\n\t<string name=\"n\">v</string>\r\n</resources>"},
        {"an entry on the <resources> line sets no indentation: four spaces",
         u"<resources><string name=\"a\">A</string>\n</resources>", {{u"n", u"v"}},
         u"<resources><string name=\"a\">A</string>\n    <string name=\"n\">v</string>\r\n"
         u"</resources>"},
        {"a tag in a comment is only text",
         u"<resources>\n<!-- </resources> -->\n</resources>", {{u"n", u"v"}},
         u"<resources>\n<!-- </resources> -->\n    <string name=\"n\">v</string>\r\n</resources>"},
        {"a tag in other letter case is no tag: after the whole text",
         u"<resources></RESOURCES>", {{u"n", u"v"}},
         u"<resources></RESOURCES>\r\n    <string name=\"n\">v</string>\r\n"},
        {"list order, not sorted; names and values as they are",
         u"</resources>", {{u"b", u"2"}, {u"a", u""}, {u"", u"&amp;\\'"}},
         u"    <string name=\"b\">2</string>\r\n    <string name=\"a\"></string>\r\n"
         u"    <string name=\"\">&amp;\\'</string>\r\n</resources>"},
        {"an indented tag keeps its indentation",
         u"<resources>\r\n  </resources>", {{u"n", u"v"}},
         u"<resources>\r\n    <string name=\"n\">v</string>\r\n  </resources>"},
        {"a tag after other text gets a line of its own",
         u"<resources><string name=\"a\">A</string></resources>", {{u"n", u"v"}},
         u"<resources><string name=\"a\">A</string>\r\n    <string name=\"n\">v</string>\r\n"
         u"</resources>"},
        {"white space before the tag's '>' is the same end tag; another name is not",
         u"<resources>\n</resourcesX>\n</resources \r\n>\n", {{u"n", u"v"}},
         u"<resources>\n</resourcesX>\n    <string name=\"n\">v</string>\r\n</resources \r\n>\n"},
        {"a new strings file: the entries right after <resources>, no empty line",
         kNewStringsDocument, {{u"n", u"v"}},
         u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n"
         u"    <string name=\"n\">v</string>\r\n</resources>\r\n"},
        {"no entries: the text itself, an empty line included",
         u"<resources>\n\n</resources>", {}, u"<resources>\n\n</resources>"},
        {"no entries and no tag: the text itself", u"<resources>", {}, u"<resources>"},
        {"no tag: after the text, nothing lost",
         u"<resources>", {{u"n", u"v"}},
         u"<resources>\r\n    <string name=\"n\">v</string>\r\n"},
        {"several non-positional conversions are marked as no format",
         u"</resources>", {{u"a", u"%s and %d"}, {u"b", u"设置70%的宽度，10%的高度"},
                           {u"c", u"%1$s of %2$d"}, {u"d", u"100%% of %d"}},
         u"    <string name=\"a\" formatted=\"false\">%s and %d</string>\r\n"
         u"    <string name=\"b\" formatted=\"false\">设置70%的宽度，10%的高度</string>\r\n"
         u"    <string name=\"c\">%1$s of %2$d</string>\r\n"
         u"    <string name=\"d\">100%% of %d</string>\r\n</resources>"},
    };
    // EXPECT_EQ does not stop the test, so one run reports every row that fails.
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(MergeStringResources(c.strings, c.entries)), Printable(c.expected))
            << c.what;
    }
}

// What strict aapt2 refuses without formatted="false"; checked against aapt2 itself in the
// Android rules tests.
TEST(IsRejectedNonPositionalFormat, TableOfContents) {
    // Two or more conversions with at least one lacking a position give true: "%1$s and %s" is
    // rejected for its second one alone, while "%2$s %1$s" passes. "%%" is a literal percent sign
    // and does not count, so "%% and %%" passes. A percent sign before a Chinese character does
    // count, which is why the width and height text is rejected.
    const std::vector<std::pair<Text, bool>> cases = {
        {u"%s and %d", true},       {u"70%的宽度，10%的高度", true}, {u"%1$s of %2$d", false},
        {u"%d", false},             {u"100%%", false},              {u"%% and %%", false},
        {u"%1$s and %s", true},     {u"%5d of %d", true},           {u"%n%s %s", true},
        {u"%s %<s", true},          {u"%d%", false},                {u"%tY %s", true},
        {u"%D %s", false},          {u"%2$s %1$s", false},          {u"", false},
    };
    for (const auto& [content, rejected] : cases) {
        EXPECT_EQ(IsRejectedNonPositionalFormat(content), rejected) << Printable(content);
    }
}

}  // namespace
}  // namespace tessaly
