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

// Turns each text into its Printable form, keeping order and count, so a failed EXPECT_EQ shows
// two lists of ordinary strings side by side. Position i in the result still belongs to row i,
// which the comparisons below depend on.
std::vector<std::string> Printables(const std::vector<Text>& texts) {
    std::vector<std::string> out;
    for (const Text& text : texts) {
        out.push_back(Printable(text));
    }
    return out;
}

// The prefix and suffix are used twice, once in the placeholders that RowsOf builds and once in
// the call to ProposeNames, so both steps have to receive the same object. The base name goes only
// into the rows, where it supplies the front of place names such as main_text_1.
struct NamingSettings {
    Text prefix;
    Text suffix;
    Text layoutBaseName;
};

// The rows of one layout as the window's conversion makes them: each literal with a placeholder
// of its own.
std::vector<NamingRow> RowsOf(const Text& layout, const NamingSettings& settings) {
    std::vector<NamingRow> rows;
    // The literals arrive in layout order, and that order fixes everything after it: the
    // placeholder number, the row number and the index at which a case lists its expected name.
    for (const LiteralRecord& literal : ExtractStringResources(layout, LiteralSet::Lint)) {
        // Counted from 1 and read before the row is added, so the third literal gets "3". The
        // row's last field is computed the same way, which keeps the placeholder and the number in
        // a place name in step.
        const std::string number = std::to_string(rows.size() + 1);
        // Copying the digits one by one widens them to char16_t, which is exact because decimal
        // digits are ASCII. With prefix "str_" and suffix "_label" the first literal gets
        // "str_g-1_label".
        const Text placeholder =
            settings.prefix + u"g-" + Text(number.begin(), number.end()) + settings.suffix;
        // The span is half-open, so its length is end minus begin. The value is cut straight out
        // of the layout and stays as written there: "Tom &amp; Jerry" reaches the naming with its
        // entity still in it, and a backslash escape keeps its backslash.
        const Text value =
            layout.substr(literal.span.begin, literal.span.end - literal.span.begin);
        // The placeholder fills both the generated name and the current name. Equal names mark a
        // row the user has not renamed; the tests that need a renamed row overwrite its name field
        // afterwards.
        rows.push_back({placeholder, placeholder, value, {literal.attribute, literal.elementId},
                        settings.layoutBaseName, rows.size() + 1});
    }
    return rows;
}

// Names the rows with just the four basic arguments, leaving the translated names, the rule output
// and the names held elsewhere at their defaults. Tests that need one of those call ProposeNames
// directly.
std::vector<Text> Propose(const std::vector<NamingRow>& rows, const ExistingStrings& existing,
                          const NamingSettings& settings) {
    return ProposeNames(rows, existing, settings.prefix, settings.suffix);
}

// One layout and the names expected for it, one for each literal in layout order, with a shared
// name repeated for each literal that takes it. The last two fields may be left out, but as the
// values are given by position, a case with its own settings has to write an empty {} for the
// existing entries first.
struct NamingCase {
    const char* what;
    Text layout;
    std::vector<Text> names;
    ExistingStrings existing = {};
    NamingSettings settings = {u"", u"", u"main"};
};

