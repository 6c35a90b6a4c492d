// strings.xml writing: where the new entry lines go and what they look like.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

Text Merged(std::u16string_view strings, const ResourceEntryList& entries,
            std::u16string_view lineEnding = u"\r\n") {
    StringResourceTable table;
    table.stringsSource = Text(strings);
    table.lineEnding = Text(lineEnding);
    MergeStringResources(entries, table);
    return table.stringsOutput;
}

TEST(StringsWriting, EmptyDocument) {
    EXPECT_EQ(kEmptyStringsDocument,
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n\r\n</resources>");
    EXPECT_EQ(kEmptyStringsDocument.find(u"\r\n"), 38u);
}

TEST(StringsWriting, WorkedExample) {
    EXPECT_EQ(Merged(kEmptyStringsDocument, {{u"btn_U1", u"OK"}, {u"btn_U2", u"Confirm"}}),
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              u"<resources>\r\n"
              u"\r\n"
              u"    <string name=\"btn_U1\">OK</string>\r\n"
              u"    <string name=\"btn_U2\">Confirm</string>\r\n"
              u"\r\n"
              u"</resources>");
}

TEST(StringsWriting, Cases) {
    struct Case {
        const char* what;
        std::u16string_view strings;
        ResourceEntryList entries;
        std::u16string_view lineEnding;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"after the last entry line of a file",
         u"<resources>\n    <string name=\"a\">A</string>\n</resources>\n<!-- end -->",
         {{u"n", u"v"}},
         u"\r\n",
         u"<resources>\n    <string name=\"a\">A</string>\n    <string name=\"n\">v</string>\r\n"
         u"\r\n</resources>\n<!-- end -->"},
        {"no entries: one line ending before the tag",
         u"<resources>\n</resources>",
         {},
         u"\r\n",
         u"<resources>\n\r\n</resources>"},
        {"several tags: before the first, even in a comment",
         u"<resources><!-- </resources> --></resources>",
         {{u"n", u"v"}},
         u"\r\n",
         u"<resources><!--     <string name=\"n\">v</string>\r\n\r\n</resources> --></resources>"},
        {"a tag in other letter case is no tag",
         u"<resources></RESOURCES>",
         {{u"n", u"v"}},
         u"\r\n",
         u"    <string name=\"n\">v</string>\r\n"},
        {"no tag and no entries", u"<resources>", {}, u"\r\n", u""},
        {"existing names and texts are written again",
         u"<string name=\"n\">v</string></resources>",
         {{u"n", u"v"}},
         u"\r\n",
         u"<string name=\"n\">v</string>    <string name=\"n\">v</string>\r\n\r\n</resources>"},
        {"list order, not sorted",
         u"</resources>",
         {{u"b", u"2"}, {u"a", u"1"}},
         u"\n",
         u"    <string name=\"b\">2</string>\n    <string name=\"a\">1</string>\n\n</resources>"},
        {"an empty value and an empty name",
         u"</resources>",
         {{u"n", u""}, {u"", u"v"}},
         u"\n",
         u"    <string name=\"n\"></string>\n    <string name=\"\">v</string>\n\n</resources>"},
        {"nothing is escaped",
         u"</resources>",
         {{u"a\"b", u"<&amp;'\"\r\nx>"}},
         u"\n",
         u"    <string name=\"a\"b\"><&amp;'\"\r\nx></string>\n\n</resources>"},
        {"the table's line ending, whatever it is",
         u"</resources>",
         {{u"n", u"v"}},
         u"",
         u"    <string name=\"n\">v</string></resources>"},
    };
    for (const Case& c : cases) {
        const Text output = Merged(c.strings, c.entries, c.lineEnding);
        EXPECT_EQ(Printable(output), Printable(c.expected)) << c.what;
        EXPECT_EQ(output, reference::Merge(c.strings, c.lineEnding, c.entries)) << c.what;
    }
}

TEST(StringsWriting, EachMergeStartsAgainFromTheStringsText) {
    StringResourceTable table;
    table.stringsSource = Text(kEmptyStringsDocument);
    table.lineEnding = u"\r\n";
    MergeStringResources({{u"a", u"1"}}, table);
    MergeStringResources({{u"b", u"2"}}, table);
    const Text second = table.stringsOutput;
    EXPECT_EQ(second.find(u"\"a\""), Text::npos) << "the block of an earlier merge stayed";
    MergeStringResources({{u"b", u"2"}}, table);
    EXPECT_EQ(table.stringsOutput, second);
    EXPECT_EQ(table.stringsSource, kEmptyStringsDocument);
}

}  // namespace
}  // namespace tessaly
