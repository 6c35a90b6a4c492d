// The program doing its job through the real window: files named in the panel, Parse from its
// menu action, renaming in the list with real key and mouse events, the tab switched back, Save,
// and the bytes on disk.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "core/TextFile.h"
#include "engine/AndroidRules.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/MessageBox.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/gui/AaptBuild.h"
#include "tests/gui/AsOrdinaryUser.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"
#include "tests/gui/TestSupport.h"

using namespace tessaly::res;

using tessaly::testing::FailAfter;
using tessaly::testing::FilePanel;
using tessaly::testing::OptionPanel;
using tessaly::testing::ReadBytes;
using tessaly::testing::SmallDisk;
using tessaly::testing::WriteBytes;

namespace {

using tessaly::testing::RecordingMessages;
using tessaly::testing::ShownMessage;

const QString kLayoutMissing = QStringLiteral("レイアウト XMLが見つかりません");
const QString kStringsMissing = QStringLiteral("String XMLが見つかりません");
const QString kMissingCaption = QStringLiteral("ファイルなしエラー");
const QString kNamesCaption = QStringLiteral("リソース名の確認");
const QString kTargetCaption = QStringLiteral("保存先の確認");
const QString kOverwriteCaption = QStringLiteral("ファイル上書きの確認");
const QString kChangedCaption = QStringLiteral("ファイル変更の確認");
const QString kCloseCaption = QStringLiteral("終了の確認");
const QString kParseCaption = QStringLiteral("解析の確認");

using tessaly::platform::SaveAnswer;

// A strings file as small as a real one gets.
const QByteArray kStrings(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
    "    <string name=\"app_name\">Demo</string>\n</resources>\n");

// With TESSALY_SCREENSHOTS naming a folder (scripts/screenshots), the window as the test
// leaves it is saved there for README and docs/window.md.
void SaveScreenshot(QWidget& window, const char* name) {
    const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QVERIFY(window.grab().save(folder + u'/' + QLatin1String(name)));
    }
}

QByteArray Utf8(const tessaly::Text& text) {
    return QString::fromStdU16String(text).toUtf8();
}

// One window, shown and active, with the warnings it would show recorded. A parsed row keeps
// its generated name, which no build takes: Save asks about it, and here the answer is Yes
// unless a test says otherwise.
class Window {
public:
    explicit Window(bool crLf = true) : m_scope(tessaly::platform::MessageRunnerSlot(), &messages) {
        messages.answers[kNamesCaption] = true;
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // The bytes these tests expect are written with CR+LF, chosen as a user chooses it; the
        // line ending the window starts with is a test of its own.
        if (crLf) {
            Run(ID_LINEENDING_CRLF);
        }
    }

    void TypeInto(QLineEdit* field, const QString& text) {
        tessaly::testing::TypeInto(field, text);
    }
    void TypePaths(const QString& layout, const QString& strings) {
        TypeInto(FilePanel(dlg)->m_editLayoutPath, layout);
        TypeInto(FilePanel(dlg)->m_editStringsPath, strings);
    }
    void Run(int command) { tessaly::testing::Run(dlg, command); }
    bool SaveEnabled() const { return dlg.FindCommand(ID_FILE_SAVE)->isEnabled(); }

    void SelectTab(int index) {
        QTabBar* bar = dlg.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(dlg.Tabs()->currentIndex(), index);
    }

    void EditCell(int row, int column, const QString& text) {
        QVERIFY(dlg.List()->isVisible());
        tessaly::testing::EditCell(dlg.List(), row, column, text);
    }

    RecordingMessages messages;
    CTessalyDlg dlg;

private:
    tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> m_scope;
};

}  // namespace