// Covers the choice of a name from its sources in turn: an existing entry with the same content,
// the element's id, the meaning or words of the text, and last the place. Most clashes are settled
// by a number that starts at _2, so "Save", "Save", "SAVE", "save " give save, save, save_2,
// save_3: the equal texts share, the others count on.
TEST(ProposeNames, TableOfLayouts) {
    // Two expectations need some counting. The number in a place name is that of the literal, not
    // of the place names so far, so a layout whose second literal is named "name" goes from
    // main_text_1 to main_description_3. The 40 characters include the attribute's word:
    // bottom_fragment_cache_filter_uploader has 37 and would reach 42 with _hint, so "bottom" goes
    // and 35 remain.
    const std::vector<NamingCase> cases = {
        {"id on the element",
         u"<TextView android:id=\"@+id/order_total\" android:text=\"合計\"/>",
         {u"order_total"}},
        {"@id/ form, after the literal, single quotes",
         u"<TextView\n    android:text=\"Title\"\n    android:id='@id/title_label' />",
         {u"title_label"}},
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
        {"Japanese without an id: the meaning, else the place",
         u"<TextView android:text=\"吾輩は猫である\"/>\n<EditText android:hint=\"名前\""
         u" android:contentDescription=\"…\"/>",
         {u"main_text_1", u"name", u"main_description_3"}},
        {"clipboard mode: the place without a layout name",
         u"<TextView android:text=\"吾輩は猫である\"/><EditText android:hint=\"吾輩は猫\"/>",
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
         u"<TextView android:text=\"吾輩は猫である\"/><TextView android:text=\"保存\"/>",
         {u"str_total_label", u"str_save_label", u"ok", u"str_main_text_4_label",
          u"str_save_label_2"},
         {{u"ok", u"OK"}},
         {u"str_", u"_label", u"main"}},
        {"a name that would be a Java or Kotlin keyword takes the attribute's word after it",
         u"<Button android:text=\"New\"/><TextView android:id=\"@+id/class\" android:text=\"x "
         u"y\"/><Button android:text=\"Continue\"/><EditText android:hint=\"Default\"/>"
         u"<T android:text=\"When\"/><T android:contentDescription=\"Return\"/>"
         u"<T android:text=\"Public &amp; \"/><T android:text=\"新しい\"/>",
         {u"new_text", u"class_text", u"continue_text", u"default_hint", u"when_text",
          u"return_description", u"public_text", u"new_text_2"}},
        {"a keyword inside a prefix or suffix is no keyword",
         u"<Button android:text=\"New\"/>",
         {u"str_new"},
         {},
         {u"str_", u"", u"main"}},
        {"a text repeated three times: one name",
         u"<TextView android:text=\"测试文案\"/><TextView android:text=\"测试文案\"/>"
         u"<TextView android:text=\"Save\"/><TextView android:text=\"测试文案\"/>",
         {u"test_copy", u"test_copy", u"save", u"test_copy"}},
        {"the same text first without an id, then with one: the id's name for both",
         u"<TextView android:text=\"合計\"/><Button android:text=\"OK\"/>"
         u"<TextView android:id=\"@+id/total\" android:text=\"合計\"/>",
         {u"total", u"ok", u"total"}},
        {"mostly another script: its meaning, else the place, even with ASCII words in it; "
         "accented Latin letters count as their base letters",
         u"<T android:text=\"内容超出，压缩每一个child\"/><T android:text=\"提高某些 child "
         u"的权重\"/>"
         u"<T android:text=\"1. 这个元素将不被压缩\"/><T android:text=\"Имя пользователя id\"/>"
         u"<T android:text=\"Ünïcödé\"/>",
         {u"main_text_1", u"raise_some_child_weight", u"main_text_3", u"main_text_4",
          u"unicode"}},
        {"no letters at all: the place",
         u"<T android:text=\"•\"/><T android:text=\"1.\"/><T android:hint=\"15\"/>"
         u"<T android:text=\"%1$d%%\"/><T android:text=\"&#23435;&#x4F53;\"/>",
         {u"main_text_1", u"main_text_2", u"main_hint_3", u"main_text_4", u"main_text_5"}},
        {"mixed texts: the meaning of both parts in order, else the ASCII words where they carry "
         "the text, CamelCase words apart",
         u"<T android:text=\"Bluetooth 設定\"/><T android:text=\"这是左边ActionView\"/>"
         u"<T android:text=\"这是上边ActionView\"/><T android:text=\"自定义 icon\"/>"
         u"<T android:text=\"%1$s 件のitem\"/><T android:text=\"BaseMultiItemQuickAdapter\"/>"
         u"<T android:text=\"关于APP\"/>",
         {u"bluetooth_settings", u"action_view", u"action_view_2", u"custom_icon", u"item",
          u"base_multi_item_quick_adapter", u"concerning_app"}},
        {"Japanese and Chinese texts named from their meaning; uncovered ones keep the place",
         u"<T android:text=\"キャンセル\"/><T android:text=\"加载中…\"/>"
         u"<T android:text=\"取消\"/><T android:text=\"Cancel\"/><T android:text=\"吾輩は猫\"/>"
         u"<T android:text=\"输入\"/><T android:text=\"%1$s を共有\"/>"
         u"<T android:text=\"登录 Google\"/><T android:text=\"用户名和QQ\"/>",
         {u"cancel", u"loading", u"cancel_2", u"cancel_3", u"main_text_5", u"main_text_6", u"share",
          u"sign_in_google", u"username_qq"}},
        {"a prefix no name can start with: the place without it",
         u"<Button android:text=\"Save\"/>",
         {u"main_text_1"},
         {},
         {u"1-", u"", u"main"}},
        {"ids the layout editor gives by itself say nothing: the text, else the place",
         u"<TextView android:id=\"@+id/textView3\" android:text=\"Web\"/>"
         u"<Button android:id=\"@+id/button3\" android:text=\"Open\"/>"
         u"<TextView android:id=\"@+id/text1\" android:text=\"합계\"/>"
         u"<EditText android:id=\"@+id/edit_text\" android:hint=\"Your name\"/>"
         u"<CheckBox android:id=\"@+id/CheckBox\" android:text=\"Remember me\"/>"
         u"<Switch android:id=\"@+id/switch1\" android:text=\"Wi-Fi\"/>"
         u"<ImageView android:id=\"@+id/imageView4\" android:contentDescription=\"Logo\"/>"
         u"<View android:id=\"@+id/view7\" android:text=\"Page\"/>"
         u"<Spinner android:id=\"@+id/RADIO_BUTTON_2\" android:text=\"Pick\"/>",
         {u"web", u"open", u"main_text_3", u"your_name", u"remember_me", u"wi_fi", u"logo", u"page",
          u"pick"}},
        {"one letter repeated says nothing; a widget's name with more words says something",
         u"<T android:id=\"@+id/ccc\" android:text=\"Hello\"/>"
         u"<T android:id=\"@+id/ccc\" android:text=\"Bye\"/>"
         u"<T android:id=\"@+id/XX\" android:text=\"합계\"/>"
         u"<T android:id=\"@+id/textViewTitle\" android:text=\"Title\"/>"
         u"<T android:id=\"@+id/cc_top\" android:text=\"Top\"/>",
         {u"hello", u"bye", u"main_text_3", u"title", u"cc_top"}},
        {"ids in camelCase or with capitals are written in snake_case",
         u"<T android:id=\"@+id/zyanken_setup_textView\" android:text=\"設定\"/>"
         u"<T android:id=\"@+id/custom_menu_adapter_BT_TextView\" android:text=\"菜单\"/>"
         u"<T android:id=\"@+id/basicEt\" android:hint=\"输入\"/>"
         u"<T android:id=\"@+id/HeartRateButton\" android:text=\"心拍\"/>"
         u"<T android:id=\"@+id/URLField\" android:contentDescription=\"网址\"/>"
         u"<T android:id=\"@+id/mp3Player\" android:text=\"播放\"/>"
         u"<T android:id=\"@+id/tv_title2\" android:text=\"标题\"/>",
         {u"zyanken_setup", u"custom_menu_adapter", u"basic_hint", u"heart_rate",
          u"url_field_description", u"mp3_player", u"title2"}},
        {"widget words at the ends of an id are left out where the rest names it",
         u"<T android:id=\"@+id/tv_title\" android:text=\"标题\"/>"
         u"<T android:id=\"@+id/adapter_room_name_text_view\" android:text=\"房间\"/>"
         u"<T android:id=\"@+id/search_autocomplete_text_view\" android:hint=\"搜\"/>"
         u"<T android:id=\"@+id/tv_text\" android:text=\"一\"/>"
         u"<T android:id=\"@+id/btn_2fa\" android:text=\"二\"/>"
         u"<T android:id=\"@+id/view_all\" android:text=\"三\"/>"
         u"<T android:id=\"@+id/btn\" android:text=\"합계\"/>"
         u"<T android:id=\"@+id/iv_back_image_view\" android:contentDescription=\"五\"/>"
         u"<T android:id=\"@+id/tv_1\" android:text=\"Web\"/>",
         {u"title", u"adapter_room_name", u"search_hint", u"tv_text", u"btn_2fa", u"view_all",
          u"main_text_7", u"back_description", u"web"}},
        {"the whole id where the shorter name stands for another text",
         u"<T android:id=\"@+id/title\" android:text=\"一\"/>"
         u"<T android:id=\"@+id/tv_title\" android:text=\"二\"/>"
         u"<T android:id=\"@+id/btn_title\" android:text=\"三\"/>"
         u"<T android:id=\"@+id/tv_title\" android:text=\"二\"/>",
         {u"title", u"tv_title", u"btn_title", u"tv_title"}},
        {"at most 40 characters, the first words of a long id left out",
         u"<T android:id=\"@+id/bottom_fragment_cache_filter_uploader_autocomplete_text_view\""
         u" android:hint=\"一\"/>"
         u"<T android:id=\"@+id/a_very_long_identifier_that_goes_on_and_on_and_on_forever\""
         u" android:text=\"二\"/>"
         u"<T android:id=\"@+id/supercalifragilisticexpialidociousandmoreandmore\""
         u" android:text=\"三\"/>",
         {u"fragment_cache_filter_uploader_hint", u"that_goes_on_and_on_and_on_forever",
          u"supercalifragilisticexpialidociousandmor"}},
        {"a text that elements with different ids share: its meaning, text or place",
         u"<T android:id=\"@+id/duration\" android:text=\"00:00\"/>"
         u"<T android:id=\"@+id/current_time\" android:text=\"00:00\"/>"
         u"<T android:id=\"@+id/save_button\" android:text=\"保存\"/>"
         u"<T android:id=\"@+id/btn_store\" android:text=\"保存\"/>"
         u"<T android:id=\"@+id/ok\" android:text=\"OK\"/><T android:text=\"OK\"/>"
         u"<T android:id=\"@+id/tv_name\" android:text=\"名\"/>"
         u"<T android:id=\"@+id/name_text_view\" android:text=\"名\"/>",
         {u"main_text_1", u"main_text_1", u"save", u"save", u"ok", u"ok", u"name", u"name"}},
        {"the same id twice in one layout: only a number tells the texts apart",
         u"<T android:id=\"@+id/label\" android:text=\"一\"/>"
         u"<T android:id=\"@+id/label\" android:text=\"二\"/>"
         u"<T android:id=\"@+id/label\" android:text=\"一\"/>",
         {u"label", u"label_2", u"label"}},
        {"no new name differs from another only in case",
         u"<T android:text=\"Save\"/><T android:id=\"@+id/TITLE\" android:text=\"标题\"/>"
         u"<T android:id=\"@+id/Title\" android:text=\"题\"/>",
         {u"save_2", u"title_2", u"title_3"},
         {{u"Save", u"Speichern"}, {u"title", u"Titel"}}},
        {"format markers, numbers and little words alone: the place",
         u"<T android:text=\"%1$s of %2$d\"/><T android:text=\"%s and %d\"/>"
         u"<T android:text=\"The\"/><T android:hint=\"100%%\"/><T android:text=\"to\"/>"
         u"<T android:text=\"1 of 3\"/><T android:text=\"%1$s of %2$d items\"/>"
         u"<T android:text=\"No\"/><T android:text=\"3 items\"/>",
         {u"main_text_1", u"main_text_2", u"main_text_3", u"main_hint_4", u"main_text_5",
          u"main_text_6", u"of_items", u"no", u"text_3_items"}},
        {"an id that says something still comes first for such a text",
         u"<T android:id=\"@+id/page_count\" android:text=\"%1$d of %2$d\"/>",
         {u"page_count"}},
        {"a typed prefix keeps its capitals; the layout name is written in snake_case",
         u"<T android:id=\"@+id/HeartRate\" android:text=\"心拍\"/><T android:text=\"吾輩は猫である\"/>",
         {u"My_heart_rate", u"My_main_screen_text_2"},
         {},
         {u"My_", u"", u"MainScreen"}},
        {"at most five words and 40 characters",
         u"<TextView android:text=\"The quick brown fox jumps over the lazy dog\"/>"
         u"<TextView android:text=\"Supercalifragilisticexpialidocious indeed\"/>"
         u"<TextView android:text=\"Pneumonoultramicroscopicsilicovolcanoconiosis\"/>",
         {u"the_quick_brown_fox_jumps", u"supercalifragilisticexpialidocious",
          u"pneumonoultramicroscopicsilicovolcanocon"}},
    };
    for (const NamingCase& c : cases) {
        // All cases run through the same EXPECT_EQ, so the trace is what tells which layout
        // failed. EXPECT_EQ does not end the test, and the remaining cases still run.
        SCOPED_TRACE(c.what);
        // The case's settings go to both calls; rows built with one prefix and named with another
        // would carry placeholders that do not match the naming.
        const std::vector<Text> names = Propose(RowsOf(c.layout, c.settings), c.existing, c.settings);
        // Whole lists are compared, so a literal that was missed, or one found where none should
        // be, shows up as a difference in length as well as in the names.
        EXPECT_EQ(Printables(names), Printables(c.names));
    }
}

