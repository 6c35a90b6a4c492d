// Name proposals: small layouts converted as Parse converts them, then named as the command
// "値から名前を付ける" names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Naming.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

std::vector<std::string> Printables(const std::vector<Text>& texts) {
    std::vector<std::string> out;
    for (const Text& text : texts) {
        out.push_back(Printable(text));
    }
    return out;
}

struct NamingSettings {
    Text prefix;
    Text suffix;
    Text layoutBaseName;
};

// The rows of one layout as the window's conversion makes them: each literal with a placeholder
// of its own.
std::vector<NamingRow> RowsOf(const Text& layout, const NamingSettings& settings) {
    std::vector<NamingRow> rows;
    for (const LiteralRecord& literal : ExtractStringResources(layout, LiteralSet::Window)) {
        const std::string number = std::to_string(rows.size() + 1);
        const Text placeholder =
            settings.prefix + u"g-" + Text(number.begin(), number.end()) + settings.suffix;
        const Text value =
            layout.substr(literal.span.begin, literal.span.end - literal.span.begin);
        rows.push_back({placeholder, placeholder, value, {literal.attribute, literal.elementId},
                        settings.layoutBaseName, rows.size() + 1});
    }
    return rows;
}

std::vector<Text> Propose(const std::vector<NamingRow>& rows, const ExistingStrings& existing,
                          const NamingSettings& settings) {
    return ProposeNames(rows, existing, settings.prefix, settings.suffix);
}

struct NamingCase {
    const char* what;
    Text layout;
    std::vector<Text> names;
    ExistingStrings existing = {};
    NamingSettings settings = {u"", u"", u"main"};
};

