// The window in the language the system asks for, chosen as the program chooses it at start-up
// (the test runs once per LANG: C and en_US.UTF-8 give English, ja_JP.UTF-8 the Japanese texts of
// the code): menus, tabs, labels, accessible names, message boxes, the About box and Qt's own
// texts, and in English no label cut at 1366 × 768.
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/AboutDlg.h"
#include "app/TessalyApp.h"
#include "platform/ScopedOverride.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"

using tessaly::testing::DialogWindow;
using tessaly::testing::RecordingMessages;
namespace res = tessaly::res;

namespace {

// As the program reads the environment: a Japanese locale for messages gives the texts of the
// code (the run with the tests' usual pin sets LC_ALL), anything else English.
bool English() {
    // The order is the precedence of the locale variables: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG. The first one that is not empty decides alone, so LC_ALL=C with
    // LANG=ja_JP.UTF-8 gives English. A variable set to an empty string counts as unset and the
    // next one is asked.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const QString locale = qEnvironmentVariable(variable); !locale.isEmpty()) {
            // Only the start is compared, so "ja" and "ja_JP.UTF-8" both mean Japanese, while "C"
            // and "en_US.UTF-8" mean English.
            return !locale.startsWith(QLatin1String("ja"));
        }
    }
    return true;
}

// The text for the language of this run.
QString Expect(const char* japanese, const char* english) {
    // The environment is read again at each call, so it must not change during a run. Both texts
    // are decoded as UTF-8, the encoding this source must keep.
    return QString::fromUtf8(English() ? english : japanese);
}

// Unanchored: a single kanji or kana anywhere in a text is a match, so a half-translated text is
// found as well.
const QRegularExpression kJapanese(QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}]"));

// Every text the window shows or tells a screen reader: widgets' texts, titles, tooltips and
// accessible names, menu items, tabs.
QStringList TextsOf(QWidget* root) {
    QStringList texts{root->windowTitle()};
    // The search is recursive and takes hidden widgets too, so pages of tabs that are not in front
    // are read as well. It leaves out the root itself, which is why the root is put in front
    // afterwards.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName();
        // A widget may have no accessible interface, hence the null check. The name asked here can
        // differ from accessibleName(), since Qt may derive it from the widget's text or from the
        // label that is its buddy. The interface belongs to Qt and is not deleted here.
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget)) {
            texts << a->text(QAccessible::Name) << a->text(QAccessible::Description);
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Going through the base class takes in check boxes, radio buttons and tool buttons
            // along with push buttons.
            texts << button->text();
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                texts << tabs->tabText(i);
            }
        }
        for (const QAction* action : widget->actions()) {
            texts << action->text() << action->toolTip();
        }
    }
    // An empty string compares equal to a null one, so this drops every blank text, not only the
    // null ones.
    texts.removeAll(QString());
    return texts;
}

// The texts of the menu bar, a popup's items indented under it.
QStringList MenuTexts(const QList<QAction*>& actions, const QString& indent = {}) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            // Separators have no place in the expected lists, so moving one does not fail the menu
            // test.
            continue;
        }
        texts << indent + action->text();
        if (action->menu()) {
            // Each level adds two spaces, and a popup's items follow right after its own entry:
            // "&Options", then "  &Import from", then "    &Clipboard".
            texts << MenuTexts(action->menu()->actions(), indent + QStringLiteral("  "));
        }
    }
    return texts;
}

// The window over a copy of the small app, its message boxes recorded (questions answered No).
struct AppWindow {
    // The body runs after all members are built, so the temporary folder already exists; the
    // window does too, and it learns of the files only when a test presets their paths.
    AppWindow() { tessaly::testing::CopyTree(QFINDTESTDATA("../data/app"), dir.path()); }
    QString Path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }

    // The order of the members matters. The recorder must exist before the override takes its
    // address, and the window comes last so that it is destroyed first, while the recorder and the
    // folder are still there.
    RecordingMessages messages;
    tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> scope{
        tessaly::platform::MessageRunnerSlot(), &messages};
    QTemporaryDir dir;
    DialogWindow w;
};

}  // namespace

// QtTest runs initTestCase before the other slots, even when a single one is picked on the command
// line. The others each build their own window, so none depends on what another left in its
// window.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menusTabsAndLabels();
    void nothingJapaneseInEnglish();
    void messageBoxes();
    void aboutBoxAndQtsOwnTexts();
    void labelsFitALaptopScreen();
};