// Names the user typed are fixed points, and the proposals become fixed points too once they are
// written into the rows. Running the command twice must therefore not push save_2 on to save_3.
TEST(ProposeNames, RenamedRowsStayAndASecondRunChangesNothing) {
    const NamingSettings settings = {u"", u"", u"main"};
    std::vector<NamingRow> rows = RowsOf(
        u"<TextView android:text=\"Other\"/><Button android:text=\"Save\"/>"
        u"<Button android:id=\"@+id/go\" android:text=\"Go\"/>",
        settings);
    rows[0].name = u"save";  // renamed by the user, with another value
    // The space makes this no valid resource name, and the element has the id "go" to offer
    // instead. The row still keeps what was typed, as a renamed row is left alone whatever its
    // name looks like.
    rows[2].name = u"bad name";

    const std::vector<Text> first = Propose(rows, {}, settings);
    // "Save" would be named save, but row 0 holds that name for the value "Other". One name cannot
    // stand for two texts, so the second row moves to save_2.
    EXPECT_EQ(Printables(first), Printables({u"save", u"save_2", u"bad name"}));

    // Writing the proposals back makes the middle row's name differ from its placeholder, so the
    // second run meets three renamed rows. Its result has to equal the first one exactly.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = first[i];
    }
    EXPECT_EQ(Printables(Propose(rows, {}, settings)), Printables(first));
}

