// The window as a newcomer meets it, by keyboard: what the empty window says, F5 and Enter, the
// strings file found beside a chosen layout, the choosers opening where their fields point,
// questions naming the path still being typed, the focus after each key that switches tabs, the
// menus' mnemonics and radio items, and strings.xml kept tidy over several conversions.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/OpenFileDialog.h"
#include "platform/ScopedOverride.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"

using namespace tessaly::res;
using tessaly::testing::FilePanel;
using tessaly::testing::ReadBytes;
using tessaly::testing::Run;
using tessaly::testing::TypeInto;
using tessaly::testing::WriteBytes;

namespace {

const QString kTargetCaption = QStringLiteral("保存先の確認");

// Answers every open-file request with a fixed path and records it.
class FakeOpenFiles final : public tessaly::platform::OpenFileRunner {
public:
    QString answer;
    QList<tessaly::platform::OpenFileRequest> requests;
    QString Run(const tessaly::platform::OpenFileRequest& request) override {
        requests << request;
        return answer;
    }
};

// Every item of `menu` and its popups, separators left out.
QList<QAction*> ItemsOf(const QList<QAction*>& actions) {
    QList<QAction*> items;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        items << action;
        if (action->menu()) {
            items << ItemsOf(action->menu()->actions());
        }
    }
    return items;
}

}  // namespace

