// strings.xml writing: where the new entry lines go and what they look like.
#include <gtest/gtest.h>

#include "engine/AndroidRules.h"
#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

TEST(StringsWriting, EmptyDocument) {
    EXPECT_EQ(kEmptyStringsDocument,
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n\r\n</resources>");
    EXPECT_EQ(kEmptyStringsDocument.find(u"\r\n"), 38u);
}

TEST(StringsWriting, WorkedExample) {
    EXPECT_EQ(MergeStringResources(kEmptyStringsDocument,
                                   {{u"btn_U1", u"OK"}, {u"btn_U2", u"Confirm"}},
                                   EntryPlacement::AtTag),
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
        EntryPlacement placement;
        std::u16string_view expected;
    };
    constexpr EntryPlacement kAtTag = EntryPlacement::AtTag;
    constexpr EntryPlacement kLine = EntryPlacement::BeforeTagLine;
    const Case cases[] = {
        {"at the tag: after the last entry line of a file",
         u"<resources>\n    <string name=\"a\">A</string>\n</resources>\n<!-- end -->",
         {{u"n", u"v"}}, kAtTag,
         u"<resources>\n    <string name=\"a\">A</string>\n    <string name=\"n\">v</string>\r\n"
         u"\r\n</resources>\n<!-- end -->"},
        {"at the tag, no entries: one line ending before the tag",
         u"<resources>\n</resources>", {}, kAtTag, u"<resources>\n\r\n</resources>"},
        {"at the tag: a tag in a comment or CDATA is only text",
         u"<resources><!-- </resources> --><![CDATA[</resources>]]></resources>", {{u"n", u"v"}}, kAtTag,
         u"<resources><!-- </resources> --><![CDATA[</resources>]]>    <string name=\"n\">v</string>\r\n\r\n</resources>"},
        {"before the tag's line: a tag in a comment is only text",
         u"<resources>\n<!-- </resources> -->\n</resources>", {{u"n", u"v"}}, kLine,
         u"<resources>\n<!-- </resources> -->\n    <string name=\"n\">v</string>\r\n</resources>"},
        {"at the tag: a tag in other letter case is no tag",
         u"<resources></RESOURCES>", {{u"n", u"v"}}, kAtTag, u"    <string name=\"n\">v</string>\r\n"},
        {"at the tag: no tag and no entries", u"<resources>", {}, kAtTag, u""},
        {"list order, not sorted; names and values as they are",
         u"</resources>", {{u"b", u"2"}, {u"a", u""}, {u"", u"&amp;\\'"}}, kAtTag,
         u"    <string name=\"b\">2</string>\r\n    <string name=\"a\"></string>\r\n"
         u"    <string name=\"\">&amp;\\'</string>\r\n\r\n</resources>"},
        {"before the tag's line: only the lines are added",
         u"<resources>\n    <string name=\"a\">A</string>\n</resources>\n", {{u"n", u"v"}}, kLine,
         u"<resources>\n    <string name=\"a\">A</string>\n    <string name=\"n\">v</string>\r\n"
         u"</resources>\n"},
        {"before the tag's line: an indented tag keeps its indentation",
         u"<resources>\r\n  </resources>", {{u"n", u"v"}}, kLine,
         u"<resources>\r\n    <string name=\"n\">v</string>\r\n  </resources>"},
        {"before the tag's line: a tag after other text gets a line of its own",
         u"<resources><string name=\"a\">A</string></resources>", {{u"n", u"v"}}, kLine,
         u"<resources><string name=\"a\">A</string>\r\n    <string name=\"n\">v</string>\r\n"
         u"</resources>"},
        {"white space before the tag's '>' is the same end tag; another name is not",
         u"<resources>\n</resourcesX>\n</resources \r\n>\n", {{u"n", u"v"}}, kLine,
         u"<resources>\n</resourcesX>\n    <string name=\"n\">v</string>\r\n</resources \r\n>\n"},
        {"a new strings file: the entries right after <resources>, no empty line",
         kNewStringsDocument, {{u"n", u"v"}}, kLine,
         u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n"
         u"    <string name=\"n\">v</string>\r\n</resources>\r\n"},
        {"before the tag's line, no entries: the text itself",
         u"<resources>\n</resources>", {}, kLine, u"<resources>\n</resources>"},
        {"before the tag's line, no tag: after the text, nothing lost",
         u"<resources>", {{u"n", u"v"}}, kLine,
         u"<resources>\r\n    <string name=\"n\">v</string>\r\n"},
        {"several non-positional conversions are marked as no format",
         u"</resources>", {{u"a", u"%s and %d"}, {u"b", u"设置70%的宽度，10%的高度"},
                           {u"c", u"%1$s of %2$d"}, {u"d", u"100%% of %d"}}, kLine,
         u"    <string name=\"a\" formatted=\"false\">%s and %d</string>\r\n"
         u"    <string name=\"b\" formatted=\"false\">设置70%的宽度，10%的高度</string>\r\n"
         u"    <string name=\"c\">%1$s of %2$d</string>\r\n"
         u"    <string name=\"d\">100%% of %d</string>\r\n</resources>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(MergeStringResources(c.strings, c.entries, c.placement)),
                  Printable(c.expected))
            << c.what;
    }
}

// What strict aapt2 refuses without formatted="false"; checked against aapt2 itself in the
// Android rules tests.
TEST(IsRejectedNonPositionalFormat, TableOfContents) {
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