// A name typed for one copy of a text spreads to the copies that still have their placeholders, as
// long as the name is valid and no other text holds it.
TEST(ProposeNames, RepeatedTextsTakeTheNameTheUserGaveOneOfThem) {
    const NamingSettings settings = {u"pre_", u"", u"main"};
    std::vector<NamingRow> rows = RowsOf(
        u"<T android:id=\"@+id/first\" android:text=\"测试\"/><T android:text=\"测试\"/>"
        u"<T android:text=\"Other\"/><T android:text=\"测试\"/><T android:text=\"Hi\"/>"
        u"<T android:text=\"Hi\"/><T android:text=\"Yo\"/><T android:text=\"Yo\"/>",
        settings);
    // Rows 0 and 1 come earlier and must still receive "sample", so the typed names have to be
    // known before the first row is named. Row 0 also has the id "first", which gives way to the
    // user's name.
    rows[3].name = u"sample";  // after two copies of its text
    rows[2].name = u"greeting";
    // Rows 2 and 5 now carry the same name for "Other" and "Hi". Both keep it as typed, but row 4,
    // the other "Hi", gets pre_hi from its own words instead of joining the clash.
    rows[5].name = u"greeting";  // a name another text holds: not taken over
    rows[7].name = u"bad name";  // a name no build takes: not taken over
    // The prefix shows where each name came from: pre_hi and pre_yo are new proposals, while
    // "sample" is taken over from the user without it.
    EXPECT_EQ(Printables(Propose(rows, {}, settings)),
              Printables({u"sample", u"sample", u"greeting", u"sample", u"pre_hi", u"greeting",
                          u"pre_yo", u"bad name"}));
}