Q_DECLARE_METATYPE(tessaly::platform::SaveAnswer)

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_layout = m_tmp->filePath("activity_main.xml");
        m_strings = m_tmp->filePath("strings.xml");
    }

    void realFilesParseRenameAndSave() {
        const QByteArray layout =
            ReadBytes(QFINDTESTDATA("../data/xui/fragment_address_picker.xml"));
        const QByteArray strings = ReadBytes(QFINDTESTDATA("../data/xui/strings.xml"));
        QVERIFY(layout.contains("android:text=\"省市区选择器\""));
        QVERIFY(strings.size() > 16384);  // more than one buffered write
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, strings);

        Window w;
        w.TypePaths(m_layout, m_strings);
        w.TypeInto(OptionPanel(w.dlg)->m_editPrefix, "picker_");
        w.Run(ID_FILE_PARSE);
        QVERIFY(w.messages.shown.isEmpty());
        QVERIFY(w.SaveEnabled());
        QCOMPARE(w.dlg.List()->GetItemCount(), 2);
        QVERIFY(w.dlg.List()->GetItemText(0, 0).startsWith("picker_"));
        QCOMPARE(w.dlg.List()->GetItemText(1, 1), QStringLiteral("省市区选择器（弹窗）"));

        w.SelectTab(1);
        w.EditCell(0, 0, "address_picker");
        w.EditCell(1, 1, QStringLiteral("住所選択（ポップアップ）"));
        w.SelectTab(0);
        w.Run(ID_FILE_SAVE);
        QVERIFY(w.messages.shown.isEmpty());
        QCOMPARE(w.messages.AskedCaptions(), QStringList{kNamesCaption});  // the second row

        const QString second = w.dlg.List()->GetItemText(1, 0);
        QByteArray expectedLayout = layout;
        expectedLayout.replace("\"省市区选择器\"", "\"@string/address_picker\"");
        expectedLayout.replace("\"省市区选择器（弹窗）\"", "\"@string/" + second.toUtf8() + "\"");
        // The files had LF line breaks; saving with CR LF writes CR LF lines, and each file keeps
        // its final line break or its absence.
        const auto withCrLf = [](QByteArray bytes) { return bytes.replace("\n", "\r\n"); };
        QCOMPARE(ReadBytes(m_layout), withCrLf(expectedLayout));

        QByteArray expectedStrings = withCrLf(strings);
        const QByteArray block =
            "    <string name=\"address_picker\">省市区选择器</string>\r\n"
            "    <string name=\"" +
            second.toUtf8() + "\">住所選択（ポップアップ）</string>\r\n";
        expectedStrings.insert(expectedStrings.indexOf("</resources>"), block);
        QCOMPARE(ReadBytes(m_strings), expectedStrings);
    }

    // Save writes the same bytes however often it runs, and a Save with no new entry leaves
    // strings.xml as it is: no blank line is ever added before "</resources>".
    void savingAgainChangesNothing() {
        WriteBytes(m_layout, "<T android:text=\"Hello\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.Run(ID_FILE_SAVE);
        const QByteArray strings = ReadBytes(m_strings);
        const QByteArray layout = ReadBytes(m_layout);
        QVERIFY(strings.contains(">Hello</string>"));
        w.Run(ID_FILE_SAVE);
        QCOMPARE(ReadBytes(m_strings), strings);
        QCOMPARE(ReadBytes(m_layout), layout);
        w.Run(ID_FILE_PARSE);  // the layout holds references now: nothing new to write
        QCOMPARE(w.dlg.List()->GetItemCount(), 0);
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), QStringList());
        QCOMPARE(ReadBytes(m_strings), strings);
        QCOMPARE(ReadBytes(m_layout), layout);
    }

    // Each layout holds a literal, so that Save writes it; NAME stands for the literal's name.
    void inputEncodingsAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");  // the layout as Save writes it with CR+LF
        const QByteArray crlf("<a>\r\n<b android:text=\"x\"/>\r\n</a>\r\n");
        const QByteArray savedCrlf("<a>\r\n<b android:text=\"@string/NAME\"/>\r\n</a>\r\n");
        QTest::newRow("LF") << QByteArray("<a>\n<b android:text=\"x\"/>\n</a>\n") << savedCrlf;
        QTest::newRow("CR LF") << crlf << savedCrlf;
        QTest::newRow("UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF<a>\n<b android:text=\"x\"/>\n</a>\n") << savedCrlf;
        // A file without a final line break keeps it that way.
        QTest::newRow("no final break")
            << QByteArray("<a>\n<b android:text=\"x\"/>\n</a>") << savedCrlf.chopped(2);
        QTest::newRow("CR only") << QByteArray("<a>\r<b android:text=\"x\"/>\r</a>")
                                 << QByteArray("<a>\r<b android:text=\"@string/NAME\"/>\r</a>");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QByteArray utf16("\xFF\xFE", 2);
        for (char c : QByteArray("<a>\n<b android:text=\"x\"/>\n</a>")) {
            utf16.append(c).append('\0');
        }
        QTest::newRow("UTF-16LE") << utf16 << savedCrlf.chopped(2);
    }

    void inputEncodingsAndLineBreaks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        WriteBytes(m_layout, bytes);
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), QStringList());
        if (w.dlg.List()->GetItemCount() > 0) {
            saved.replace("NAME", w.dlg.List()->GetItemText(0, 0).toUtf8());
        }
        QCOMPARE(ReadBytes(m_layout), saved);
    }

    void unreadableInputChangesNothing_data() {
        QTest::addColumn<bool>("layoutIsBad");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("invalid UTF-8 layout")
            << true << QByteArray("<a android:text=\"caf\xE9\"/>") << QStringLiteral("UTF-8");
        QTest::newRow("FE FF strings")
            << false << QByteArray("\xFE\xFF\x00<", 4) << QStringLiteral("FE FF");
        QTest::newRow("odd UTF-16 layout")
            << true << QByteArray("\xFF\xFE<\x00>", 5) << QStringLiteral("UTF-16");
        // A layout the scan cannot read as XML would be rewritten where it is no attribute.
        const QString notWellFormed = QStringLiteral("整形式の XML ではありません");
        QTest::newRow("layout not well-formed")
            << true << QByteArray("<a android:text='x'>\n<b></a>") << notWellFormed + "（2 行 7 列）";
        QTest::newRow("layout not XML") << true << QByteArray("Hello, android:text=\"x\"")
                                        << notWellFormed;
        QTest::newRow("layout with Control-Z") << true << QByteArray("<a>\x1A</a>\n")
                                               << notWellFormed;
    }

    void unreadableInputChangesNothing() {
        QFETCH(bool, layoutIsBad);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WriteBytes(m_layout, "<T android:text=\"Hello\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        const tessaly::core::Conversion* const before = w.dlg.CurrentConversion();
        const QString shownLayout = w.dlg.LayoutResult()->toPlainText();
        const QString shownName = w.dlg.List()->GetItemText(0, 0);

        const QString bad = layoutIsBad ? m_layout : m_strings;
        WriteBytes(bad, bytes);
        w.Run(ID_FILE_PARSE);
        QCOMPARE(w.messages.shown.size(), 1);
        const ShownMessage& shown = w.messages.shown.front();
        QCOMPARE(shown.caption, QStringLiteral("ファイル読み込みエラー"));
        QCOMPARE(shown.icon, tessaly::platform::MessageIcon::Warning);
        QCOMPARE(shown.owner, &w.dlg);
        QVERIFY(shown.text.startsWith(layoutIsBad ? QStringLiteral("レイアウト XMLを読み込めません")
                                                  : QStringLiteral("String XMLを読み込めません")));
        QVERIFY(shown.text.contains(bad));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));

        QCOMPARE(w.dlg.CurrentConversion(), before);
        QCOMPARE(w.dlg.LayoutResult()->toPlainText(), shownLayout);
        QCOMPARE(w.dlg.List()->GetItemText(0, 0), shownName);

        // Before any Parse got through, a read error leaves Save greyed.
        Window fresh;
        fresh.TypePaths(m_layout, m_strings);
        fresh.Run(ID_FILE_PARSE);
        QCOMPARE(fresh.messages.shown.size(), 1);
        QVERIFY(!fresh.SaveEnabled());
    }

    // The clipboard holds elements copied from a layout as often as a whole one: several at the
    // top and prefixes declared elsewhere convert; text that is no XML is refused.
    void clipboardFragmentsConvertAndMalformedTextIsRefused() {
        Window w;
        w.Run(ID_IMPORT_CLIPBOARD);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("<T android:text='a'/>\n<!-- android:text=\"b\" -->\n<U android:hint=\"c\"/>"));
        w.Run(ID_FILE_PARSE);
        QCOMPARE(w.messages.Texts(), QStringList());
        QCOMPARE(w.dlg.List()->GetItemCount(), 2);
        QCOMPARE(w.dlg.List()->GetItemText(1, 1), QStringLiteral("c"));

        QGuiApplication::clipboard()->setText(QStringLiteral("<T android:text=\"a\">\n<U></T>"));
        w.Run(ID_FILE_PARSE);
        QCOMPARE(w.messages.Texts(),
                 QStringList(QStringLiteral("クリップボードのレイアウトを読み込めません\n"
                                            "整形式の XML ではありません（2 行 7 列）。")));
        QCOMPARE(w.dlg.List()->GetItemCount(), 2);
    }

    // The window finds attributes by namespace as the command line does, and says which literals
    // it leaves because they use an entity of the layout's own document type.
    void namespacesAndEntitiesOfTheDocumentType() {
        WriteBytes(m_layout,
                   "<!DOCTYPE L [<!ENTITY brand \"Tessaly\">]>\n"
                   "<L xmlns:a=\"http://schemas.android.com/apk/res/android\">\n"
                   "  <T a:text=\"&brand; app\" a:hint=\"Name\"/>\n"
                   "  <T xmlns:android=\"urn:other\" android:text=\"Other\"/>\n</L>\n");
        WriteBytes(m_strings, "<resources>\n</resources>\n");
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        QCOMPARE(w.messages.Texts(),
                 QStringList(QStringLiteral(
                     "次の文字列は、レイアウトの文書型（DOCTYPE）で宣言された実体を使っているため、"
                     "変換せずにそのまま残しました。\nactivity_main.xml:3:14 "
                     "文書型で宣言された実体を使っているため変換しない文字列 \"&brand; app\"")));
        QCOMPARE(w.dlg.List()->GetItemCount(), 1);
        QCOMPARE(w.dlg.List()->GetItemText(0, 1), QStringLiteral("Name"));
    }

    void missingFilesWarnInOrder_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("strings");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("both empty")
            << QString() << QString() << QStringList{kLayoutMissing, kStringsMissing};
        // A warning names the path it did not find on its second line.
        QTest::newRow("layout is a folder")
            << QStringLiteral("<dir>") << QStringLiteral("<strings>")
            << QStringList{kLayoutMissing + QStringLiteral("\n<dir>")};
        QTest::newRow("strings missing")
            << QStringLiteral("<layout>") << QStringLiteral("<none>")
            << QStringList{kStringsMissing + QStringLiteral("\n<none>")};
        QTest::newRow("strings is a folder")
            << QStringLiteral("<layout>") << QStringLiteral("<dir>")
            << QStringList{kStringsMissing + QStringLiteral("\n<dir>")};
    }

    void missingFilesWarnInOrder() {
        QFETCH(QString, layout);
        QFETCH(QString, strings);
        QFETCH(QStringList, warnings);
        WriteBytes(m_layout, "<T android:text=\"Hello\"/>");
        WriteBytes(m_strings, kStrings);
        const auto resolve = [this](QString path) {
            return path.replace("<dir>", m_tmp->path())
                .replace("<layout>", m_layout)
                .replace("<strings>", m_strings)
                .replace("<none>", m_tmp->filePath("none.xml"));
        };
        // The window names paths the system's way.
        for (QString& warning : warnings) {
            warning = QDir::toNativeSeparators(resolve(warning));
        }
        // Before any Parse: the warnings, and Save stays greyed.
        Window fresh;
        fresh.TypePaths(resolve(layout), resolve(strings));
        fresh.Run(ID_FILE_PARSE);
        QCOMPARE(fresh.messages.Texts(), warnings);
        QVERIFY(!fresh.SaveEnabled());
        QCOMPARE(fresh.dlg.List()->GetItemCount(), 0);

        // After a Parse: a refused Parse changes nothing, and Save, which writes only into the
        // files parsed, asks first as the fields name others; "キャンセル" writes nothing.
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        const QString name = w.dlg.List()->GetItemText(0, 0);
        w.TypePaths(resolve(layout), resolve(strings));
        for (int command : {ID_FILE_PARSE, ID_FILE_SAVE}) {
            w.messages.Clear();
            w.Run(command);
            QCOMPARE(w.messages.Texts(), command == ID_FILE_PARSE ? warnings : QStringList());
            QCOMPARE(w.messages.AskedCaptions(),
                     command == ID_FILE_PARSE ? QStringList() : QStringList{kTargetCaption});
            for (const ShownMessage& m : w.messages.shown) {
                QCOMPARE(m.caption, kMissingCaption);
                QCOMPARE(m.icon, tessaly::platform::MessageIcon::Warning);
                QCOMPARE(m.owner, &w.dlg);
            }
            QVERIFY(w.SaveEnabled());
            QCOMPARE(w.dlg.List()->GetItemText(0, 0), name);
            QCOMPARE(ReadBytes(m_layout), QByteArray("<T android:text=\"Hello\"/>"));
            QCOMPARE(ReadBytes(m_strings), kStrings);
        }
    }

    void clipboardModeParsesAndSavesToThePanelPaths() {
        WriteBytes(m_layout, "old layout");
        WriteBytes(m_strings, "");
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_IMPORT_CLIPBOARD);

        QGuiApplication::clipboard()->clear();
        w.Run(ID_FILE_PARSE);
        QVERIFY(w.messages.shown.isEmpty());
        QVERIFY(w.SaveEnabled());
        QCOMPARE(w.dlg.List()->GetItemCount(), 0);
        QCOMPARE(w.dlg.CurrentConversion()->StringsOutput(),
                 tessaly::Text(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n"
                               u"</resources>"));

        // Clipboard text keeps its own line breaks; Save with LF changes only CR LF pairs.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("<T android:text=\"値\"/>\n<U/>\r\n<V/>\r"));
        w.Run(ID_FILE_PARSE);
        QCOMPARE(w.dlg.List()->GetItemCount(), 1);
        const QByteArray name = w.dlg.List()->GetItemText(0, 0).toUtf8();
        w.Run(ID_LINEENDING_LF);
        // Save would replace what the layout file holds: it asks, naming only a file with content,
        // and No writes nothing.
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.AskedCaptions(), (QStringList{kNamesCaption, kOverwriteCaption}));
        const QString question = w.messages.asked.back().text;
        QVERIFY2(question.contains(m_layout) && !question.contains(m_strings),
                 qPrintable(question));
        QCOMPARE(ReadBytes(m_layout), QByteArray("old layout"));
        QCOMPARE(ReadBytes(m_strings), QByteArray());
        w.messages.answers[kOverwriteCaption] = true;
        w.Run(ID_FILE_SAVE);
        QVERIFY(w.messages.shown.isEmpty());
        QCOMPARE(ReadBytes(m_layout), "<T android:text=\"@string/" + name + "\"/>\n<U/>\n<V/>\r");
        QCOMPARE(ReadBytes(m_strings),
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n    <string name=\"" +
                     name + "\">値</string>\n</resources>");

        // With empty path fields there is nothing to save to. The fields are greyed in this mode,
        // so they are emptied under the file method.
        w.Run(ID_IMPORT_FILE);
        w.TypePaths(QString(), QString());
        w.Run(ID_IMPORT_CLIPBOARD);
        w.messages.Clear();
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), (QStringList{kLayoutMissing, kStringsMissing}));
    }

    void listEditsReachTheOutputsOnReturnAndSave() {
        WriteBytes(m_layout, "<B android:text=\"OK\" android:hint=\"Name\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        const tessaly::Text parsedLayout = w.dlg.CurrentConversion()->LayoutOutput(0);
        const tessaly::Text parsedStrings = w.dlg.CurrentConversion()->StringsOutput();
        const QString hintName = w.dlg.List()->GetItemText(1, 0);

        // There and back without an edit changes nothing.
        w.SelectTab(1);
        QVERIFY(w.dlg.List()->isVisible() && !w.dlg.LayoutResult()->isVisible());
        w.SelectTab(0);
        QVERIFY(!w.dlg.List()->isVisible() && w.dlg.LayoutResult()->isVisible());
        QCOMPARE(w.dlg.CurrentConversion()->LayoutOutput(0), parsedLayout);
        QCOMPARE(w.dlg.CurrentConversion()->StringsOutput(), parsedStrings);

        // Save on "編集" writes what the list shows.
        w.SelectTab(1);
        w.EditCell(0, 0, "ok_label");
        w.EditCell(1, 1, "Your name");
        w.Run(ID_FILE_SAVE);
        const QByteArray savedLayout = ReadBytes(m_layout);
        QVERIFY(savedLayout.contains("android:text=\"@string/ok_label\""));
        QVERIFY(savedLayout.contains("android:hint=\"@string/" + hintName.toUtf8() + "\""));
        const QByteArray savedStrings = ReadBytes(m_strings);
        QVERIFY(savedStrings.contains("<string name=\"ok_label\">OK</string>\r\n"));
        QVERIFY(
            savedStrings.contains("<string name=\"" + hintName.toUtf8() + "\">Your name</string>"));

        // Back on "変換" the results show what was saved (an edit gives its lines with LF).
        const auto shown = [](const QPlainTextEdit* edit) {
            return edit->toPlainText().toUtf8().replace("\n", "\r\n");
        };
        w.SelectTab(0);
        QCOMPARE(shown(w.dlg.LayoutResult()), savedLayout);
        QCOMPARE(shown(w.dlg.StringsResult()), savedStrings);
    }

    // The results show what Save writes, which comes from the list alone: typing, pasting or
    // deleting there changes nothing, while the text can still be walked, selected and copied
    // with the keyboard.
    void resultsAreReadOnlyButSelectable() {
        WriteBytes(m_layout, "<A>\n<B android:text=\"OK\"/>\n<C/>\n</A>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        for (QPlainTextEdit* edit : {w.dlg.LayoutResult(), w.dlg.StringsResult()}) {
            const QString before = edit->toPlainText();
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClicks(edit, "typed by hand");
            for (const int key :
                 {int(Qt::Key_Delete), int(Qt::Key_Backspace), int(Qt::Key_Return)}) {
                QTest::keyClick(edit, Qt::Key(key));
            }
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->toPlainText(), before);

            QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Down);
            QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
            const QString secondLine = before.section(u'\n', 1, 1);
            QVERIFY(!secondLine.isEmpty());
            QCOMPARE(edit->textCursor().selectedText(), secondLine);
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), secondLine);
        }
        w.Run(ID_FILE_SAVE);
        QVERIFY(!ReadBytes(m_layout).contains("typed") && !ReadBytes(m_strings).contains("pasted"));
    }

    // Parse again replaces the rows. With names or values that no Save has written it asks
    // first, as closing does: "キャンセル" keeps the rows, "保存しない" parses, and "保存" saves,
    // then parses the saved files, unless Save did not write them.
    void parsingAgainAsksAboutUnsavedRows_data() {
        QTest::addColumn<QString>("work");  // what happened after the first Parse
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<bool>("namesAnswer");  // to Save's question about the placeholder
        QTest::addColumn<QString>("outcome");   // kept, parsed (the files as they were), saved
        QTest::newRow("nothing") << "" << SaveAnswer::Cancel << true << "parsed";
        QTest::newRow("edit, キャンセル") << "edit" << SaveAnswer::Cancel << true << "kept";
        QTest::newRow("edit, 保存しない") << "edit" << SaveAnswer::DontSave << true << "parsed";
        QTest::newRow("edit, 保存") << "edit" << SaveAnswer::Save << true << "saved";
        QTest::newRow("edit, 保存, No to Save's question")
            << "edit" << SaveAnswer::Save << false << "kept";
        QTest::newRow("naming, キャンセル") << "naming" << SaveAnswer::Cancel << true << "kept";
        // Nothing unsaved: no question.
        QTest::newRow("naming, Save, naming again")
            << "naming save naming" << SaveAnswer::Cancel << true << "saved";
    }

    void parsingAgainAsksAboutUnsavedRows() {
        QFETCH(QString, work);
        QFETCH(SaveAnswer, answer);
        QFETCH(bool, namesAnswer);
        QFETCH(QString, outcome);
        const QByteArray layout("<A><B android:text=\"OK\"/>\n<B android:text=\"Cancel\"/></A>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        // Prefix and suffix are used exactly as typed, blanks included.
        w.TypeInto(OptionPanel(w.dlg)->m_editPrefix, " btn ");
        w.TypeInto(OptionPanel(w.dlg)->m_editSuffix, "_x ");
        w.Run(ID_FILE_PARSE);
        const QString first = w.dlg.List()->GetItemText(0, 0);
        QCOMPARE(first.size(), 5 + 36 + 3);
        QVERIFY(first.startsWith(" btn ") && first.endsWith("_x "));
        w.SelectTab(1);
        if (work.contains("edit")) {
            w.EditCell(0, 0, "renamed");
        }
        for (const QString& step : work.split(u' ', Qt::SkipEmptyParts)) {
            if (step == "naming") {
                w.Run(ID_FILE_NAME_FROM_VALUES);
            } else if (step == "save") {
                w.Run(ID_FILE_SAVE);
            }
        }
        const QString before = w.dlg.List()->GetItemText(0, 0);
        const QByteArray layoutBefore = ReadBytes(m_layout);
        w.messages.asked.clear();
        w.messages.saveAnswer = answer;
        w.messages.answers[kNamesCaption] = namesAnswer;
        w.Run(ID_FILE_PARSE);

        const bool asks = work == "edit" || work == "naming";
        QCOMPARE(w.messages.AskedCaptions().count(kParseCaption), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(w.messages.asked.front().text,
                     QStringLiteral("一覧の変更を保存していません\n解析し直す前に保存しますか？"
                                    "保存しないと、解析または保存の後に一覧で行った変更は失われ"
                                    "ます。"));
        }
        CListCtrlEx* list = w.dlg.List();
        if (outcome == "kept") {
            QCOMPARE(list->GetItemCount(), 2);
            QCOMPARE(list->GetItemText(0, 0), before);
            QCOMPARE(ReadBytes(m_layout), layoutBefore);
        } else if (outcome == "parsed") {
            QCOMPARE(list->GetItemCount(), 2);
            const QString second = list->GetItemText(0, 0);
            QVERIFY(second != first && second != before);
            QVERIFY(second.startsWith(" btn ") && second.endsWith("_x "));
            QCOMPARE(ReadBytes(m_layout), layout);
            w.SelectTab(0);
            QVERIFY(w.dlg.LayoutResult()->toPlainText().contains("@string/" + second + "\""));
        } else {
            // The saved layout holds references only: the new Parse finds nothing left.
            QVERIFY(ReadBytes(m_layout).contains("\"@string/" + before.toUtf8() + "\""));
            QCOMPARE(list->GetItemCount(), 0);
        }
    }

    void editStillOpenWhenSwitchingBackIsKept() {
        WriteBytes(m_layout, "<B android:text=\"OK\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.SelectTab(1);
        CListCtrlEx* list = w.dlg.List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetCellRect(0, 1).center());
        QPointer<QLineEdit> editor;
        QTRY_VERIFY((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, " then");
        w.SelectTab(0);  // the editor is still open
        QVERIFY(w.dlg.StringsResult()->toPlainText().contains(">OK then</string>"));
    }

    void lineEndingsOnDisk_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("lineEnding");
        QTest::newRow("CR+LF") << int(ID_LINEENDING_CRLF) << QByteArray("\r\n");
        QTest::newRow("LF") << int(ID_LINEENDING_LF) << QByteArray("\n");
        QTest::newRow("CR") << int(ID_LINEENDING_CR) << QByteArray("\r");
    }

    void lineEndingsOnDisk() {
        QFETCH(int, command);
        QFETCH(QByteArray, lineEnding);
        // A lone CR inside a line is no line break and stays as it is.
        WriteBytes(m_layout, "<a>\r<T android:text=\"日本語\"/>\n</a>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(command);
        w.Run(ID_FILE_PARSE);
        w.Run(ID_FILE_SAVE);
        QVERIFY(w.messages.shown.isEmpty());
        const QByteArray name = w.dlg.List()->GetItemText(0, 0).toUtf8();
        QCOMPARE(ReadBytes(m_layout), "<a>\r<T android:text=\"@string/" + name + "\"/>" +
                                          lineEnding + "</a>" + lineEnding);
        QByteArray strings = kStrings;
        strings.replace("\n", lineEnding);
        strings.insert(strings.indexOf("</resources>"),
                       "    <string name=\"" + name + "\">日本語</string>" + lineEnding);
        QCOMPARE(ReadBytes(m_strings), strings);
    }

    // A file without write permission bits is left alone, whoever runs the window: an ordinary
    // user, whom the system refuses, and root, whom it would let write (when the tests run as
    // root).
    void readOnlyTargetIsLeftAlone_data() {
        QTest::addColumn<bool>("layoutReadOnly");
        QTest::addColumn<bool>("ordinaryUser");
        QTest::newRow("layout") << true << true;
        QTest::newRow("strings") << false << true;
        QTest::newRow("layout, as whoever runs the tests") << true << false;
    }

    void readOnlyTargetIsLeftAlone() {
        QFETCH(bool, ordinaryUser);
        if (ordinaryUser) {
            TESSALY_AS_ORDINARY_USER();
        }
        QFETCH(bool, layoutReadOnly);
        const QByteArray layout("<T android:text=\"Hello\"/>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        const QString readOnly = layoutReadOnly ? m_layout : m_strings;
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner));
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.shown.size(), 1);
        const ShownMessage& shown = w.messages.shown.front();
        QCOMPARE(shown.caption, QStringLiteral("ファイル保存エラー"));
        QCOMPARE(shown.icon, tessaly::platform::MessageIcon::Warning);
        // Headline, path, reason, the system's own words (none for Windows' read-only
        // attribute), and what became of the two files.
#ifdef Q_OS_WIN
        const QString reason = QStringLiteral(
            "読み取り専用のファイルです。読み取り専用の属性を外してから保存してください。");
        const qsizetype lineCount = 6;
#else
        const QString reason = QStringLiteral("ファイルまたはフォルダーに書き込む権限がありません。");
        const qsizetype lineCount = 7;
#endif
        const QStringList lines = shown.text.split(u'\n');
        QCOMPARE(lines.size(), lineCount);
        const auto shownPath = [](const QString& path) { return QDir::toNativeSeparators(path); };
        QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("ファイルを保存できません"),
                                               shownPath(readOnly), reason}));
        QCOMPARE(lines.mid(lineCount - 3),
                 (QStringList{QStringLiteral("変更していないファイル："), "  " + shownPath(m_strings),
                              "  " + shownPath(m_layout)}));
        QCOMPARE(ReadBytes(m_layout), layout);
        QCOMPARE(ReadBytes(m_strings), kStrings);
    }

    // A project folder where the user may not create files, with files the user may write:
    // saved in place, as a plain overwrite would, and nothing is left behind.
    void lockedFolderIsSavedInPlace() {
        TESSALY_AS_ORDINARY_USER();
        QVERIFY(QDir(m_tmp->path()).mkdir("locked"));
        const QString layout = m_tmp->filePath("locked/main.xml");
        const QString strings = m_tmp->filePath("locked/strings.xml");
        WriteBytes(layout, "<T android:text=\"Hello\"/>\n");
        WriteBytes(strings, kStrings);
        QVERIFY(
            QFile::setPermissions(m_tmp->filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        Window w;
        w.TypePaths(layout, strings);
        w.Run(ID_FILE_PARSE);
        w.Run(ID_FILE_SAVE);
        QVERIFY(QFile::setPermissions(m_tmp->filePath("locked"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(w.messages.Texts(), QStringList());
        QCOMPARE(ReadBytes(layout), Utf8(w.dlg.CurrentConversion()->LayoutOutput(0)));
        QCOMPARE(ReadBytes(strings), Utf8(w.dlg.CurrentConversion()->StringsOutput()));
        QCOMPARE(QDir(m_tmp->filePath("locked")).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"main.xml", "strings.xml"}));
    }

    // One file named twice, however the second path is written, is refused at Parse and at Save.
    // Save writes the conversion into the two files Parse read and into no others: when the
    // fields name other files (typed in, or named for a Parse that was refused), it asks first,
    // naming both pairs, and "キャンセル" writes nothing at all.
    void saveWritesOnlyWhereParseRead_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("answer");
        for (const char* change : {"layout field", "strings field", "refused parse"}) {
            QTest::addRow("%s, キャンセル", change) << QString::fromLatin1(change) << false;
            QTest::addRow("%s, 保存", change) << QString::fromLatin1(change) << true;
        }
    }

    void saveWritesOnlyWhereParseRead() {
        QFETCH(QString, change);
        QFETCH(bool, answer);
        const QByteArray layout("<T android:text=\"Hello\"/>\n");
        const QString otherLayout = m_tmp->filePath("other.xml");
        const QString otherStrings = m_tmp->filePath("other_strings.xml");
        const QByteArray otherBytes = change == "refused parse" ? QByteArray("<U android:text=\"x\">\n")
                                                                : QByteArray("<U/>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, kStrings);
        WriteBytes(otherLayout, otherBytes);
        WriteBytes(otherStrings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        const QString name = w.dlg.List()->GetItemText(0, 0);
        if (change == "layout field") {
            w.TypePaths(otherLayout, m_strings);
        } else if (change == "strings field") {
            w.TypePaths(m_layout, otherStrings);
        } else {
            w.TypePaths(otherLayout, otherStrings);
            w.Run(ID_FILE_PARSE);
            QCOMPARE(w.messages.shown.size(), 1);  // not well-formed: the list stays
            QCOMPARE(w.dlg.List()->GetItemText(0, 0), name);
        }
        QVERIFY(w.dlg.windowTitle().contains(QDir::toNativeSeparators(m_layout)));
        w.messages.Clear();
        w.messages.answers[kTargetCaption] = answer;
        QTest::keyClick(&w.dlg, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.messages.AskedCaptions().first(), kTargetCaption);
        QCOMPARE(w.messages.proceedTexts, QStringList{QStringLiteral("保存(&S)")});
        const QString question = w.messages.asked.first().text;
        for (const QString& path : {m_layout, m_strings, FilePanel(w.dlg)->m_editLayoutPath->text(),
                                    FilePanel(w.dlg)->m_editStringsPath->text()}) {
            QVERIFY2(question.contains(QDir::toNativeSeparators(path)), qPrintable(question));
        }
        QCOMPARE(ReadBytes(otherLayout), otherBytes);
        QCOMPARE(ReadBytes(otherStrings), kStrings);
        QCOMPARE(ReadBytes(m_layout).contains("@string/" + name.toUtf8()), answer);
        QCOMPARE(ReadBytes(m_strings).contains("name=\"" + name.toUtf8() + "\""), answer);
        QCOMPARE(w.dlg.windowTitle().endsWith(QStringLiteral("保存しました")), answer);
    }

    // A list parsed from files is not saved in clipboard mode, and the clipboard's list not in
    // file mode, until a Parse in that mode: nothing is written.
    void saveInAnotherModeWritesNothing() {
        const QByteArray layout("<T android:text=\"Hello\"/>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, kStrings);
        QGuiApplication::clipboard()->setText(QStringLiteral("<T android:text=\"Clip\"/>"));
        for (const int parsedIn : {ID_IMPORT_FILE, ID_IMPORT_CLIPBOARD}) {
            Window w;
            w.TypePaths(m_layout, m_strings);
            w.Run(parsedIn);
            w.Run(ID_FILE_PARSE);
            QCOMPARE(w.dlg.List()->GetItemCount(), 1);
            w.Run(parsedIn == ID_IMPORT_FILE ? ID_IMPORT_CLIPBOARD : ID_IMPORT_FILE);
            w.messages.Clear();
            w.Run(ID_FILE_SAVE);
            QCOMPARE(w.messages.shown.size(), 1);
            QVERIFY(w.messages.Texts().first().contains(QStringLiteral("保存していません")));
            QCOMPARE(ReadBytes(m_layout), layout);
            QCOMPARE(ReadBytes(m_strings), kStrings);
        }
    }

    // A file whose bytes would not change is not written: a second Save, in file and clipboard
    // mode, leaves both files as they are (the same inode and time), and says so in the title.
    void unchangedFilesAreNotRewritten() {
        QGuiApplication::clipboard()->setText(QStringLiteral("<T android:text=\"Clip\"/>"));
        for (const int mode : {ID_IMPORT_FILE, ID_IMPORT_CLIPBOARD}) {
            WriteBytes(m_layout, "<T android:text=\"Hello\"/>\n");
            WriteBytes(m_strings, kStrings);
            Window w;
            w.TypePaths(m_layout, m_strings);
            w.Run(mode);
            w.messages.answers[kOverwriteCaption] = true;
            w.Run(ID_FILE_PARSE);
            w.Run(ID_FILE_SAVE);
            QVERIFY(w.dlg.windowTitle().endsWith(QStringLiteral("保存しました")));
            // Each system's identity of a file: its device, inode (file index), size and time.
            tessaly::core::FileIdentity before[2];
            tessaly::core::FileIdentity after[2];
            const QString paths[] = {m_layout, m_strings};
            for (int i = 0; i < 2; ++i) {
                QVERIFY(tessaly::core::ReadIdentity(paths[i], before[i]));
            }
            QTest::qWait(20);  // a rewrite would show in the time
            w.Run(ID_IMPORT_FILE);  // the panel's fields are greyed in clipboard mode
            w.Run(mode);
            w.Run(ID_FILE_SAVE);
            QVERIFY(w.messages.shown.isEmpty());
            QVERIFY(w.dlg.windowTitle().endsWith(QStringLiteral(" — 変更なし")));
            for (int i = 0; i < 2; ++i) {
                QVERIFY(tessaly::core::ReadIdentity(paths[i], after[i]));
                QVERIFY(after[i] == before[i]);
            }
        }
    }

    // With the line ending the window starts with, an LF project saved on Linux differs only in
    // the converted lines; Windows keeps CR+LF.
    void startingLineEndingPerSystem() {
        WriteBytes(m_layout, "<L>\n<T android:text=\"Hello\"/>\n<U/>\n</L>\n");
        WriteBytes(m_strings, kStrings);
        Window w(false);
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        const QByteArray name = w.dlg.List()->GetItemText(0, 0).toUtf8();
        w.Run(ID_FILE_SAVE);
        QByteArray layout = "<L>\n<T android:text=\"@string/" + name + "\"/>\n<U/>\n</L>\n";
        QByteArray strings = kStrings;
        // The entry goes in front of the "</resources>" line, with no empty line.
        strings.replace("</resources>",
                        "    <string name=\"" + name + "\">Hello</string>\n</resources>");
#ifdef Q_OS_WIN
        layout.replace("\n", "\r\n");
        strings.replace("\n", "\r\n");
#endif
        QCOMPARE(ReadBytes(m_layout), layout);
        QCOMPARE(ReadBytes(m_strings), strings);
    }

    // After Parse, naming, Save and a return to "変換", the strings pane shows the first new
    // entry at its top, below the file's own hundreds of entries; a Parse with nothing to convert
    // says so on the tab, without a box.
    void stringsPaneShowsTheNewEntries() {
        QByteArray strings("<resources>\n");
        for (int i = 0; i < 400; ++i) {
            strings += "    <string name=\"s" + QByteArray::number(i) + "\">Text</string>\n";
        }
        WriteBytes(m_strings, strings + "</resources>\n");
        WriteBytes(m_layout, "<T android:text=\"Hello\"/>\n");
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        QPlainTextEdit* pane = w.dlg.StringsResult();
        // The new entry is line 401 (counted from 0), near the end: the pane is scrolled as far
        // as it goes, and the entry is in view.
        const auto inView = [pane] {
            const int top = pane->cursorForPosition(QPoint(1, 1)).blockNumber();
            const int bottom =
                pane->cursorForPosition(QPoint(1, pane->viewport()->height() - 2)).blockNumber();
            return top > 300 && top <= 401 && bottom >= 401;
        };
        QVERIFY(inView());
        QCOMPARE(pane->textCursor().block().text().trimmed().left(8), QStringLiteral("<string "));
        QTest::keyClick(pane, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(pane->toPlainText().contains(QStringLiteral("\"hello\"")));
        QVERIFY(inView());
        QTest::keyClick(pane, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w.dlg.windowTitle().endsWith(QStringLiteral("保存しました")));
        QVERIFY(inView());
        pane->verticalScrollBar()->setValue(0);
        w.SelectTab(1);
        w.SelectTab(0);
        QVERIFY(inView());
        QCOMPARE(w.dlg.Tabs()->tabText(0), QStringLiteral("変換(&C)"));

        WriteBytes(m_layout, "<T android:text=\"@string/s1\"/>\n");
        w.messages.saveAnswer = tessaly::platform::SaveAnswer::DontSave;
        w.Run(ID_FILE_PARSE);
        QVERIFY(w.messages.shown.isEmpty());
        QCOMPARE(w.dlg.List()->GetItemCount(), 0);
        QCOMPARE(w.dlg.Tabs()->tabText(0), QStringLiteral("変換(&C)（変換する文字列なし）"));
    }

    void sameFileTwiceIsRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("same path") << "same";
#ifndef Q_OS_WIN  // a link Qt makes on Windows is a shortcut file, not the file itself
        QTest::newRow("symbolic link") << "symlink";
#endif
        QTest::newRow("hard link") << "hardlink";
    }

    void sameFileTwiceIsRefused() {
        QFETCH(QString, how);
        const QByteArray layout("<T android:text=\"Hello\"/>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, kStrings);
        QString second = m_layout;
        if (how == "symlink") {
            second = m_tmp->filePath("link.xml");
            QVERIFY(QFile::link(m_layout, second));
        } else if (how == "hardlink") {
            second = m_tmp->filePath("hard.xml");
            std::error_code error;
            std::filesystem::create_hard_link(m_layout.toStdU16String(),
                                              second.toStdU16String(), error);
            QVERIFY2(!error, error.message().c_str());
        }
        Window w;
        w.TypePaths(m_layout, second);
        w.Run(ID_FILE_PARSE);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].caption, QStringLiteral("ファイル指定エラー"));
        QVERIFY(w.messages.shown[0].text.startsWith(
            QStringLiteral("レイアウト XMLと String XMLに同じファイルが指定されています")));
        QVERIFY(!w.SaveEnabled());

        w.messages.Clear();
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        // Save writes only into the two files parsed: the fields naming one file twice now
        // bring the question about the files they name, and "キャンセル" writes nothing.
        w.TypePaths(m_layout, second);
        w.Run(ID_FILE_SAVE);
        QVERIFY(w.messages.shown.isEmpty());
        QCOMPARE(w.messages.AskedCaptions(), QStringList{kTargetCaption});
        QCOMPARE(ReadBytes(m_layout), layout);
        QCOMPARE(ReadBytes(m_strings), kStrings);
    }

    // A strings file without "</resources>": the empty element <resources/> is opened for the new
    // entries; anything else is said at Parse, and Save then writes neither file.
    void stringsWithoutClosingTag_data() {
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<QByteArray>("saved");  // empty: Save must refuse
        QTest::newRow("empty element") << QByteArray("<resources/>")
                                       << QByteArray("<resources>\r\n<entry></resources>");
        QTest::newRow("empty element with attributes and spaces")
            << QByteArray("<?xml version=\"1.0\"?>\n<resources xmlns:tools=\"t\" \n />\n")
            << QByteArray(
                   "<?xml version=\"1.0\"?>\r\n<resources xmlns:tools=\"t\">\r\n<entry>"
                   "</resources>\r\n");
        // White space before '>' is allowed in an end tag: this one is "</resources>".
        QTest::newRow("closing tag with a space")
            << QByteArray("<resources>\n</resources >\n")
            << QByteArray("<resources>\r\n<entry></resources >\r\n");
        QTest::newRow("another file") << QByteArray("<LinearLayout/>\n") << QByteArray();
        QTest::newRow("empty file") << QByteArray() << QByteArray();
    }

    void stringsWithoutClosingTag() {
        QFETCH(QByteArray, strings);
        QFETCH(QByteArray, saved);
        const QByteArray layout("<T android:text=\"Hello\"/>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, strings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        QVERIFY(w.SaveEnabled());
        w.Run(ID_FILE_SAVE);
        if (saved.isEmpty()) {
            QCOMPARE(w.messages.shown.size(), 2);
            QCOMPARE(w.messages.shown[0].caption, QStringLiteral("ファイル内容の警告"));
            QVERIFY(w.messages.shown[0].text.startsWith(
                QStringLiteral("String XMLに </resources> がありません\n") + m_strings));
            QCOMPARE(w.messages.shown[1].caption, QStringLiteral("ファイル保存エラー"));
            QVERIFY(w.messages.shown[1].text.endsWith(
                QStringLiteral("どちらのファイルも変更していません。")));
            QCOMPARE(ReadBytes(m_strings), strings);
            QCOMPARE(ReadBytes(m_layout), layout);
            return;
        }
        QCOMPARE(w.messages.Texts(), QStringList());
        const QByteArray name = w.dlg.List()->GetItemText(0, 0).toUtf8();
        saved.replace("<entry>", "    <string name=\"" + name + "\">Hello</string>\r\n");
        QCOMPARE(ReadBytes(m_strings), saved);
    }

    // Another program's edits made between Parse and Save are not overwritten without asking.
    void filesChangedSinceParseAreAskedAbout_data() {
        QTest::addColumn<bool>("layoutEdited");
        QTest::addColumn<bool>("answer");
        QTest::newRow("layout edited, No") << true << false;
        QTest::newRow("strings edited, No") << false << false;
        QTest::newRow("layout edited, Yes") << true << true;
    }

    void filesChangedSinceParseAreAskedAbout() {
        QFETCH(bool, layoutEdited);
        QFETCH(bool, answer);
        WriteBytes(m_layout, "<T android:text=\"Hello\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.SelectTab(1);
        w.EditCell(0, 0, "hello");  // a name the build takes: the only question is about the file
        const QString edited = layoutEdited ? m_layout : m_strings;
        const QByteArray edit("<!-- edited elsewhere -->\n");
        WriteBytes(edited, edit);
        w.messages.answer = answer;
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.asked.size(), 1);
        QCOMPARE(w.messages.asked[0].caption, QStringLiteral("ファイル変更の確認"));
        QVERIFY(w.messages.asked[0].text.contains(QDir::toNativeSeparators(edited)));
        QCOMPARE(w.messages.asked[0].owner, &w.dlg);
        if (!answer) {
            QCOMPARE(ReadBytes(edited), edit);
            QCOMPARE(ReadBytes(layoutEdited ? m_strings : m_layout),
                     layoutEdited ? kStrings : QByteArray("<T android:text=\"Hello\"/>\n"));
            return;
        }
        QCOMPARE(ReadBytes(m_layout), QByteArray("<T android:text=\"@string/hello\"/>\r\n"));
        // What this program saved is no change by another program: saving again asks nothing.
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.asked.size(), 1);
        QVERIFY(w.messages.shown.isEmpty());
    }

    // A named pipe as the layout: Parse refuses it at once instead of waiting on it for good.
    void pipesAreRefusedWithoutWaiting_data() {
        QTest::addColumn<bool>("withWriter");
        QTest::newRow("no writer") << false;
        QTest::newRow("a writer that never closes") << true;
    }

    void pipesAreRefusedWithoutWaiting() {
        QFETCH(bool, withWriter);
#ifdef Q_OS_WIN
        Q_UNUSED(withWriter);
        QSKIP("named pipes here are POSIX ones; Windows' pipes and devices: tst_windowsfiles");
#else
        const QString pipe = m_tmp->filePath("pipe.xml");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const int writer =
            withWriter ? ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK) : -1;
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(pipe, m_strings);
        {
            const FailAfter watchdog(20);
            w.Run(ID_FILE_PARSE);
        }
        if (writer >= 0) {
            ::close(writer);
        }
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.shown[0].busy);  // the command shows that it is working
        QVERIFY(w.messages.shown[0].text.contains(QStringLiteral("通常のファイルではありません")));
        QVERIFY(!w.SaveEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
#endif
    }

    // A full disk, through the window: the system's reason is shown and both files stay whole.
    void fullDiskIsReported_data() {
        QTest::addColumn<int>("literals");
        QTest::newRow("small file") << 5;
        QTest::newRow("file over 16 KB") << 400;
    }

    void fullDiskIsReported() {
        QFETCH(int, literals);
        const SmallDisk disk(m_tmp->filePath("disk"));
        if (!disk.skipReason.isEmpty()) {
            QSKIP(qPrintable(disk.skipReason));
        }
        QByteArray layout = "<L>\n";
        for (int i = 0; i < literals; ++i) {
            layout += "<T android:text=\"Text number " + QByteArray::number(i) + "\"/>\n";
        }
        layout += "</L>\n";
        const QString layoutPath = m_tmp->filePath("disk/layout.xml");
        const QString stringsPath = m_tmp->filePath("disk/strings.xml");
        WriteBytes(layoutPath, layout);
        WriteBytes(stringsPath, kStrings);
        Window w;
        w.TypePaths(layoutPath, stringsPath);
        w.Run(ID_FILE_PARSE);
        disk.Fill();
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.shown.size(), 1);
        const QString text = w.messages.shown[0].text;
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("変更していないファイル：\n  ") + stringsPath +
                               "\n  " + layoutPath),
                 qPrintable(text));
        QCOMPARE(ReadBytes(layoutPath), layout);
        QCOMPARE(ReadBytes(stringsPath), kStrings);
    }

    // A UTF-16 layout is saved as UTF-8, and its declaration says so.
    void utf16LayoutIsSavedAsDeclaredUtf8() {
        const QString text = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<T android:text=\"値\"/>\n");
        QByteArray utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        WriteBytes(m_layout, utf16);
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        QVERIFY(w.dlg.LayoutResult()->toPlainText().startsWith(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
        w.Run(ID_FILE_SAVE);
        QVERIFY(w.messages.shown.isEmpty());
        QVERIFY(
            ReadBytes(m_layout).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<T "));
    }

    // Values that Android reads differently inside <string> are written so that the app shows
    // what the layout showed, and the saved pair builds.
    void savedStringsShowWhatTheLayoutShowed() {
        if (const QString missing = tessaly::testing::AaptMissingReason(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        WriteBytes(m_layout,
                   "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
                   "<TextView android:text=\"Don't panic\"/>\n"
                   "<TextView android:text=\"say &quot;hi&quot;\"/>\n"
                   "<TextView android:hint=\" 660 \"/>\n"
                   "<TextView android:text=\"first&#10;second\"/>\n"
                   "<TextView android:contentDescription=\"RPM: \"/>\n"
                   "</LinearLayout>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.Run(ID_FILE_NAME_FROM_VALUES);
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), QStringList());
        const QByteArray saved = ReadBytes(m_strings);
        QVERIFY2(saved.contains("<string name=\"don_t_panic\">Don\\'t panic</string>"), saved);
        QVERIFY2(saved.contains("<string name=\"activity_main_hint_3\">\" 660 \"</string>"), saved);
        CListCtrlEx* list = w.dlg.List();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const QString value = QString::fromStdU16String(
                tessaly::EscapeForStringResource(list->GetItemText(row, 1).toStdU16String()));
            QVERIFY(saved.contains(">" + value.toUtf8() + "</string>"));
            QCOMPARE(list->GetCellWarning(row, 0), QString());
        }
        const QString said = tessaly::testing::BuildWithAapt2(ReadBytes(m_layout), saved);
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }

    // Names an Android build would reject or find twice are marked in the list as they are
    // typed, counted on the tab, and written once where they say the same.
    void namesAreCheckedAsTheyAreTyped() {
        WriteBytes(m_layout,
                   "<L><T android:text=\"Hello\"/>\n<T android:text=\"Hello\"/>\n"
                   "<T android:text=\"World\"/>\n<T android:text=\"Demo\"/></L>\n");
        WriteBytes(m_strings, kStrings);  // defines app_name as "Demo"
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.TypeInto(OptionPanel(w.dlg)->m_editPrefix, "s_");
        w.Run(ID_FILE_PARSE);
        CListCtrlEx* list = w.dlg.List();
        // Right after Parse every row carries its placeholder: marked as one, with how to name
        // it, and counted apart from names that need attention.
        QCOMPARE(w.dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)（仮の名前 4）"));
        const QString placeholder = list->GetCellWarning(0, 0);
        QVERIFY2(placeholder.startsWith(QStringLiteral("仮の名前です。")) &&
                     placeholder.contains(QStringLiteral("「値から名前を付ける」（Ctrl+R）")),
                 qPrintable(placeholder));
        // A generated name holds "-": no build takes it, and the question says so. No writes
        // nothing.
        w.messages.answers[kNamesCaption] = false;
        w.Run(ID_FILE_SAVE);
        const QString tail =
            QStringLiteral("\nこのまま保存すると、Android のビルドが失敗します。保存しますか？");
        const QString howToName =
            QStringLiteral("\n仮の名前には「値から名前を付ける」（Ctrl+R）で名前を付けられます。");
        QCOMPARE(w.messages.AskedCaptions(), QStringList{kNamesCaption});
        QCOMPARE(w.messages.asked[0].text,
                 QStringLiteral("仮の名前のままの行が 4 行あります") + howToName + tail);
        const QByteArray layout = ReadBytes(m_layout);
        QCOMPARE(ReadBytes(m_strings), kStrings);

        // One name typed that no build takes: one row needs attention, three are placeholders.
        w.SelectTab(1);
        w.EditCell(0, 0, "1st");
        QTRY_COMPARE(w.dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)（要確認 1・仮の名前 3）"));
        QVERIFY(list->GetCellWarning(0, 0).startsWith(QStringLiteral("リソース名として使えない")));
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.asked.size(), 2);
        QCOMPARE(w.messages.asked[1].text,
                 QStringLiteral("要確認の名前が 1 行、仮の名前のままの行が 3 行あります\n"
                                "・リソース名として使えない名前：1 行") +
                     howToName + tail);
        QCOMPARE(ReadBytes(m_strings), kStrings);
        w.messages.asked.clear();

        w.EditCell(0, 0, "greeting");
        w.EditCell(1, 0, "greeting");  // the same name with the same value: fine, written once
        w.EditCell(3, 0, "app_name");  // the existing entry with the same value: reused
        QTRY_COMPARE(w.dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)（仮の名前 1）"));
        QCOMPARE(list->GetCellWarning(0, 0), QString());
        QCOMPARE(list->GetCellWarning(3, 0), QString());

        w.EditCell(2, 0, "greeting");  // another value under the same name
        QTRY_COMPARE(w.dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)（要確認 3）"));
        for (int row : {0, 1, 2}) {
            QVERIFY(list->GetCellWarning(row, 0).startsWith(
                QStringLiteral("ほかの行でも別の値に使われている名前です。")));
        }
        // The existing name with another value: a collision with strings.xml, and with row 3.
        w.EditCell(2, 0, "app_name");
        QTRY_COMPARE(w.dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)（要確認 2）"));
        QVERIFY(list->GetCellWarning(2, 0).contains(
            QStringLiteral("String XMLに別の値で定義済みの名前です。ビルドでリソースの重複"
                           "エラーになります。")));
        QVERIFY(!list->GetCellWarning(3, 0).contains(QStringLiteral("String XML")));
        // A screen reader hears why, too: the reason comes first in the cell's description.
        QVERIFY(list->model()
                    ->index(2, 0)
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .startsWith(list->GetCellWarning(2, 0)));
        SaveScreenshot(w.dlg, "window-marks.png");

        w.SelectTab(0);
        const QString strings = w.dlg.StringsResult()->toPlainText();
        QCOMPARE(strings.count(QStringLiteral("<string name=\"greeting\">Hello</string>")), 1);
        QCOMPARE(strings.count(QStringLiteral(">Demo</string>")), 1);  // the existing line only
        QVERIFY(strings.contains(QStringLiteral("<string name=\"app_name\">World</string>")));
        QCOMPARE(w.dlg.LayoutResult()->toPlainText().count(u"@string/app_name"), 2);
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.asked.size(), 1);
        QCOMPARE(
            w.messages.asked[0].text,
            QStringLiteral("要確認の名前が 2 行あります\n・ほかの行で別の値に使われている名前：2 "
                           "行\n・String XMLに別の値で定義済みの名前：1 行") +
                tail);
        QCOMPARE(ReadBytes(m_layout), layout);
        QCOMPARE(ReadBytes(m_strings), kStrings);
        // Yes saves them as they are: the marks are advice, not a lock.
        w.messages.answers[kNamesCaption] = true;
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), QStringList());
        QVERIFY(ReadBytes(m_strings).contains("<string name=\"app_name\">World</string>"));
    }

    // The naming command on "編集", then Ctrl+S there: the files carry the names the list shows,
    // and the title says they were saved until the next change.
    void namingOnTheEditTabIsSaved() {
        WriteBytes(m_layout, "<T android:text=\"Hello world\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.SelectTab(1);
        QTest::keyClick(w.dlg.List(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w.dlg.List()->GetItemText(0, 0), QStringLiteral("hello_world"));
        QCOMPARE(w.dlg.FindCommand(ID_FILE_SAVE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QTest::keyClick(w.dlg.List(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.messages.Texts(), QStringList());
        QVERIFY(w.messages.asked.isEmpty());
        QCOMPARE(ReadBytes(m_layout), QByteArray("<T android:text=\"@string/hello_world\"/>\r\n"));
        QVERIFY(ReadBytes(m_strings).contains("<string name=\"hello_world\">Hello world</string>"));
        // The title names the files the list belongs to, where Save writes.
        const QString listed = QStringLiteral("Tessaly — ") + QDir::toNativeSeparators(m_layout) +
                               QStringLiteral("、") + QDir::toNativeSeparators(m_strings);
        const QString saved = listed + QStringLiteral(" — 保存しました");
        QCOMPARE(w.dlg.windowTitle(), saved);

        // Each change takes the note away: an edit, another line ending, a Parse.
        w.EditCell(0, 0, "greeting");
        QCOMPARE(w.dlg.windowTitle(), listed);
        for (int command : {ID_LINEENDING_LF, ID_FILE_PARSE}) {
            w.Run(ID_FILE_SAVE);
            QCOMPARE(w.dlg.windowTitle(), saved);
            w.Run(command);
            QCOMPARE(w.dlg.windowTitle(), listed);
        }
        // A Save that writes nothing says nothing was saved.
        w.TypePaths(m_layout, QString());
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.AskedCaptions(), QStringList{kTargetCaption});
        QCOMPARE(w.dlg.windowTitle(), listed);
    }

    // Closing by Escape, "閉じる(&C)" or the close box asks while the list holds names or values
    // that no Save has written, offering to save: "保存" closes once Save has written the files,
    // "保存しない" closes, and "キャンセル" or a Save that wrote nothing keeps the window and its
    // rows. A naming run that names nothing new, or a Save, leaves nothing to ask about.
    void closingAsksAboutUnsavedEdits_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("work");  // what happened after the Parse
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<QString>("saving");  // how Save goes when asked to
        QTest::addColumn<bool>("closes");
        for (const char* way : {"escape", "menu", "close box"}) {
            const auto none = SaveAnswer::Cancel;
            QTest::addRow("%s, nothing", way) << way << "" << none << "" << true;
            QTest::addRow("%s, edit, Save", way) << way << "edit save" << none << "" << true;
            QTest::addRow("%s, naming, Save, naming", way)
                << way << "naming save naming" << none << "" << true;
            QTest::addRow("%s, naming with nothing to name", way)
                << way << "rename naming save naming" << none << "" << true;
            QTest::addRow("%s, edit, Parse without saving", way)
                << way << "edit parse" << none << "" << true;
            QTest::addRow("%s, edit, キャンセル", way)
                << way << "edit" << SaveAnswer::Cancel << "" << false;
            QTest::addRow("%s, edit, 保存しない", way)
                << way << "edit" << SaveAnswer::DontSave << "" << true;
            QTest::addRow("%s, edit, 保存", way)
                << way << "edit" << SaveAnswer::Save << "succeeds" << true;
            QTest::addRow("%s, naming, 保存", way)
                << way << "naming" << SaveAnswer::Save << "succeeds" << true;
            QTest::addRow("%s, edit, 保存, No to Save's question", way)
                << way << "edit" << SaveAnswer::Save << "changed on disk" << false;
            QTest::addRow("%s, edit, 保存 fails", way)
                << way << "edit" << SaveAnswer::Save << "strings gone" << false;
        }
    }

    void closingAsksAboutUnsavedEdits() {
        QFETCH(QString, way);
        QFETCH(QString, work);
        QFETCH(SaveAnswer, answer);
        QFETCH(QString, saving);
        QFETCH(bool, closes);
        const QByteArray layout("<T android:text=\"Hello\"/>\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.SelectTab(1);
        for (const QString& step : work.split(u' ', Qt::SkipEmptyParts)) {
            if (step == "edit") {
                w.EditCell(0, 0, "hello");
            } else if (step == "rename") {
                w.EditCell(0, 0, "greeting");
            } else if (step == "naming") {
                w.Run(ID_FILE_NAME_FROM_VALUES);
            } else if (step == "save") {
                w.Run(ID_FILE_SAVE);
            } else if (step == "parse") {
                w.messages.saveAnswer = SaveAnswer::DontSave;
                w.Run(ID_FILE_PARSE);
            }
        }
        QVERIFY(w.messages.shown.isEmpty());
        const QString name = w.dlg.List()->GetItemText(0, 0);
        const QByteArray layoutBefore = ReadBytes(m_layout);
        if (saving == "changed on disk") {
            WriteBytes(m_strings, kStrings + "<!-- edited elsewhere -->\n");
            w.messages.answers[kChangedCaption] = false;
        } else if (saving == "strings gone") {
            QVERIFY(QFile::remove(m_strings));
        }
        w.messages.asked.clear();
        w.messages.saveAnswer = answer;
        if (way == "escape") {
            QTest::keyClick(w.dlg.List(), Qt::Key_Escape);
        } else if (way == "menu") {
            w.Run(ID_FILE_CLOSE);
        } else {
            w.dlg.close();
        }

        const bool asks = work == "edit" || work == "naming";
        QCOMPARE(w.messages.AskedCaptions().count(kCloseCaption), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(w.messages.asked.front().caption, kCloseCaption);
            QCOMPARE(
                w.messages.asked.front().text,
                QStringLiteral("一覧の変更を保存していません\n閉じる前に保存しますか？保存"
                               "しないと、解析または保存の後に一覧で行った変更は失われます。"));
        }
        QCOMPARE(w.dlg.isVisible(), !closes);
        if (!closes) {
            QCOMPARE(w.dlg.List()->GetItemText(0, 0), name);
            QCOMPARE(ReadBytes(m_layout), layoutBefore);
            return;
        }
        QCOMPARE(w.dlg.result(), int{QDialog::Rejected});
        if (saving == "succeeds") {
            QCOMPARE(w.messages.Texts(), QStringList());
            QCOMPARE(ReadBytes(m_layout),
                     "<T android:text=\"@string/" + name.toUtf8() + "\"/>\r\n");
        }
    }

    // Escape in an open cell editor ends that edit only.
    void escapeInACellEditorKeepsTheWindow() {
        WriteBytes(m_layout, "<T android:text=\"Hello\"/>\n");
        WriteBytes(m_strings, kStrings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_FILE_PARSE);
        w.SelectTab(1);
        w.EditCell(0, 1, "Hi");
        CListCtrlEx* list = w.dlg.List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetCellRect(0, 0).center());
        QPointer<QLineEdit> editor;
        QTRY_VERIFY((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
        QTest::keyClicks(editor, "x");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(w.dlg.isVisible());
        QVERIFY(w.messages.asked.isEmpty());
        QCOMPARE(list->GetItemText(0, 1), QStringLiteral("Hi"));
    }

    // "元のまま": each file keeps the line ending it had; only the lines that changed differ.
    void originalLineEndingsAreKept() {
        const QByteArray layout("<L>\n<T android:text=\"Hello\"/>\n<U/>\n</L>\n");
        QByteArray strings = kStrings;
        strings.replace("\n", "\r\n");
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, strings);
        Window w;
        w.TypePaths(m_layout, m_strings);
        w.Run(ID_LINEENDING_ORIGINAL);
        w.Run(ID_FILE_PARSE);
        w.Run(ID_FILE_NAME_FROM_VALUES);
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), QStringList());
        QCOMPARE(ReadBytes(m_layout),
                 QByteArray("<L>\n<T android:text=\"@string/hello\"/>\n<U/>\n</L>\n"));
        strings.insert(strings.indexOf("</resources>"),
                       "    <string name=\"hello\">Hello</string>\r\n");
        QCOMPARE(ReadBytes(m_strings), strings);
    }

    // One command names every row still carrying its placeholder: from the element's id here;
    // a row the user renamed is left alone, and running it again changes nothing.
    void namesComeFromTheElementsIds() {
        const QByteArray layout =
            ReadBytes(QFINDTESTDATA("../data/xui/fragment_address_picker.xml"));
        WriteBytes(m_layout, layout);
        WriteBytes(m_strings, ReadBytes(QFINDTESTDATA("../data/xui/strings.xml")));
        Window w;
        w.TypePaths(m_layout, m_strings);
        QVERIFY(!w.dlg.FindCommand(ID_FILE_NAME_FROM_VALUES)->isEnabled());
        w.Run(ID_FILE_PARSE);
        CListCtrlEx* list = w.dlg.List();
        QVERIFY(list->actions().contains(w.dlg.FindCommand(ID_FILE_NAME_FROM_VALUES)));
        w.SelectTab(1);
        w.EditCell(1, 0, "picker_popup");
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);  // the command's shortcut
        QCOMPARE(list->GetItemText(0, 0), QStringLiteral("picker"));
        QCOMPARE(list->GetItemText(1, 0), QStringLiteral("picker_popup"));
        w.Run(ID_FILE_NAME_FROM_VALUES);
        QCOMPARE(list->GetItemText(0, 0), QStringLiteral("picker"));
        QCOMPARE(w.dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)"));
        SaveScreenshot(w.dlg, "window-edit.png");

        w.SelectTab(0);
        SaveScreenshot(w.dlg, "window-convert.png");
        QVERIFY(w.dlg.LayoutResult()->toPlainText().contains(
            QStringLiteral("android:text=\"@string/picker\"")));
        QVERIFY(w.dlg.StringsResult()->toPlainText().contains(
            QStringLiteral("<string name=\"picker\">省市区选择器</string>")));
        w.Run(ID_FILE_SAVE);
        QCOMPARE(w.messages.Texts(), QStringList());
        if (const QString missing = tessaly::testing::AaptMissingReason(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        // The stand-in framework declares only the three converted attributes: the saved layout
        // is built with just those.
        QByteArray kept =
            "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/"
            "android\">\n";
        const QByteArray savedLayout = ReadBytes(m_layout);
        for (qsizetype at = savedLayout.indexOf("android:text=\""); at >= 0;
             at = savedLayout.indexOf("android:text=\"", at + 1)) {
            kept += "<TextView " + savedLayout.mid(at, savedLayout.indexOf('"', at + 14) - at + 1) +
                    "/>\n";
        }
        kept += "</LinearLayout>\n";
        const QString said = tessaly::testing::BuildWithAapt2(kept, ReadBytes(m_strings));
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_layout;
    QString m_strings;
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
