// English names from the meaning of Japanese and Chinese texts (engine/Meaning.h), and the table
// they come from (engine/Glossary.tsv).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Glossary.h"
#include "engine/Meaning.h"
#include "engine/Naming.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

// The data is sorted by the texts' UTF-8 bytes (the lookup searches it by halves), holds each
// text once, and every name and -ing form is empty or snake_case of at most four words that a
// resource may carry.
TEST(Glossary, SortedUniqueAndEveryNameUsable) {
    std::string_view data = GlossaryData();
    while (data.starts_with('#')) {
        data.remove_prefix(data.find('\n') + 1);
    }
    std::size_t entries = 0;
    std::string_view previous;
    for (std::size_t start = 0, next = 0; start < data.size(); start = next, ++entries) {
        const GlossaryEntry entry = GlossaryEntryAt(data, start, next);
        ASSERT_FALSE(entry.text.empty());
        EXPECT_LT(previous, entry.text) << entry.text;
        previous = entry.text;
        for (const std::string_view name :
             {entry.japaneseName, entry.japaneseProgressive, entry.chineseName,
              entry.chineseProgressive}) {
            EXPECT_LE(std::count(name.begin(), name.end(), '_'), 3) << entry.text;
            EXPECT_TRUE(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") ==
                            std::string_view::npos &&
                        !name.starts_with('_') && !name.ends_with('_') &&
                        name.find("__") == std::string_view::npos)
                << entry.text << " " << name;
        }
    }
    EXPECT_GT(entries, 100000u);
    EXPECT_TRUE(data.ends_with('\n'));
}

// The lookup finds the first and the last entry, a text between two entries nowhere, and tells
// whether a longer text follows.
TEST(Glossary, LookUp) {
    std::string_view data = GlossaryData();
    while (data.starts_with('#')) {
        data.remove_prefix(data.find('\n') + 1);
    }
    std::size_t next = 0;
    const GlossaryEntry first = GlossaryEntryAt(data, 0, next);
    const GlossaryEntry last =
        GlossaryEntryAt(data, data.rfind('\n', data.size() - 2) + 1, next);
    for (const GlossaryEntry& entry : {first, last}) {
        const Text text = testing::FromUtf8(std::string(entry.text));
        const GlossaryMatch match = LookUpGlossary(text);
        ASSERT_TRUE(match.entry.has_value()) << entry.text;
        EXPECT_EQ(match.entry->chineseName, entry.chineseName);
        EXPECT_FALSE(LookUpGlossary(text + u"\uFFFF").entry.has_value());
    }
    EXPECT_TRUE(LookUpGlossary(u"キャンセル").entry.has_value());
    EXPECT_TRUE(LookUpGlossary(u"キャンセ").longerFollows);
    EXPECT_FALSE(LookUpGlossary(u"キャンセ").entry.has_value());
    EXPECT_FALSE(LookUpGlossary(u"").entry.has_value());
    EXPECT_FALSE(LookUpGlossary(u"\xD800").entry.has_value());
}