// Rows of two layouts in one naming space: a text shared across them gets one name (the id found
// in the second layout), a place name uses its row's own layout and number, and texts of both
// layouts never share a name.
TEST(ProposeNames, RowsOfSeveralLayouts) {
    // Builds a row that is not renamed, with the generated name in both name fields. The attribute
    // is fixed to text, and the id is empty unless given, so by default the value or the place has
    // to name the row.
    const auto row = [](const char16_t* generated, const char16_t* value, const char16_t* layout,
                        std::size_t number, const char16_t* id = u"") {
        return NamingRow{generated, generated, value, {LiteralAttribute::Text, id}, layout, number};
    };
    // Rows 1 and 4 hold the same Japanese text, while row 3 is Korean and so another text despite
    // the same meaning. The last row is written out by hand because its two names differ: "g-6"
    // was generated and "kept" is the user's, which the helper cannot express.
    const std::vector<NamingRow> rows = {
        row(u"g-1", u"合計", u"main", 1),    row(u"g-2", u"Save", u"main", 2),
        row(u"g-3", u"합계", u"detail", 1),    row(u"g-4", u"合計", u"detail", 2, u"total"),
        row(u"g-5", u"Save!", u"detail", 3), {u"g-6", u"kept", u"x", {}, u"detail", 4},
    };
    // The existing entry "save" has other content, so "Save" starts at save_2. "Save!" comes down
    // to the same word but is a different text, and it lives in another layout, yet it counts on
    // in the same series to save_3.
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
    // Makes the last row a renamed one, so that the rules reported below include Renamed as well
    // as the ways of finding a new name.
    rows[4].name = u"kept";
    // All three entries match a literal's content, but "name" and "x" are passed as translated.
    // Only "share" may be reused. The literal "Name" gets name_2 from its id, and 分享 passes over
    // "x" and takes its meaning, share, which the text "Share" already holds, so it ends as
    // share_2.
    const ExistingStrings existing = {{u"name", u"Name"}, {u"share", u"Share"}, {u"x", u"分享"}};
    std::vector<NameRule> rules;
    const std::vector<Text> names =
        ProposeNames(rows, existing, u"", u"", {u"name", u"x"}, &rules);
    EXPECT_EQ(Printables(names),
              Printables({u"name_2", u"share", u"share_now", u"share_2", u"kept"}));
    // The rules line up with the names by index. A number added because of a clash does not change
    // the rule: name_2 still counts as ElementId and share_2 as Meaning.
    EXPECT_EQ(rules, (std::vector<NameRule>{NameRule::ElementId, NameRule::Reused, NameRule::Text,
                                            NameRule::Meaning, NameRule::Renamed}));

    rows[0].name = u"name";  // the user's own choice stands
    // Only the first row is checked here. Its text and the translated entry are the same as
    // before, so the typed name alone accounts for "name" in place of name_2.
    EXPECT_EQ(Printable(ProposeNames(rows, existing, u"", u"", {u"name"})[0]), "name");
}

