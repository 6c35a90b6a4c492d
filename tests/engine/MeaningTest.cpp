// English names from the meaning of Japanese and Chinese texts (engine/Meaning.h), and the table
// they come from (engine/Glossary.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Glossary.h"
#include "engine/Meaning.h"
#include "engine/Naming.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

// The table is sorted by UTF-16 code units (the lookup searches it by halves), holds each text
// once, and every name is empty or snake_case of at most four words that a resource may carry.
TEST(Glossary, SortedUniqueAndEveryNameUsable) {
    const auto entries = Glossary();
    ASSERT_GT(entries.size(), 1000u);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_LT(entries[i - 1].text, entries[i].text) << Printable(Text(entries[i].text));
    }
    for (const GlossaryEntry& entry : entries) {
        const Text name(entry.name.begin(), entry.name.end());
        EXPECT_TRUE(name.empty() || SnakeCase(name) == name) << entry.name;
        EXPECT_LE(std::count(name.begin(), name.end(), u'_'), 3) << entry.name;
        EXPECT_TRUE(name.find_first_not_of(u"abcdefghijklmnopqrstuvwxyz_") == Text::npos)
            << entry.name;
    }
}

TEST(NameFromMeaning, TableOfTexts) {
    const std::vector<std::pair<Text, Text>> cases = {
        {u"キャンセル", u"cancel"},
        {u"共有", u"share"},
        {u"分享", u"share"},
        {u"用户名", u"username"},
        // The framework gives 保存 as "Remember" and "Save": the dictionaries know only saving.
        {u"保存", u"save"},
        // "No" and "No thanks" as often: the word they share.
        {u"いいえ", u"no"},
        // Ends of punctuation, spaces and ellipses are passed over.
        {u"  設定…", u"settings"},
        {u"削除しますか？", u"delete"},
        // The framework's own text before its words.
        {u"パスワードを入力", u"enter_password"},
        // A compound by longest match, particles and endings passed over.
        {u"ファイルを削除", u"file_delete"},
        {u"读取文件夹", u"read_folder"},
        // One word and 中: that word going on; 中 elsewhere is passed over.
        {u"加载中…", u"loading"},
        {u"下载中", u"downloading"},
        {u"保存中", u"saving"},
        {u"文件夹中的照片", u"folder_picture"},
        // ASCII words of a mixed text stay, CamelCase apart, numbers left out.
        {u"Wi-Fi 設定", u"wi_fi_settings"},
        {u"写真 (2)", u"photo"},
        // Uncovered: a character no word of the glossary starts with, another script, nothing but
        // particles, too many words, nothing of the glossary at all; a word the sources disagree
        // on ("Document" and "File" as often) names nothing, alone or in a compound.
        {u"吾輩は猫である", u""},
        {u"文件", u""},
        {u"删除文件", u""},
        {u"설정", u""},
        {u"の", u""},
        {u"", u""},
        {u"ABC", u""},
        {u"名前とパスワードとメールと住所と電話", u""},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(Printable(NameFromMeaning(text)), Printable(name)) << Printable(text);
    }
}

// A table of common UI texts kept for judging the names: each with the names a Japanese or
// Chinese team would give it. At least nine in ten must get one of them; the others must get no
// name rather than a wrong one where the sources disagree.
TEST(NameFromMeaning, CommonUiTextsGetTheirEnglishNames) {
    const std::vector<std::pair<Text, std::set<Text>>> cases = {
        {u"保存", {u"save"}},
        {u"設定", {u"settings"}},
        {u"検索", {u"search"}},
        {u"キャンセル", {u"cancel"}},
        {u"読み込み中", {u"loading"}},
        {u"削除", {u"delete"}},
        {u"編集", {u"edit"}},
        {u"閉じる", {u"close"}},
        {u"戻る", {u"back"}},
        {u"次へ", {u"next"}},
        {u"完了", {u"done"}},
        {u"送信", {u"send"}},
        {u"ログイン", {u"login", u"log_in", u"sign_in"}},
        {u"ログアウト", {u"logout", u"log_out", u"sign_out"}},
        {u"パスワード", {u"password"}},
        {u"ユーザー名", {u"username", u"user_name"}},
        {u"メール", {u"email", u"mail"}},
        {u"名前", {u"name"}},
        {u"住所", {u"address"}},
        {u"電話番号", {u"phone_number", u"telephone_number"}},
        {u"はい", {u"yes"}},
        {u"いいえ", {u"no"}},
        {u"共有", {u"share"}},
        {u"コピー", {u"copy"}},
        {u"貼り付け", {u"paste"}},
        {u"追加", {u"add"}},
        {u"更新", {u"update", u"refresh"}},
        {u"ヘルプ", {u"help"}},
        {u"通知", {u"notification", u"notifications"}},
        {u"メッセージ", {u"message", u"messages"}},
        {u"ホーム", {u"home"}},
        {u"エラー", {u"error"}},
        {u"開く", {u"open"}},
        {u"再試行", {u"retry", u"try_again"}},
        {u"言語", {u"language"}},
        {u"日付", {u"date"}},
        {u"ダウンロード", {u"download"}},
        {u"设置", {u"settings"}},
        {u"取消", {u"cancel"}},
        {u"登录", {u"login", u"log_in", u"sign_in"}},
        {u"密码", {u"password"}},
        {u"加载中", {u"loading"}},
        {u"删除", {u"delete"}},
        {u"编辑", {u"edit"}},
        {u"搜索", {u"search"}},
        {u"确定", {u"ok"}},
        {u"确认", {u"confirm"}},
        {u"提交", {u"submit"}},
        {u"返回", {u"back"}},
        {u"下一步", {u"next"}},
        {u"关闭", {u"close"}},
        {u"复制", {u"copy"}},
        {u"粘贴", {u"paste"}},
        {u"添加", {u"add"}},
        {u"用户名", {u"username", u"user_name"}},
        {u"电话", {u"phone", u"telephone"}},
        {u"地址", {u"address"}},
        {u"发送", {u"send"}},
        {u"刷新", {u"refresh"}},
        {u"帮助", {u"help"}},
        {u"注册", {u"register", u"sign_up"}},
        {u"完成", {u"done", u"complete", u"finish"}},
        {u"错误", {u"error"}},
        {u"打开", {u"open"}},
        {u"下载", {u"download"}},
        {u"图片", {u"image", u"picture"}},
        {u"文件", {u"file"}},
        {u"语言", {u"language"}},
        {u"日期", {u"date"}},
        {u"重试", {u"retry", u"try_again"}},
    };
    std::size_t named = 0;
    std::vector<std::string> misses;
    for (const auto& [text, names] : cases) {
        const Text name = NameFromMeaning(text);
        if (names.count(name) > 0) {
            ++named;
        } else {
            misses.push_back(Printable(text) + " -> " + Printable(name));
        }
    }
    std::string missed;
    for (const std::string& miss : misses) {
        missed += "\n  " + miss;
    }
    EXPECT_GE(named * 10, cases.size() * 9) << named << " of " << cases.size() << missed;
    std::cout << named << " of " << cases.size() << " named as expected" << missed << '\n';
}

}  // namespace
}  // namespace tessaly