TEST(NameFromMeaning, TableOfTexts) {
    const std::vector<std::pair<Text, Text>> cases = {
        {u"キャンセル", u"cancel"},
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
        {u"正在刷新...", u"refreshing"},
        {u"文件夹中的照片", u"folder_photograph"},
        // Mixed texts name both parts in order, CamelCase apart, numbers left out.
        {u"Wi-Fi 設定", u"wi_fi_settings"},
        {u"你好Darren", u"hello_darren"},
        {u"Step3: 分析の結果", u"step3_analysis_result"},
        {u"写真 (2) を共有", u"photograph_share"},
        // Spaces, full-width spaces and middle dots between CJK characters align them; brackets
        // and punctuation are left out.
        {u"性 别", u"gender"},
        {u"性　别", u"gender"},
        {u"邮  箱", u"mailbox"},
        {u"ヘルプ・メニュー", u"help_menu"},
        {u"下一步＞", u"next"},
        {u"【下一步】", u"next"},
        // The sense a label takes: the noun form of a verb, the first sense, and a noun of an
        // action glossed by gerunds named by its noun.
        {u"介绍", u"introduction"},
        {u"点", u"point"},
        {u"ログアウト", u"logout"},
        // Particles are passed over only where no longer word starts there: はい is a word.
        {u"はい", u"yes"},
        // The framework's texts say "File" and "Document" as often: the dictionary, read with
        // the same texts, decides.
        {u"文件", u"file"},
        {u"删除文件", u"delete_file"},
        // Uncovered: a character no word of the glossary starts with, another script, nothing but
        // particles, too many words, nothing of the glossary at all; a word the sources disagree
        // on (输入: "import" first, the framework's texts "Type" and "Enter") names nothing, alone
        // or in a compound.
        {u"吾輩は猫である", u""},
        {u"输入", u""},
        {u"输入地址", u""},
        {u"설정", u""},
        {u"の", u""},
        {u"", u""},
        {u"ABC", u""},
        {u"名前とパスワードとメールと住所と電話", u""},
        // A word used as a verb needs an action: 発生 is "outbreak" first, 削除 "delete".
        {u"エラーが発生しました", u""},
        {u"ファイルを削除しました", u"file_delete"},
        // A negative ending would be lost from the name and say the opposite; "make it X" is an
        // action X's sense does not name (有効: "valid", 有効にする: "enable"). A whole glossary
        // text holding the negation names it.
        {u"使用しない", u""},
        {u"サポートされていない設定", u""},
        {u"検出を有効にする", u""},
        {u"コンテンツが利用できません", u"contents_not_available"},
        // Demonstratives and として name nothing: この is "this", never its later sense "last".
        {u"このプレイリストを削除しますか？", u"playlist_delete"},
        {u"ホームとして設定", u"home_settings"},
        // A loanword the glossary lacks is not cut into two-kana words (スペイン: スペ, イン);
        // a short loanword may end a compound.
        {u"スペイン語（スペイン）", u""},
        {u"ワンタップ測定", u""},
        {u"チャンネルタブ", u"channel_tab"},
        // A loanword's source language narrows none of its glosses: テーマ is "theme (ger:
        // Thema)" first.
        {u"テーマ", u"theme"},
        // The framework's Chinese texts holding 消息 say "messages", which no gloss gives.
        {u"消息", u""},
        // Three words but longer than 40 characters.
        {u"Internationalization Configuration 設定", u""},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(Printable(NameFromMeaning(text)), Printable(name)) << Printable(text);
    }
}

// Japanese and Chinese write some words alike and mean other things by them: the conversion's
// language picks the name, and a text's own kana tell it where no language is given.
TEST(NameFromMeaning, TheLanguagePicksTheName) {
    struct Case {
        Text text;
        Text japanese;
        Text chinese;
    };
    const std::vector<Case> cases = {
        {u"写真", u"photograph", u"portrait"},
        {u"刷新", u"renovation", u"refresh"},
        {u"点", u"dot", u"point"},
        {u"取得中", u"", u"acquiring"},
        {u"共有", u"share", u"share"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(NameFromMeaning(c.text, CjkLanguage::Japanese)), Printable(c.japanese))
            << Printable(c.text);
        EXPECT_EQ(Printable(NameFromMeaning(c.text, CjkLanguage::Chinese)), Printable(c.chinese))
            << Printable(c.text);
    }
    EXPECT_EQ(Printable(NameFromMeaning(u"写真を共有")), "photograph_share");
    EXPECT_EQ(Printable(NameFromMeaning(u"写真")), "portrait");
    EXPECT_TRUE(HoldsKana(u"写真を"));
    EXPECT_FALSE(HoldsKana(u"写真・ー"));
}