// What the rest of the project holds: a name another values file defines is given to no text,
// in any case, unless the user chose it or it is an existing entry of the conversion's own; a name
// another res folder of the run gave is given again only to its own text.
TEST(ProposeNames, NamesHeldElsewhereInTheProject) {
    // Each row meets a held name in a different way: defined in another file, given to another
    // text, given to its own text, typed by the user, shared with a typed name, and present among
    // the conversion's own entries.
    const NamingSettings settings = {u"", u"", u"main"};
    std::vector<NamingRow> rows = RowsOf(
        u"<T android:id=\"@+id/greeting\" android:text=\"Hello\"/>"
        u"<T android:id=\"@+id/title\" android:text=\"Main\"/>"
        u"<T android:id=\"@+id/done\" android:text=\"Done\"/>"
        u"<T android:text=\"Kept\"/><T android:id=\"@+id/other\" android:text=\"Kept\"/>"
        u"<T android:id=\"@+id/name\" android:text=\"Name\"/>",
        settings);
    rows[3].name = u"kept";
    // These names belong to other values files. "greeting" therefore becomes greeting_2, but
    // "kept" stands because the user typed it, and the next row takes it over for the same text in
    // spite of its id "other". "name" stands too, since it is also an existing entry with the
    // content "Name".
    const std::multimap<Text, Text> defined = {
        {u"greeting", u"Greeting"}, {u"kept", u"kept"}, {u"name", u"name"}};
    // Each entry pairs a name with the text it was given to, and that text decides: "title"
    // belongs to "Other", so the text "Main" moves to title_2, while "done" belongs to "Done" and
    // is handed out again.
    const std::multimap<Text, std::pair<Text, Text>> given = {
        {u"title", {u"title", u"Other"}}, {u"done", {u"done", u"Done"}}};
    const ExistingStrings existing = {{u"name", u"Name"}};
    // The empty set means no entry is translated, and the null pointer asks for no rules. The last
    // argument holds pointers to the two maps, so they have to live until the call returns.
    EXPECT_EQ(Printables(ProposeNames(rows, existing, u"", u"", {}, nullptr, {&defined, &given})),
              Printables({u"greeting_2", u"title_2", u"done", u"kept", u"kept", u"name"}));
}