TEST(ProposeNames, TableOfLayouts) {
    const std::vector<NamingCase> cases = {
        {"id on the element",
         u"<TextView android:id=\"@+id/order_total\" android:text=\"合計\"/>",
         {u"order_total"}},
        {"@id/ form, after the literal, single quotes",
         u"<TextView\n    android:text=\"Title\"\n    android:id='@id/title_view' />",
         {u"title_view"}},
        {"id on a parent only",
         u"<LinearLayout android:id=\"@+id/parent\">\n"
         u"    <TextView android:text=\"Hello world\"/>\n</LinearLayout>",
         {u"hello_world"}},
        {"the three attributes",
         u"<EditText android:id=\"@+id/email\" android:text=\"a@b\" android:hint=\"Email\"\n"
         u"    android:contentDescription=\"Mail address\"/>",
         {u"email", u"email_hint", u"email_description"}},
        {"no id: the words of the text",
         u"<TextView android:text=\"%1$s of %2$d items\"/><TextView android:hint=\"RPM: \"/>"
         u"<Button android:text=\"Tom &amp; Jerry\"/><TextView android:text=\"3 items\"/>",
         {u"of_items", u"rpm", u"tom_jerry", u"text_3_items"}},
        {"Japanese without an id: the place",
         u"<TextView android:text=\"合計\"/>\n<EditText android:hint=\"名前\""
         u" android:contentDescription=\"…\"/>",
         {u"main_text_1", u"main_hint_2", u"main_description_3"}},
        {"clipboard mode: the place without a layout name",
         u"<TextView android:text=\"合計\"/><EditText android:hint=\"名前\"/>",
         {u"text_1", u"hint_2"},
         {},
         {u"", u"", u""}},
        {"a literal in a comment is no literal",
         u"<!-- <TextView android:id=\"@+id/old\" android:text=\"Old label\"/> -->\n"
         u"<TextView android:id=\"@+id/fresh\" android:text=\"合計\"/>",
         {u"fresh"}},
        {"equal texts share a name, other texts get _2",
         u"<TextView android:text=\"Save\"/><Button android:text=\"Save\"/>"
         u"<Button android:text=\"SAVE\"/><Button android:text=\"save \"/>",
         {u"save", u"save", u"save_2", u"save_3"}},
        {"an existing entry with the same content is reused, one with another gets _2",
         u"<Button android:text=\"OK\"/><Button android:text=\"Cancel\"/>"
         u"<TextView android:text=\"Don't\"/>",
         {u"action_ok", u"cancel_2", u"dont"},
         {{u"action_ok", u"OK"}, {u"cancel", u"Abbrechen"}, {u"dont", u"Don\\'t"}}},
        {"prefix and suffix wrap every proposal but a reused name",
         u"<TextView android:id=\"@+id/total\" android:text=\"合計\"/>"
         u"<TextView android:text=\"Save\"/><TextView android:text=\"OK\"/>"
         u"<TextView android:text=\"円\"/>",
         {u"str_total_label", u"str_save_label", u"ok", u"str_main_text_4_label"},
         {{u"ok", u"OK"}},
         {u"str_", u"_label", u"main"}},
        {"a name Java cannot use falls through to the next rule",
         u"<Button android:text=\"New\"/><TextView android:id=\"@+id/class\" android:text=\"x "
         u"y\"/>",
         {u"main_text_1", u"x_y"}},
        {"a text repeated three times: one name",
         u"<TextView android:text=\"测试文案\"/><TextView android:text=\"测试文案\"/>"
         u"<TextView android:text=\"Save\"/><TextView android:text=\"测试文案\"/>",
         {u"main_text_1", u"main_text_1", u"save", u"main_text_1"}},
        {"the same text first without an id, then with one: the id's name for both",
         u"<TextView android:text=\"合計\"/><Button android:text=\"OK\"/>"
         u"<TextView android:id=\"@+id/total\" android:text=\"合計\"/>",
         {u"total", u"ok", u"total"}},
        {"mostly another script: the place, even with ASCII words in it",
         u"<T android:text=\"内容超出，压缩每一个child\"/><T android:text=\"提高某些 child "
         u"的权重\"/>"
         u"<T android:text=\"1. 这个元素将不被压缩\"/><T android:text=\"Имя пользователя id\"/>"
         u"<T android:text=\"Ünïcödé\"/>",
         {u"main_text_1", u"main_text_2", u"main_text_3", u"main_text_4", u"main_text_5"}},
        {"no letters at all: the place",
         u"<T android:text=\"•\"/><T android:text=\"1.\"/><T android:hint=\"15\"/>"
         u"<T android:text=\"%1$d%%\"/><T android:text=\"&#23435;&#x4F53;\"/>",
         {u"main_text_1", u"main_text_2", u"main_hint_3", u"main_text_4", u"main_text_5"}},
        {"the ASCII words carry the text: the text",
         u"<T android:text=\"Bluetooth 設定\"/><T android:text=\"这是左边ActionView\"/>"
         u"<T android:text=\"这是上边ActionView\"/><T android:text=\"自定义 icon\"/>"
         u"<T android:text=\"%1$s 件のitem\"/>",
         {u"bluetooth", u"actionview", u"actionview_2", u"icon", u"item"}},
        {"a prefix no name can start with: the place without it",
         u"<Button android:text=\"Save\"/>",
         {u"main_text_1"},
         {},
         {u"1-", u"", u"main"}},
        {"at most five words and 40 characters",
         u"<TextView android:text=\"The quick brown fox jumps over the lazy dog\"/>"
         u"<TextView android:text=\"Supercalifragilisticexpialidocious indeed\"/>"
         u"<TextView android:text=\"Pneumonoultramicroscopicsilicovolcanoconiosis\"/>",
         {u"the_quick_brown_fox_jumps", u"supercalifragilisticexpialidocious",
          u"pneumonoultramicroscopicsilicovolcanocon"}},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Text> names = Propose(RowsOf(c.layout, c.settings), c.existing, c.settings);
        EXPECT_EQ(Printables(names), Printables(c.names));
    }
}

TEST(ProposeNames, RenamedRowsStayAndASecondRunChangesNothing) {
    const NamingSettings settings = {u"", u"", u"main"};
    std::vector<NamingRow> rows = RowsOf(
        u"<TextView android:text=\"Other\"/><Button android:text=\"Save\"/>"
        u"<Button android:id=\"@+id/go\" android:text=\"Go\"/>",
        settings);
    rows[0].name = u"save";  // renamed by the user, with another value
    rows[2].name = u"bad name";

    const std::vector<Text> first = Propose(rows, {}, settings);
    EXPECT_EQ(Printables(first), Printables({u"save", u"save_2", u"bad name"}));

    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = first[i];
    }
    EXPECT_EQ(Printables(Propose(rows, {}, settings)), Printables(first));
}

TEST(ProposeNames, RepeatedTextsTakeTheNameTheUserGaveOneOfThem) {
    const NamingSettings settings = {u"pre_", u"", u"main"};
    std::vector<NamingRow> rows = RowsOf(
        u"<T android:id=\"@+id/first\" android:text=\"测试\"/><T android:text=\"测试\"/>"
        u"<T android:text=\"Other\"/><T android:text=\"测试\"/><T android:text=\"Hi\"/>"
        u"<T android:text=\"Hi\"/><T android:text=\"Yo\"/><T android:text=\"Yo\"/>",
        settings);
    rows[3].name = u"sample";  // after two copies of its text
    rows[2].name = u"greeting";
    rows[5].name = u"greeting";  // a name another text holds: not taken over
    rows[7].name = u"bad name";  // a name no build takes: not taken over
    EXPECT_EQ(Printables(Propose(rows, {}, settings)),
              Printables({u"sample", u"sample", u"greeting", u"sample", u"pre_hi", u"greeting",
                          u"pre_yo", u"bad name"}));
}