class TestFirstSteps : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_res = m_tmp->filePath("app/src/main/res");
        QVERIFY(QDir().mkpath(m_res + "/layout") && QDir().mkpath(m_res + "/values"));
        m_layout = QDir::toNativeSeparators(m_res + "/layout/main.xml");
        m_strings = QDir::toNativeSeparators(m_res + "/values/strings.xml");
        WriteBytes(m_layout,
                   "<L xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
                   "    <TextView android:text=\"Date\"/>\n</L>\n");
        WriteBytes(m_strings,
                   "<resources>\n    <string name=\"app_name\">Demo</string>\n</resources>\n");
        m_messages = std::make_unique<tessaly::testing::RecordingMessages>();
        m_messages->answer = true;
        m_scope = std::make_unique<Scope>(tessaly::platform::MessageRunnerSlot(), m_messages.get());
        m_window = std::make_unique<tessaly::testing::DialogWindow>();
        QVERIFY(m_window->Show());
    }

    void cleanup() {
        m_window.reset();
        m_scope.reset();
    }

    // The empty window says what to do first: in each path field (for a layout or for a res
    // folder) and over the empty list, which a Parse fills.
    void emptyWindowSaysWhatToDo() {
        CTessalyDlg& dlg = m_window->dlg;
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        QCOMPARE(panel->m_editLayoutPath->placeholderText(),
                 QStringLiteral("変換するレイアウト XMLをドロップするか、パスを入力"));
        QVERIFY(panel->m_editStringsPath->placeholderText().contains(u"strings.xml"));
        QVERIFY(dlg.LayoutResult()->placeholderText().contains(u"F5"));
        Run(dlg, ID_IMPORT_FOLDER);
        QCOMPARE(panel->m_editLayoutPath->placeholderText(),
                 QStringLiteral("res フォルダーをドロップするか、パスを入力"));
        Run(dlg, ID_IMPORT_FILE);

        QTest::keyClick(&dlg, Qt::Key_E, Qt::AltModifier);
        auto* hint = dlg.List()->viewport()->findChild<QLabel*>();
        QVERIFY(hint && hint->isVisible() && hint->text().contains(u"F5"));
        TypeInto(panel->m_editLayoutPath, m_layout);
        TypeInto(panel->m_editStringsPath, m_strings);
        QTest::keyClick(panel->m_editStringsPath, Qt::Key_F5);
        QCOMPARE(dlg.List()->GetItemCount(), 1);
        QVERIFY(!hint->isVisible());
        // A layout without texts to convert: the list says so.
        WriteBytes(m_layout, "<L/>\n");
        m_messages->saveAnswer = tessaly::platform::SaveAnswer::DontSave;
        QTest::keyClick(panel->m_editStringsPath, Qt::Key_F5);
        QCOMPARE(dlg.List()->GetItemCount(), 0);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("変換する文字列はありません。"));
    }

    // F5 parses from anywhere, and the menu shows it; Enter in either path field parses too.
    void parseByF5AndByEnter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inStringsField");
        QTest::newRow("F5") << int(Qt::Key_F5) << false;
        QTest::newRow("Enter in the layout field") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter in the strings field") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    }

    void parseByF5AndByEnter() {
        QFETCH(int, key);
        QFETCH(bool, inStringsField);
        CTessalyDlg& dlg = m_window->dlg;
        QCOMPARE(dlg.FindCommand(ID_FILE_PARSE)->shortcut(), QKeySequence(Qt::Key_F5));
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        TypeInto(panel->m_editStringsPath, m_strings);
        TypeInto(panel->m_editLayoutPath, m_layout);
        QLineEdit* field = inStringsField ? panel->m_editStringsPath : panel->m_editLayoutPath;
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(m_messages->Log(), QStringList());
        QCOMPARE(dlg.List()->GetItemCount(), 1);
        QCOMPARE(dlg.List()->GetItemText(0, 1), QStringLiteral("Date"));
    }

    // A layout chosen, dropped or typed brings its ../values/strings.xml into an empty strings
    // field when that file exists; a strings field with a path keeps it.
    void layoutBringsItsStringsFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("stringsBefore");
        QTest::addColumn<bool>("stringsExists");
        QTest::addColumn<bool>("filled");
        for (const char* how : {"chosen", "typed", "dropped"}) {
            QTest::addRow("%s, empty field", how) << how << "" << true << true;
            QTest::addRow("%s, field with a path", how) << how << "other.xml" << true << false;
            QTest::addRow("%s, no strings file", how) << how << "" << false << false;
        }
    }

    void layoutBringsItsStringsFile() {
        QFETCH(QString, how);
        QFETCH(QString, stringsBefore);
        QFETCH(bool, stringsExists);
        QFETCH(bool, filled);
        if (!stringsExists) {
            QVERIFY(QFile::remove(m_strings));
        }
        FakeOpenFiles files;
        files.answer = m_layout;
        tessaly::platform::ScopedOverride<tessaly::platform::OpenFileRunner*> scoped(
            tessaly::platform::OpenFileRunnerSlot(), &files);
        CTessalyDlg& dlg = m_window->dlg;
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        TypeInto(panel->m_editStringsPath, stringsBefore);
        if (how == "chosen") {
            QTest::mouseClick(tessaly::platform::FindControl(&dlg, IDC_BUTTON_BROWSE_LAYOUT),
                              Qt::LeftButton);
        } else if (how == "typed") {
            TypeInto(panel->m_editLayoutPath, m_layout);
            QTest::keyClick(panel->m_editLayoutPath, Qt::Key_Tab);
        } else {
            panel->m_editLayoutPath->OnDropFiles({m_layout});
        }
        QCOMPARE(panel->m_editLayoutPath->text(), m_layout);
        QCOMPARE(panel->m_editStringsPath->text(), filled ? m_strings : stringsBefore);
    }

    // Each chooser opens where its own field points, never in the other field's folder.
    void choosersOpenWhereTheirFieldsPoint() {
        FakeOpenFiles files;
        tessaly::platform::ScopedOverride<tessaly::platform::OpenFileRunner*> scoped(
            tessaly::platform::OpenFileRunnerSlot(), &files);
        CTessalyDlg& dlg = m_window->dlg;
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        const QString other = QDir::toNativeSeparators(m_tmp->filePath("elsewhere/strings.xml"));
        TypeInto(panel->m_editLayoutPath, m_layout);
        TypeInto(panel->m_editStringsPath, other);
        QTest::mouseClick(tessaly::platform::FindControl(&dlg, IDC_BUTTON_BROWSE_STRINGS),
                          Qt::LeftButton);
        QTest::mouseClick(tessaly::platform::FindControl(&dlg, IDC_BUTTON_BROWSE_LAYOUT),
                          Qt::LeftButton);
        TypeInto(panel->m_editStringsPath, QString());
        QTest::mouseClick(tessaly::platform::FindControl(&dlg, IDC_BUTTON_BROWSE_STRINGS),
                          Qt::LeftButton);
        QCOMPARE(files.requests.size(), 3);
        QCOMPARE(files.requests[0].start, other);
        QCOMPARE(files.requests[1].start, m_layout);
        QCOMPARE(files.requests[2].start, QString());  // where the user last browsed
        // Cancelled each time: the fields keep their texts.
        QCOMPARE(panel->m_editLayoutPath->text(), m_layout);
    }

    // The real dialog starts in the folder of the file it is given, with that file selected.
    void realDialogStartsAtTheFieldsFile() {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        tessaly::platform::OpenFileRequest request;
        request.start = m_strings;
        QFileDialog dialog;
        tessaly::platform::ConfigureOpenFileDialog(dialog, request);
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(m_res + "/values").canonicalPath());
        QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(),
                 QStringLiteral("strings.xml"));
    }

    // Ctrl+S while a path is still being typed: the question names what the fields show, the
    // strings file of the folder typed (folder mode) or of the layout typed (file mode) included.
    void questionNamesThePathBeingTyped_data() {
        QTest::addColumn<bool>("folderMode");
        QTest::newRow("file mode") << false;
        QTest::newRow("folder mode") << true;
    }

    void questionNamesThePathBeingTyped() {
        QFETCH(bool, folderMode);
        CTessalyDlg& dlg = m_window->dlg;
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        // A second app beside the first, with the same files.
        const QString otherRes = m_tmp->filePath("other/src/main/res");
        QVERIFY(QDir().mkpath(otherRes + "/layout") && QDir().mkpath(otherRes + "/values"));
        QVERIFY(QFile::copy(m_layout, otherRes + "/layout/main.xml"));
        QVERIFY(QFile::copy(m_strings, otherRes + "/values/strings.xml"));
        const QString otherStrings = QDir::toNativeSeparators(otherRes + "/values/strings.xml");
        if (folderMode) {
            Run(dlg, ID_IMPORT_FOLDER);
            TypeInto(panel->m_editLayoutPath, QDir::toNativeSeparators(m_res));
        } else {
            TypeInto(panel->m_editLayoutPath, m_layout);
        }
        TypeInto(panel->m_editStringsPath, m_strings);
        QTest::keyClick(panel->m_editStringsPath, Qt::Key_F5);
        QCOMPARE(dlg.List()->GetItemCount(), 1);

        // The strings field emptied, then the other app's layout or res folder typed: its strings
        // file comes with it the moment Save needs the fields.
        if (!folderMode) {
            TypeInto(panel->m_editStringsPath, QString());
        }
        const QString typed =
            QDir::toNativeSeparators(folderMode ? otherRes : otherRes + "/layout/main.xml");
        TypeInto(panel->m_editLayoutPath, typed);
        m_messages->answers[kTargetCaption] = false;
        QTest::keyClick(panel->m_editLayoutPath, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_messages->AskedCaptions(), QStringList{kTargetCaption});
        const QString question = m_messages->asked.first().text;
        QVERIFY2(question.contains(typed) && question.contains(otherStrings), qPrintable(question));
        QCOMPARE(panel->m_editStringsPath->text(), otherStrings);
    }

    // Every key that switches tabs leaves the focus on the new page's main view (the layout
    // result on "変換", the list on "編集"): never in a path field, whose text stays unselected.
    void tabKeysFocusThePagesMainView_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+Tab to 変換") << 1 << QKeySequence(Qt::CTRL | Qt::Key_Tab);
        QTest::newRow("Ctrl+Tab to 編集") << 0 << QKeySequence(Qt::CTRL | Qt::Key_Tab);
        QTest::newRow("Ctrl+Shift+Tab")
            << 1 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
        QTest::newRow("Ctrl+PgDown") << 1 << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
        QTest::newRow("Ctrl+PgUp") << 0 << QKeySequence(Qt::CTRL | Qt::Key_PageUp);
        QTest::newRow("Alt+C") << 1 << QKeySequence(Qt::ALT | Qt::Key_C);
        QTest::newRow("Alt+E") << 0 << QKeySequence(Qt::ALT | Qt::Key_E);
    }

    void tabKeysFocusThePagesMainView() {
        QFETCH(int, from);
        QFETCH(QKeySequence, keys);
        CTessalyDlg& dlg = m_window->dlg;
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        TypeInto(panel->m_editLayoutPath, m_layout);
        TypeInto(panel->m_editStringsPath, m_strings);
        Run(dlg, ID_FILE_PARSE);
        dlg.Tabs()->setCurrentIndex(from);
        QWidget* const views[] = {dlg.LayoutResult(), dlg.List()};
        views[from]->setFocus();
        if (from == 1) {
            QTest::keyClick(dlg.List(), Qt::Key_Down);  // a row selected
            QVERIFY(dlg.List()->currentIndex().isValid());
        }
        QTest::keySequence(QApplication::focusWidget(), keys);
        QCOMPARE(dlg.Tabs()->currentIndex(), 1 - from);
        QCOMPARE(QApplication::focusWidget(), views[1 - from]);
        QVERIFY(!panel->m_editLayoutPath->hasSelectedText());
        QVERIFY(!panel->m_editStringsPath->hasSelectedText());
    }

    // The tab bar keeps the focus when the arrow keys move along it, and takes it with a click on
    // a tab: a path field's text is never selected.
    void focusStaysOnTheTabBar() {
        CTessalyDlg& dlg = m_window->dlg;
        QTabBar* bar = dlg.Tabs()->tabBar();
        bar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(dlg.Tabs()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), bar);

        QLineEdit* field = FilePanel(dlg)->m_editLayoutPath;
        TypeInto(field, m_layout);
        dlg.List()->setFocus();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QCOMPARE(dlg.Tabs()->currentIndex(), 0);
        QVERIFY(QApplication::focusWidget() == bar ||
                QApplication::focusWidget() == dlg.LayoutResult());
        QVERIFY(!field->hasSelectedText());
    }

    // Every menu item has a mnemonic; the import method and the line ending are radio items, one
    // of each group checked whatever is chosen.
    void menusHaveMnemonicsAndRadioItems() {
        CTessalyDlg& dlg = m_window->dlg;
        for (QAction* item : ItemsOf(dlg.GetMenu()->actions())) {
            QVERIFY2(item->text().contains(u'&'), qPrintable(item->text()));
        }
        QCOMPARE(dlg.FindCommand(ID_IMPORT_CLIPBOARD)->text(),
                 QStringLiteral("クリップボード(&C)"));
        QCOMPARE(dlg.FindCommand(ID_LINEENDING_CRLF)->text(), QStringLiteral("CR+LF(&C)"));
        const QList<QList<int>> groups = {
            {ID_IMPORT_CLIPBOARD, ID_IMPORT_FILE, ID_IMPORT_FOLDER},
            {ID_LINEENDING_CRLF, ID_LINEENDING_LF, ID_LINEENDING_CR, ID_LINEENDING_ORIGINAL}};
        for (const QList<int>& group : groups) {
            QActionGroup* actions = dlg.FindCommand(group.first())->actionGroup();
            QVERIFY(actions && actions->isExclusive());
            for (const int command : group) {
                QCOMPARE(dlg.FindCommand(command)->actionGroup(), actions);
                Run(dlg, command);
                QCOMPARE(actions->checkedAction(), dlg.FindCommand(command));
                int checked = 0;
                for (const int other : group) {
                    checked += dlg.FindCommand(other)->isChecked() ? 1 : 0;
                }
                QCOMPARE(checked, 1);
            }
        }
    }

    // Two layouts converted one after the other into one strings.xml: the file grows by the new
    // lines alone, indented as its own, with no empty line anywhere; the preview shows it so. An
    // empty line the file had before "</resources>" stays where it was.
    void twoConversionsLeaveStringsTidy_data() {
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no empty line")
            << QByteArray("<resources>\n\t<string name=\"app_name\">Demo</string>\n</resources>\n")
            << QByteArray(
                   "<resources>\n\t<string name=\"app_name\">Demo</string>\n"
                   "\t<string name=\"date\">Date</string>\n"
                   "\t<string name=\"name\">Name</string>\n</resources>\n");
        QTest::newRow("an empty line of the file's own")
            << QByteArray(
                   "<resources>\n  <string name=\"app_name\">Demo</string>\n\n</resources>\n")
            << QByteArray(
                   "<resources>\n  <string name=\"app_name\">Demo</string>\n\n"
                   "  <string name=\"date\">Date</string>\n"
                   "  <string name=\"name\">Name</string>\n</resources>\n");
    }

    void twoConversionsLeaveStringsTidy() {
        QFETCH(QByteArray, strings);
        QFETCH(QByteArray, expected);
        WriteBytes(m_strings, strings);
        const QString second = QDir::toNativeSeparators(m_res + "/layout/second.xml");
        WriteBytes(second,
                   "<L xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
                   "    <TextView android:text=\"Name\"/>\n</L>\n");
        CTessalyDlg& dlg = m_window->dlg;
        Run(dlg, ID_LINEENDING_ORIGINAL);
        CTessalyFileModeDlg* panel = FilePanel(dlg);
        TypeInto(panel->m_editStringsPath, m_strings);
        for (const QString& layout : {m_layout, second}) {
            TypeInto(panel->m_editLayoutPath, layout);
            QTest::keyClick(panel->m_editLayoutPath, Qt::Key_F5);
            QTest::keyClick(panel->m_editLayoutPath, Qt::Key_R, Qt::ControlModifier);
            QTest::keyClick(panel->m_editLayoutPath, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(m_messages->Log(), QStringList());
        }
        QCOMPARE(ReadBytes(m_strings), expected);
        // The preview of the last conversion is the file as saved.
        QCOMPARE(dlg.StringsResult()->toPlainText(), QString::fromUtf8(expected));
    }

    // A Save that found every file already as it would write it says so in the title.
    void titleSaysWhenSaveWroteNothing() {
        CTessalyDlg& dlg = m_window->dlg;
        TypeInto(FilePanel(dlg)->m_editLayoutPath, m_layout);
        TypeInto(FilePanel(dlg)->m_editStringsPath, m_strings);
        Run(dlg, ID_FILE_PARSE);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        Run(dlg, ID_FILE_SAVE);
        QVERIFY(dlg.windowTitle().endsWith(QStringLiteral(" — 保存しました")));
        Run(dlg, ID_FILE_SAVE);
        QVERIFY2(dlg.windowTitle().endsWith(QStringLiteral(" — 変更なし")),
                 qPrintable(dlg.windowTitle()));
    }

    // Long lines scroll sideways in both result panes: no wrapping, a horizontal scroll bar.
    void resultPanesScrollSideways() {
        CTessalyDlg& dlg = m_window->dlg;
        WriteBytes(m_layout,
                   "<L xmlns:android=\"http://schemas.android.com/apk/res/android\">"
                   "<TextView android:text=\"" +
                       QByteArray(400, 'x') + "\"/></L>\n");
        TypeInto(FilePanel(dlg)->m_editLayoutPath, m_layout);
        TypeInto(FilePanel(dlg)->m_editStringsPath, m_strings);
        Run(dlg, ID_FILE_PARSE);
        for (QPlainTextEdit* pane : {dlg.LayoutResult(), dlg.StringsResult()}) {
            QCOMPARE(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
            QVERIFY(pane->horizontalScrollBar()->isVisible());
            QVERIFY(pane->horizontalScrollBar()->maximum() > 0);
        }
    }

    // Folder mode's chooser label stands apart from the caption of the layout result, so that
    // the two read as two.
    void layoutCaptionAndChooserStandApart() {
        CTessalyDlg& dlg = m_window->dlg;
        Run(dlg, ID_IMPORT_FOLDER);
        auto* caption = tessaly::platform::GetDlgItem<QLabel>(&dlg, IDC_STATIC_LAYOUT_CAPTION);
        auto* chooser = tessaly::platform::GetDlgItem<QLabel>(&dlg, IDC_STATIC_LAYOUT_CHOICE);
        QVERIFY(caption->isVisible() && chooser->isVisible());
        const int captionEnd =
            caption->x() + caption->fontMetrics().horizontalAdvance(
                               tessaly::platform::WithoutMnemonic(caption->text()));
        QVERIFY2(chooser->x() - captionEnd >= caption->fontMetrics().horizontalAdvance(u'M') * 2,
                 qPrintable(QStringLiteral("%1 %2").arg(captionEnd).arg(chooser->x())));
    }

private:
    using Scope = tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*>;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_res;
    QString m_layout;
    QString m_strings;
    std::unique_ptr<tessaly::testing::RecordingMessages> m_messages;
    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<tessaly::testing::DialogWindow> m_window;
};

QTEST_MAIN(TestFirstSteps)
#include "tst_firststeps.moc"