// One id naming different texts in several layouts: each name takes its layout's name in front
// (in snake_case); a number remains only where the layout cannot tell two texts apart, and a text
// shared across layouts stays one name.
TEST(ProposeNames, IdClashesAcrossLayouts) {
    // Gives the fields that decide an id clash: layout, id, value and attribute. The placeholder
    // and row number are filled in by the loop below, as no case here depends on them.
    struct Row {
        const char16_t* layout;
        const char16_t* id;
        const char16_t* value;
        LiteralAttribute attribute = LiteralAttribute::Text;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<Text> names;
        ExistingStrings existing = {};
    };
    // The layout's name is added only where one proposed name would stand for different texts. In
    // the second case bMain is written b_main and separates 三, but 一 and 二 share layout "a", so
    // the latter still needs a_title_2. In the third, the hint's own word already gives ok_hint,
    // and total meets an existing entry, not another row's text, so it gets a number and no layout
    // name.
    const std::vector<Case> cases = {
        {"two layouts, two texts",
         {{u"activity_publish", u"tv_title_tip", u"发布须知"},
          {u"activity_nav_night_mode", u"tv_title_tip", u"夜间模式"},
          {u"activity_publish", u"tv_title_tip", u"发布须知"}},
         {u"activity_publish_title_tip", u"activity_nav_night_mode_title_tip",
          u"activity_publish_title_tip"}},
        {"two texts in one layout and a third in another",
         {{u"a", u"title", u"一"}, {u"a", u"title", u"二"}, {u"bMain", u"title", u"三"}},
         {u"a_title", u"a_title_2", u"b_main_title"}},
        {"one text in two layouts, another id's attribute, an existing entry",
         {{u"a", u"ok_button", u"确定"},
          {u"b", u"ok_button", u"确定"},
          {u"b", u"ok_button", u"取消", LiteralAttribute::Hint},
          {u"a", u"total", u"合計"}},
         {u"ok", u"ok", u"ok_hint", u"total_2"},
         {{u"total", u"Summe"}}},
        {"ids that say nothing never clash: the texts name the rows",
         {{u"a", u"textView", u"Web"}, {u"b", u"textView", u"Mail"}},
         {u"web", u"mail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NamingRow> rows;
        for (const Row& r : c.rows) {
            // Gives each row a distinct placeholder from the number of rows so far: "g-a", then
            // "g-b", then "g-c". The size is read before the row is added.
            const Text generated = u"g-" + Text(1, static_cast<char16_t>(u'a' + rows.size()));
            // Number and letter come from the same count over the whole case, so the numbering
            // does not start again at a new layout, unlike in a real conversion where each layout
            // counts its own literals.
            rows.push_back(
                {generated, generated, r.value, {r.attribute, r.id}, r.layout, rows.size() + 1});
        }
        EXPECT_EQ(Printables(ProposeNames(rows, c.existing, u"", u"")), Printables(c.names));
    }
}

// A text that rows of several layouts share and that no id, text or meaning names: the place of
// what its layouts' names share in front, never the first layout's own place.
TEST(ProposeNames, SharedTextsNameNoSinglePlace) {
    // Carries the row number in place of an id, because the expected names are mostly places and
    // the number is part of them. Each case sets it freely, as if the rows were picked from the
    // middle of larger layouts.
    struct Row {
        const char16_t* layout;
        const char16_t* value;
        std::size_t number;
        LiteralAttribute attribute = LiteralAttribute::Text;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<Text> names;
    };
    // Only the words the layout names share from the start count: fragment_detail_result_preview
    // and fragment_easy_result_preview give just "fragment", although their last two words agree
    // as well. The number is that of the text's first row, so rows 2 and 5 both get
    // fragment_text_2. In the fourth case the layout "fragment" arrives at fragment_text_1 as its
    // own place, finds it held, and gets fragment_text_1_2.
    const std::vector<Case> cases = {
        {"layouts sharing their first words",
         {{u"fragment_detail_result_preview", u"합계", 2},
          {u"fragment_easy_result_preview", u"합계", 5}},
         {u"fragment_text_2", u"fragment_text_2"}},
        {"layouts sharing no word: a shared place",
         {{u"activityMain", u"합계", 3}, {u"fragment_detail", u"합계", 1}, {u"main", u"합계", 7}},
         {u"shared_text_3", u"shared_text_3", u"shared_text_3"}},
        {"one layout twice: its own place",
         {{u"fragment_detail", u"합계", 4}, {u"fragment_detail", u"합계", 6}},
         {u"fragment_detail_text_4", u"fragment_detail_text_4"}},
        {"a shared place another text holds: a number after it",
         {{u"fragment_a", u"합계", 1}, {u"fragment_b", u"합계", 1}, {u"fragment", u"차", 1},
          {u"fragment_a", u"힌트", 2, LiteralAttribute::Hint},
          {u"fragment_b", u"힌트", 3, LiteralAttribute::Hint}},
         {u"fragment_text_1", u"fragment_text_1", u"fragment_text_1_2", u"fragment_hint_2",
          u"fragment_hint_2"}},
        {"a shared text with a meaning keeps its meaning",
         {{u"fragment_detail_result_preview", u"スコア", 2},
          {u"fragment_easy_result_preview", u"スコア", 5}},
         {u"score", u"score"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NamingRow> rows;
        for (const Row& r : c.rows) {
            const Text generated = u"g-" + Text(1, static_cast<char16_t>(u'a' + rows.size()));
            // The id is left empty so that it cannot name the row; what remains is the meaning, as
            // for スコア, or the place.
            rows.push_back({generated, generated, r.value, {r.attribute, u""}, r.layout, r.number});
        }
        EXPECT_EQ(Printables(ProposeNames(rows, {}, u"", u"")), Printables(c.names));
    }
}

// Decides whether a mixed text may be named from its Latin words. Accented letters such as those
// in "Größe" count on the Latin side, and a text with no letters at all gives false.
TEST(AsciiWordsCarryText, TableOfValues) {
    // The pairs around the limit show that a tie goes to the Latin letters: "ab 日本" has two
    // against two and passes, "ab 日本語" has two against three and fails. Characters outside the
    // basic plane count once although they take two UTF-16 units each, so 𠀀𠀀 beside "ab" is still
    // a tie. The letters of format markers do not count, which leaves "%1$s %2$d" with none.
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
        {u"\\u00e9\\u00e9 \u00e9", true},
        {u"Größe", true},
        {u"Ünïcödé", true},
        {u"Привет é", false},
        {u"𠀀𠀀 ab", true},
        {u"𠀀𠀀𠀀 ab", false},
        {u"Ω a", true},
    };
    for (const auto& [value, carried] : cases) {
        // The value is added to the message because the loop sets no trace; a bare true against
        // false would not tell which text failed.
        EXPECT_EQ(AsciiWordsCarryText(value), carried) << Printable(value);
    }
}

// Tests the word step alone, before any prefix, number or attribute word. An empty result means
// the text has no words worth a name, which in ProposeNames leads on to the place.
TEST(NameFromText, TableOfValues) {
    // In "50% off, %.2f%% %-5s %tY" the real markers vanish, but the percent sign after 50 must
    // not swallow the "o" of "off"; as the name would start with a digit, "text" goes in front,
    // giving text_50_off. Written escapes and entities separate words, so \n splits "line" from
    // "break" and an escaped é leaves only the "t" beside it, while a literal é becomes "e".
    // Little words are kept next to a real one, as in the_end, but give nothing alone.
    const std::vector<std::pair<Text, Text>> cases = {
        {u"Save changes", u"save_changes"},
        {u"%1$s of %2$d items", u"of_items"},
        {u"RPM: ", u"rpm"},
        {u"50% off, %.2f%% %-5s %tY", u"text_50_off"},
        {u"Line\\nbreak \\u00e9t\\u00E9 it\\'s", u"line_break_t_it_s"},
        {u"&lt;b&gt;Bold&#10;&#xA0;face &amp;", u"b_bold_face"},
        {u"R&D & co", u"r_d_co"},
        {u"Über größe", u"uber_grosse"},
        {u"Paramètres Configuración Zurück Öffnen", u"parametres_configuracion_zuruck_offnen"},
        {u"Æble ŒUVRE Øre þing Łódź", u"aeble_oeuvre_ore_thing_lodz"},
        {u"合計", u""},
        {u"", u""},
        {u"42", u""},
        {u"%1$s of %2$d", u""},
        {u"%s and %d", u""},
        {u"The end", u"the_end"},
        {u"A to B", u"a_to_b"},
        {u"It's", u""},
        {u"TextView:", u""},
        {u"Text View 2", u""},
        {u"Zzz", u""},
        {u"AutoFitTextView", u"auto_fit_text_view"},
        {u"BaseMultiItemQuickAdapter", u"base_multi_item_quick_adapter"},
    };
    for (const auto& [value, name] : cases) {
        // Both sides are made printable, as in the tests above, and the input is added to the
        // message so that an unexpected empty name can be traced to its row.
        EXPECT_EQ(Printable(NameFromText(value)), Printable(name)) << Printable(value);
    }
}

// A row taken out of its resource gets the next number that nothing holds, in any case: not the
// rows' names, the existing entries, other values files' names or those given elsewhere.
TEST(Naming, NameOfItsOwnIsHeldByNothing) {
    // Each candidate is blocked by a different holder: save_2 by the row name Save_2, which
    // differs only in case, save_3 by another values file and save_4 by a name given elsewhere.
    // The first free one is save_5, so skipping any of the checks would change the result.
    const std::multimap<Text, Text> defined = {{u"save_3", u"save_3"}};
    const std::multimap<Text, std::pair<Text, Text>> given = {{u"save_4", {u"save_4", u"x"}}};
    EXPECT_EQ(Printable(NameOfItsOwn(u"save", {u"save", u"Save_2"}, {&defined, &given})),
              "save_5");
    // The last argument can be left out when nothing is held elsewhere. The row's present name is
    // in the list itself, and the numbers begin at 2, as they do for clashes in ProposeNames.
    EXPECT_EQ(Printable(NameOfItsOwn(u"save", {u"save"})), "save_2");
}

}  // namespace
}  // namespace tessaly