// Rows of two layouts in one naming space: a text shared across them gets one name (the id found
// in the second layout), a place name uses its row's own layout and number, and texts of both
// layouts never share a name.
TEST(ProposeNames, RowsOfSeveralLayouts) {
    const auto row = [](const char16_t* generated, const char16_t* value, const char16_t* layout,
                        std::size_t number, const char16_t* id = u"") {
        return NamingRow{generated, generated, value, {LiteralAttribute::Text, id}, layout, number};
    };
    const std::vector<NamingRow> rows = {
        row(u"g-1", u"合計", u"main", 1),    row(u"g-2", u"Save", u"main", 2),
        row(u"g-3", u"円", u"detail", 1),    row(u"g-4", u"合計", u"detail", 2, u"total"),
        row(u"g-5", u"Save!", u"detail", 3), {u"g-6", u"kept", u"x", {}, u"detail", 4},
    };
    EXPECT_EQ(Printables(ProposeNames(rows, {{u"save", u"Other"}}, u"", u"")),
              Printables({u"total", u"save_2", u"detail_text_1", u"total", u"save_3", u"kept"}));
}

// An entry another language translates would change that language's text if a literal took
// it: it is neither reused nor given again to the same text, unless the user chose it.
TEST(ProposeNames, TranslatedEntriesAreNotReusedAndEachNameTellsItsRule) {
    const NamingSettings settings = {u"", u"", u"main"};
    std::vector<NamingRow> rows = RowsOf(
        u"<T android:id=\"@+id/name\" android:text=\"Name\"/><T android:text=\"Share\"/>"
        u"<T android:text=\"Share now\"/><T android:text=\"分享\"/><T android:text=\"Kept\"/>",
        settings);
    rows[4].name = u"kept";
    const ExistingStrings existing = {{u"name", u"Name"}, {u"share", u"Share"}, {u"x", u"分享"}};
    std::vector<NameRule> rules;
    const std::vector<Text> names =
        ProposeNames(rows, existing, u"", u"", {u"name", u"x"}, &rules);
    EXPECT_EQ(Printables(names),
              Printables({u"name_2", u"share", u"share_now", u"main_text_4", u"kept"}));
    EXPECT_EQ(rules, (std::vector<NameRule>{NameRule::ElementId, NameRule::Reused, NameRule::Text,
                                            NameRule::Place, NameRule::Renamed}));

    rows[0].name = u"name";  // the user's own choice stands
    EXPECT_EQ(Printable(ProposeNames(rows, existing, u"", u"", {u"name"})[0]), "name");
}

TEST(AsciiWordsCarryText, TableOfValues) {
    const std::vector<std::pair<Text, bool>> cases = {
        {u"Save", true},
        {u"Bluetooth 設定", true},
        {u"自定义 icon", true},
        {u"ab 日本", true},
        {u"ab 日本語", false},
        {u"内容超出，压缩每一个child", false},
        {u"•", false},
        {u"1.", false},
        {u"", false},
        {u"%1$s %2$d", false},
        {u"&amp;&#x4E00; a", true},
        {u"\\u00e9\\u00e9 \u00e9", false},
        {u"𠀀𠀀 ab", true},
        {u"𠀀𠀀𠀀 ab", false},
        {u"Ω a", true},
    };
    for (const auto& [value, carried] : cases) {
        EXPECT_EQ(AsciiWordsCarryText(value), carried) << Printable(value);
    }
}

TEST(NameFromText, TableOfValues) {
    const std::vector<std::pair<Text, Text>> cases = {
        {u"Save changes", u"save_changes"},
        {u"%1$s of %2$d items", u"of_items"},
        {u"RPM: ", u"rpm"},
        {u"50% off, %.2f%% %-5s %tY", u"text_50_off"},
        {u"Line\\nbreak \\u00e9t\\u00E9 it\\'s", u"line_break_t_it_s"},
        {u"&lt;b&gt;Bold&#10;&#xA0;face &amp;", u"b_bold_face"},
        {u"R&D & co", u"r_d_co"},
        {u"Über größe", u"ber_gr_e"},
        {u"合計", u""},
        {u"", u""},
        {u"42", u"text_42"},
    };
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(Printable(NameFromText(value)), Printable(name)) << Printable(value);
    }
}

}  // namespace
}  // namespace tessaly