void TestLanguage::initTestCase() {
    // The object is gone when this slot returns, so the later tests build on what InitApplication
    // leaves behind in the process, not on the object.
    CTessalyApp app;
    app.InitApplication();
}

void TestLanguage::menusTabsAndLabels() {
    DialogWindow w;
    QVERIFY(w.Show());
    const QStringList menus = MenuTexts(w.dlg.GetMenu()->actions());
    // The whole list is compared, with order, nesting and '&' included. An item added, moved or
    // given another access key therefore has to be changed here in both languages.
    const QStringList expected = English() ? QStringList{"&File",
                                                         "  &Parse",
                                                         "  &Name from values",
                                                         "  &Save",
                                                         "  &Close",
                                                         "&Options",
                                                         "  &Import from",
                                                         "    &Clipboard",
                                                         "    &File",
                                                         "    Fol&der",
                                                         "  &Line ending",
                                                         "    &CR+LF",
                                                         "    &LF",
                                                         "    C&R",
                                                         "    &Keep each file's own",
                                                         "E&dit",
                                                         "  &Undo",
                                                         "  &Redo",
                                                         "  &Find",
                                                         "  Give this row its &own name",
                                                         "&About Tessaly..."}
                                           : QStringList{"ファイル(&F)",
                                                         "  解析(&X)",
                                                         "  値から名前を付ける(&N)",
                                                         "  保存(&S)",
                                                         "  閉じる(&C)",
                                                         "オプション(&O)",
                                                         "  取込み方法(&I)",
                                                         "    クリップボード(&C)",
                                                         "    ファイル(&F)",
                                                         "    フォルダー(&D)",
                                                         "  改行コード(&L)",
                                                         "    CR+LF(&C)",
                                                         "    LF(&L)",
                                                         "    CR(&R)",
                                                         "    元のまま(&O)",
                                                         "編集(&D)",
                                                         "  元に戻す(&U)",
                                                         "  やり直し(&R)",
                                                         "  検索(&F)",
                                                         "  この行だけ別の名前にする(&O)",
                                                         "バージョン情報 Tessaly(&A)..."};
    QCOMPARE(menus, expected);

    QCOMPARE(w.dlg.Tabs()->tabText(0), Expect("変換(&C)", "&Convert"));
    QCOMPARE(w.dlg.Tabs()->tabText(1), Expect("編集(&E)", "&Edit"));
    // Looks the label up and reads its text at each call, so the same id can be asked again after
    // a command has changed the text.
    const auto label = [&](int id) {
        return tessaly::platform::GetDlgItem<QLabel>(&w.dlg, id)->text();
    };
    QCOMPARE(label(res::IDC_STATIC_LAYOUT_CAPTION), Expect("レイアウト XML(&Y)", "La&yout XML"));
    QCOMPARE(label(res::IDC_STATIC_STRINGS_CAPTION), Expect("String XML(&T)", "S&tring XML"));
    QCOMPARE(label(res::IDC_STATIC_LAYOUT_LABEL), Expect("レイアウト XML(&L)", "&Layout XML"));
    QCOMPARE(label(res::IDC_STATIC_LAYOUT_CHOICE),
             Expect("表示するレイアウト(&W)", "Sho&w layout"));
    QStringList optionLabels;
    for (const QLabel* l : tessaly::testing::OptionPanel(w.dlg)->findChildren<QLabel*>()) {
        // Line breaks inside a caption are taken out, so the comparison does not depend on where
        // it is broken. text() returns a copy, and the label itself stays as it is.
        optionLabels << l->text().remove(u'\n');
    }
    const QStringList expectedLabels =
        English() ? QStringList{"&Prefix", "S&uffix", "New names"}
                  : QStringList{"接頭辞(&P)", "接尾辞(&U)", "Stringリソース生成オプション"};
    QCOMPARE(optionLabels, expectedLabels);

    // What a screen reader says for the controls without a label of their own.
    const auto name = [](QWidget* widget) {
        // The result is used without a null check, so pass only widgets that have an accessible
        // interface. The name comes without the mnemonic: the label reads "&Prefix", the edit's
        // name is "Prefix".
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(w.dlg.List()), Expect("Stringリソース", "String resources"));
    QCOMPARE(name(tessaly::testing::OptionPanel(w.dlg)),
             Expect("Stringリソース生成オプション", "New names"));
    QCOMPARE(name(w.Control(res::IDC_BUTTON_BROWSE_LAYOUT)),
             Expect("レイアウト XMLを選択", "Choose Layout XML"));
    QCOMPARE(name(w.Control(res::IDC_EDIT_PREFIX)), Expect("接頭辞", "Prefix"));

    // Folder mode names its field and chooser in the same language.
    tessaly::testing::Run(w.dlg, res::ID_IMPORT_FOLDER);
    // The same label read "&Layout XML" above. Checks of the texts before the switch must stay
    // ahead of the import command.
    QCOMPARE(label(res::IDC_STATIC_LAYOUT_LABEL), Expect("res フォルダー(&R)", "&res folder"));
    QCOMPARE(name(w.Control(res::IDC_BUTTON_BROWSE_LAYOUT)),
             Expect("res フォルダーを選択", "Choose res folder"));
}