// A table of UI texts kept for judging the names: common words, and texts of real Japanese and
// Chinese apps (a video analysis app, a recipe app, the XUI library's demo app), each with the
// names a Japanese or Chinese team would keep, named in its app's language, and the near names
// that say the right thing in words a reviewer would change. The others are wrong: a text the
// glossary cannot name well must get no name instead. The goal is nine in ten accepted and none
// wrong; the test holds what is reached so that no change falls back.
TEST(NameFromMeaning, UiTextsOfRealAppsGetTheirEnglishNames) {
    struct Case {
        Text text;
        std::set<Text> names;
        std::set<Text> near = {};
    };
    const std::vector<Case> japanese = {
        {u"保存", {u"save"}},
        {u"設定", {u"settings"}},
        {u"検索", {u"search"}},
        {u"キャンセル", {u"cancel"}},
        {u"読み込み中", {u"loading"}, {u"reading"}},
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
        {u"通知", {u"notification", u"notifications"}, {u"alerts"}},
        {u"メッセージ", {u"message", u"messages"}},
        {u"ホーム", {u"home"}},
        {u"エラー", {u"error"}},
        {u"開く", {u"open"}},
        {u"再試行", {u"retry", u"try_again"}},
        {u"言語", {u"language"}},
        {u"日付", {u"date"}},
        {u"ダウンロード", {u"download"}},
        // The video analysis app.
        {u"スコア", {u"score"}},
        {u"エクスポート", {u"export"}},
        {u"履歴一覧", {u"history", u"history_list", u"log_list"}, {u"log_summary"}},
        {u"関節角度データ", {u"joint_angle_data"}},
        {u"股関節", {u"hip_joint", u"hip"}},
        {u"ひざ", {u"knee"}},
        {u"足首", {u"ankle"}},
        {u"ひじ", {u"elbow"}},
        {u"選択された動画", {u"selected_video", u"selection_video"}},
        {u"エラーが発生しました", {u"error_occurred", u"error_occurrence", u"error"}},
        {u"お気に入り", {u"favorite", u"favorites", u"favourite"}},
        {u"取得中", {u"loading", u"fetching", u"getting", u"acquiring"}},
        {u"Step3: 分析結果", {u"step3_analysis_result"}},
        {u"分析する", {u"analyze", u"analyse", u"analysis"}},
        {u"動画を選択", {u"select_video", u"video_selection", u"choose_video"}},
        // The Japanese translations of four open apps of the corpus (NewPipe, Gadgetbridge,
        // Amaze File Manager, OwnTracks): every fortieth of their texts of one to three English
        // words, each judged against the app's own English text, not chosen for the glossary.
        {u"インストール", {u"install"}, {u"installation"}},
        {u"削除", {u"delete", u"remove"}},
        {u"検索履歴", {u"search_history"}},
        {u"インポートしました", {u"imported", u"import_complete"}, {u"import"}},
        {u"速度", {u"speed", u"tempo"}},
        {u"アプリの更新", {u"app_update", u"app_updates", u"updates"}, {u"application_update"}},
        {u"最近追加された", {u"recently_added"}, {u"recently_add"}},
        {u"3 番目のアクションボタン", {u"third_action_button"}},
        {u"年齢制限", {u"age_limit", u"age_restriction"}},
        {u"すべてのネットワーク", {u"all_networks", u"any_network"}},
        {u"トラック", {u"track", u"tracks"}},
        {u"デバイスを見つける", {u"find_device", u"find_lost_device"}, {u"device_discover"}},
        {u"サイレント モード", {u"silent_mode", u"do_not_disturb"}},
        {u"未接続", {u"not_connected", u"disconnected"}},
        {u"振動", {u"vibration"}},
        {u"カロリー", {u"calorie", u"calories"}},
        {u"データの管理", {u"data_management", u"manage_data"}},
        {u"自動", {u"automatic", u"auto"}},
        {u"ステータス", {u"status"}},
        {u"その他", {u"other", u"others", u"more"}},
        {u"15分ごと", {u"every_15_minutes", u"fifteen_minutes"}},
        {u"ストップウォッチ", {u"stopwatch"}},
        {u"電源オフ", {u"power_off", u"shutdown"}},
        {u"バイブ強さ", {u"vibration_strength"}, {u"vibrator_strength"}},
        {u"アプリローダーの URL", {u"app_loader_url", u"application_loader_url"}},
        {u"Bluetooth 通話のペアリング", {u"bluetooth_call_pairing", u"bluetooth_calls_pairing"}},
        {u"ストレスデータを取得中", {u"fetching_stress_data", u"loading_stress_data"}},
        {u"検出を有効にする", {u"enable_detection", u"detection_enabled"}},
        {u"イベント リマインダー", {u"event_reminder"}},
        {u"サポートされていない設定を有効にする", {u"enable_unsupported_settings"}},
        {u"デバイスの名前", {u"device_name"}},
        {u"釣り", {u"fishing"}},
        {u"セーリング", {u"sailing"}},
        {u"すべてのワークアウト", {u"all_workouts", u"total_workout"}, {u"everything_workout"}},
        {u"身体組成", {u"body_composition"}},
        {u"ボウリング", {u"bowling"}},
        {u"中ボタン（短）", {u"middle_button_short"}},
        {u"心拍数", {u"heart_rate", u"pulse_rate"}},
        {u"開始", {u"start"}},
        {u"細い円", {u"thin_circle"}},
        {u"外音取り込み機能の設定", {u"ambient_sound_settings", u"ambient_sound_options"}},
        {u"通知音と音声ガイダンス", {u"notification_sounds_voice_guidance",
                                     u"notification_sound_voice_guide"}},
        {u"自転車の検出", {u"bicycle_detection", u"bike_detection", u"recognize_biking"}},
        {u"Wi-Fi ホットスポット", {u"wi_fi_hotspot", u"wi_fi_hot_spot"}},
        {u"1か月間の歩数", {u"steps_per_month", u"monthly_steps"}, {u"month_number_steps"}},
        {u"戻る", {u"back", u"previous"}},
        {u"フォルダ", {u"folder"}},
        {u"ディレクトリー", {u"directory", u"directories"}},
        {u"新しいファイル", {u"new_file"}},
        {u"ロシア語", {u"russian"}},
        {u"SMB 接続", {u"smb_connection"}, {u"smb_connect"}},
        {u"正規表現", {u"regular_expression"}},
        {u"カメラ モデル", {u"camera_model"}},
        {u"クラウドプラグインを入手する", {u"get_cloud_plugin"}, {u"cloud_plugin_acquisition"}},
        {u"ブックマーク", {u"bookmark", u"bookmarks"}},
        {u"処理済", {u"processed", u"done"}},
        {u"バッテリー最適化の設定", {u"battery_optimization_settings"}},
        {u"ログ", {u"log", u"logs"}},
        {u"変更履歴", {u"change_log", u"changelog", u"change_history"}},
        {u"レポート", {u"report", u"reporting"}},
        {u"ステータス不明", {u"status_unknown", u"unknown_status"}},
    };
    const std::vector<Case> chinese = {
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
        {u"帮助", {u"help"}, {u"assistance"}},
        {u"注册", {u"register", u"sign_up", u"enroll"}},
        {u"完成", {u"done", u"complete", u"finish"}},
        {u"错误", {u"error"}},
        {u"打开", {u"open"}},
        {u"下载", {u"download"}},
        {u"图片", {u"image", u"picture"}},
        {u"文件", {u"file"}},
        {u"语言", {u"language"}},
        {u"日期", {u"date"}},
        {u"重试", {u"retry", u"try_again"}},
        // Real apps' texts.
        {u"评论", {u"comment", u"comments"}},
        {u"压缩", {u"compress", u"compression"}},
        {u"出生日期", {u"date_birth", u"birth_date", u"date_of_birth", u"birthday"}},
        {u"推荐给好友", {u"recommend_friend", u"recommend_friends", u"recommend_to_friends"},
         {u"recommendation_friend"}},
        {u"菜谱标题", {u"recipe_title"}},
        {u"消息", {u"message", u"messages"}},
        {u"上传", {u"upload"}},
        {u"手机号", {u"phone_number", u"mobile_number", u"mobile_phone_number"}},
        {u"点", {u"point", u"points"}},
        {u"介绍", {u"introduction", u"intro"}},
        {u"个人中心", {u"personal_center", u"profile", u"user_center"}},
        {u"退出登录", {u"log_out", u"logout", u"sign_out"}},
        {u"发布", {u"publish", u"post", u"release"}},
        {u"正在刷新...", {u"refreshing"}},
        {u"关于APP", {u"about_app"}, {u"concerning_app"}},
        {u"你好Darren", {u"hello_darren"}},
        {u"头 像", {u"avatar", u"portrait", u"profile_picture"}},
        {u"性 别", {u"gender", u"sex"}},
        {u"邮 箱", {u"email", u"mailbox"}},
        // The XUI library's demo app.
        {u"获取验证码", {u"get_verification_code", u"get_code", u"obtain_verification_code"},
         {u"gain_verification_code"}},
        {u"收藏", {u"favorite", u"collect", u"collection", u"favorites"}},
        {u"开始", {u"start", u"begin"}},
        {u"默认", {u"default"}},
        {u"重 置", {u"reset"}},
        {u"选择图片", {u"select_image", u"select_picture", u"choose_picture", u"choose_image"}},
        {u"输入密码", {u"enter_password", u"input_password"}},
        {u"点赞", {u"like", u"thumbs_up"}},
        {u"清空", {u"clear", u"empty"}},
        {u"重复密码", {u"repeat_password", u"confirm_password"}},
        {u"输入手机号码", {u"enter_phone_number", u"input_phone_number",
                          u"enter_mobile_number", u"input_mobile_phone_number"}},
        {u"身高", {u"height"}},
        {u"警告", {u"warning", u"warn"}},
        {u"裁剪", {u"crop", u"cut", u"cut_out", u"clip"}},
        {u"翻译", {u"translate", u"translation"}},
        {u"缩放", {u"zoom", u"scale"}},
        {u"结果", {u"result"}, {u"outcome"}},
        {u"清除日志", {u"clear_log", u"clear_logs"}},
        {u"添加标签", {u"add_tag", u"add_label"}},
        {u"选择城市", {u"select_city", u"choose_city"}},
        {u"背景颜色", {u"background_color", u"background_colour"}},
        {u"透明度", {u"transparency", u"opacity"}},
        {u"自定义标题", {u"custom_title"}},
        {u"隐藏键盘", {u"hide_keyboard"}},
        {u"旋转", {u"rotate", u"rotation"}},
    };
    std::size_t accepted = 0;
    std::size_t none = 0;
    std::vector<std::string> nearNames;
    std::vector<std::string> misses;
    std::vector<std::string> wrong;
    for (const auto& [language, cases] :
         {std::pair(CjkLanguage::Japanese, &japanese), std::pair(CjkLanguage::Chinese, &chinese)}) {
        for (const Case& c : *cases) {
            const Text name = NameFromMeaning(c.text, language);
            const std::string line = Printable(c.text) + " -> " + Printable(name);
            if (c.names.count(name) > 0) {
                ++accepted;
            } else if (c.near.count(name) > 0) {
                nearNames.push_back(line);
            } else if (name.empty()) {
                ++none;
                misses.push_back(line);
            } else {
                wrong.push_back(line);
            }
        }
    }
    const std::size_t total = japanese.size() + chinese.size();
    std::string report = std::to_string(accepted) + " of " + std::to_string(total) +
                         " accepted, " + std::to_string(nearNames.size()) + " near, " +
                         std::to_string(none) + " without a name, " +
                         std::to_string(wrong.size()) + " wrong";
    for (const std::string& miss : nearNames) {
        report += "\n  near:  " + miss;
    }
    for (const std::string& miss : misses) {
        report += "\n  none:  " + miss;
    }
    for (const std::string& miss : wrong) {
        report += "\n  wrong: " + miss;
    }
    // Reached: 149 of 190 (78 %), none wrong: 113 of the 129 common words and texts of the first
    // three apps, 36 of the 61 texts of the corpus apps.
    EXPECT_GE(accepted, 149u) << report;
    EXPECT_TRUE(wrong.empty()) << report;
    std::cout << report << '\n';
}

}  // namespace
}  // namespace tessaly