void TestLanguage::nothingJapaneseInEnglish() {
    if (!English()) {
        QSKIP("the Japanese window is the texts of the code");
    }
    DialogWindow w;
    QVERIFY(w.Show());
    // The import mode changes some of the window's texts, so they are collected afresh after each
    // switch instead of once for all three.
    for (int mode : {res::ID_IMPORT_FILE, res::ID_IMPORT_FOLDER, res::ID_IMPORT_CLIPBOARD}) {
        tessaly::testing::Run(w.dlg, mode);
        QStringList texts = TextsOf(&w.dlg);
        texts << MenuTexts(w.dlg.GetMenu()->actions());
        for (const QString& text : texts) {
            QVERIFY2(!text.contains(kJapanese), qPrintable(text));
        }
    }
}

void TestLanguage::messageBoxes() {
    AppWindow app;
    QVERIFY(app.w.Show());
    RecordingMessages& messages = app.messages;
    DialogWindow& w = app.w;
    // Parse with no files named: a warning for each.
    tessaly::testing::Run(w.dlg, res::ID_FILE_PARSE);
    // The count is checked first because a failed QCOMPARE leaves the function, which keeps the
    // indexing below within the list.
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(messages.shown[0].caption, Expect("ファイルなしエラー", "File not found"));
    QCOMPARE(messages.shown[0].text,
             Expect("レイアウト XMLが見つかりません", "Cannot find the layout XML"));
    QCOMPARE(messages.shown[1].text,
             Expect("String XMLが見つかりません", "Cannot find the String XML"));

    // The paths lie in the temporary copy, so the test data would stay untouched even if a save
    // went through.
    const QString layout = app.Path("src/main/res/layout/activity_main.xml");
    const QString strings = app.Path("src/main/res/values/strings.xml");
    w.dlg.PresetFiles(layout, strings);
    tessaly::testing::Run(w.dlg, res::ID_FILE_PARSE);
    // The recorder keeps adding to its list, so a count still at 2 means that this parse gave no
    // warning.
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(w.dlg.Tabs()->tabText(1), Expect("編集(&E)（仮の名前 3）", "&Edit (3 placeholders)"));
    // Save asks before writing placeholders; the answer is No.
    tessaly::testing::Run(w.dlg, res::ID_FILE_SAVE);
    // Questions are recorded apart from plain messages. The 3 rows named in the question are the 3
    // placeholders counted in the tab's caption above.
    QCOMPARE(messages.asked.size(), 1);
    QCOMPARE(messages.asked[0].caption, Expect("リソース名の確認", "Check resource names"));
    QCOMPARE(messages.asked[0].text,
             Expect("仮の名前のままの行が 3 行あります\n"
                    "仮の名前には「値から名前を付ける」（Ctrl+R）で名前を付けられます。\n"
                    "このまま保存すると、Android のビルドが失敗します。保存しますか？",
                    "3 rows still have their placeholders.\n"
                    "\"Name from values\" (Ctrl+R) names the placeholders.\n"
                    "Saved like this, the Android build fails. Save anyway?"));
    // The list's cells tell what a placeholder is.
    const QString tip = w.dlg.List()->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    // Only the opening sentence is compared, so the rest of the tooltip can be reworded freely.
    QVERIFY2(English() ? tip.startsWith(QLatin1String("Placeholder name."))
                       : tip.startsWith(QStringLiteral("仮の名前です。")),
             qPrintable(tip));
}

void TestLanguage::aboutBoxAndQtsOwnTexts() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), Expect("バージョン情報 Tessaly", "About Tessaly"));
    QVERIFY(!about.findChildren<QLabel*>().isEmpty());
    QCOMPARE(tessaly::platform::GetDlgItem<QPushButton>(&about, res::IDOK)->text(),
             QStringLiteral("OK"));
    // Qt's own texts follow the program's language: the context menu of a result edit.
    DialogWindow w;
    // The caller owns the menu that Qt creates here. Being declared after the window, it is
    // deleted before it.
    std::unique_ptr<QMenu> menu(w.dlg.LayoutResult()->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Qt may put the shortcut after a tab in the action's text: "Select All\tCtrl+A" is cut to
        // "Select All". A text without a tab stays whole.
        texts << action->text().section(u'\t', 0, 0);
    }
    const QString selectAll = Expect("すべてを選択", "Select All");
    QVERIFY2(texts.contains(selectAll), qPrintable(texts.join(u'|')));
}

// At 1366 × 768 every label holds its whole text and every button its caption.
void TestLanguage::labelsFitALaptopScreen() {
    AppWindow app;
    QVERIFY(app.w.Show());
    DialogWindow& w = app.w;
    // Unset gives an empty string, and then no picture is taken. When it is set, the folder must
    // exist and be writable, since a picture that cannot be saved fails the test.
    const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOTS");
    const QString picture = folder + QStringLiteral("/window-") +
                            (English() ? QStringLiteral("english") : QStringLiteral("japanese"));
    // Pictures of the empty window's tabs as a newcomer first sees them, to look at.
    if (!folder.isEmpty()) {
        QVERIFY(w.dlg.grab().save(picture + QStringLiteral("-empty.png")));
        w.dlg.Tabs()->setCurrentIndex(1);
        QVERIFY(w.dlg.grab().save(picture + QStringLiteral("-empty-list.png")));
        w.dlg.Tabs()->setCurrentIndex(0);
    }
    // The labels are measured with real content, so the folder is preset and parsed first; the
    // check for no messages below shows that the parse raised no warning.
    w.dlg.PresetFolder(app.Path("src/main/res"));
    tessaly::testing::Run(w.dlg, res::ID_FILE_PARSE);
    QVERIFY(app.messages.shown.isEmpty());
    // The headers speak one language, in one style.
    QCOMPARE(w.dlg.List()->model()->headerData(2, Qt::Horizontal).toString(),
             Expect("ファイル", "File"));
    QCOMPARE(w.dlg.List()->model()->headerData(0, Qt::Horizontal).toString(),
             Expect("名前", "Name"));
    QCOMPARE(w.dlg.List()->model()->headerData(1, Qt::Horizontal).toString(),
             Expect("値", "Value"));
    QVERIFY(w.dlg.height() <= 768);
    for (const QLabel* label : w.dlg.findChildren<QLabel*>()) {
        // A label on a tab page that is not in front is not visible to the dialog and is skipped,
        // as its size need not be settled yet.
        if (!label->isVisibleTo(&w.dlg) || label->text().isEmpty()) {
            continue;
        }
        // A mnemonic's '&' takes no room: the label shows its letter underlined.
        const QString shown = QString(label->text()).remove(u'&');
        // The text is wrapped at the label's present width, with 10000 as a height that never
        // limits it. A word wider than the label cannot be wrapped and makes the rectangle wider,
        // so the width is checked as well as the height.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                               Qt::TextWordWrap, shown);
        // One line fits the label whatever the font's line spacing; more lines need the height.
        const int oneLine =
            label->fontMetrics()
                .boundingRect(QRect(0, 0, 10000, 10000), Qt::TextWordWrap, label->text().left(1))
                .height();
        // With a label 14 high and a line of 17, the limit becomes 17: one line passes, while two
        // lines need about 34 and fail.
        const int height = std::max(label->height(), oneLine);
        QVERIFY2(needed.width() <= label->width() && needed.height() <= height,
                 qPrintable(QStringLiteral("%1: %2×%3 needs %4×%5")
                                .arg(label->text())
                                .arg(label->width())
                                .arg(label->height())
                                .arg(needed.width())
                                .arg(needed.height())));
    }
    for (const QPushButton* button : w.dlg.findChildren<QPushButton*>()) {
        // The '&' of a mnemonic is counted here, so the check asks for slightly more room than the
        // painted caption takes.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->text()));
    }
    // Pictures of both tabs, to look at.
    if (!folder.isEmpty()) {
        // A failed check above leaves the function, so these pictures exist only when every label
        // and button fits.
        QVERIFY(w.dlg.grab().save(picture + QStringLiteral(".png")));
        w.dlg.Tabs()->setCurrentIndex(1);
        QVERIFY(w.dlg.grab().save(picture + QStringLiteral("-list.png")));
    }
}

// Supplies main() with a QApplication, which the widgets need before any slot runs. The class is
// declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
