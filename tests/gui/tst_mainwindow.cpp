// The main window: start-up state, closing, keys, tabs, option menus, the About box and the
// application object that runs it all.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "app/AboutDlg.h"
#include "app/TessalyApp.h"
#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/RowsModel.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/DialogTemplate.h"
#include "platform/MenuTemplate.h"
#include "platform/MessageBox.h"
#include "platform/OpenFileDialog.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"
#include "tests/gui/TestSupport.h"

using namespace tessaly;
using namespace tessaly::res;

using tessaly::core::RowsModel;
using tessaly::testing::ControlOf;
using tessaly::testing::FilePanel;
using tessaly::testing::LayoutChooser;
using tessaly::testing::OptionPanel;
using tessaly::testing::WhenModal;

namespace {

// The line ending the window starts with: Windows' CR+LF there, each file's own elsewhere.
#ifdef Q_OS_WIN
constexpr int kStartLineEnding = tessaly::res::ID_LINEENDING_CRLF;
#else
// startUpState and importMethodMenu compare against this constant instead of a fixed command, so
// the same checks hold on either platform. With this choice LineEnding() returns an empty string
// rather than a sequence to write.
constexpr int kStartLineEnding = tessaly::res::ID_LINEENDING_ORIGINAL;
#endif


// Takes the place of the file dialog through OpenFileRunnerSlot(). It returns an empty path at
// once, so pressing a browse button cannot leave a test waiting in a modal dialog.
class FakeOpenFiles final : public platform::OpenFileRunner {
public:
    // Goes up by one with each request; enterNeverCloses reads it to tell a pressed browse button
    // (1) from a key that did nothing of the kind (0).
    int runs = 0;
    QString Run(const platform::OpenFileRequest&) override {
        ++runs;
        return {};
    }
};

// The main dialog, shown and active, as a user finds it after start-up.
struct Window : tessaly::testing::DialogWindow {
    // The widgets that must be visible while tab 0 is current and hidden while tab 1 is. The
    // layout chooser is left out on purpose: it sits on the same page but shows in folder mode
    // alone, so it would break the plain start-up check.
    QList<QWidget*> Page0() const {
        return {ControlOf(dlg, IDC_STATIC_LAYOUT_ICON),
                ControlOf(dlg, IDC_STATIC_LAYOUT_CAPTION),
                dlg.LayoutResult(),
                ControlOf(dlg, IDC_STATIC_STRINGS_ICON),
                ControlOf(dlg, IDC_STATIC_STRINGS_CAPTION),
                dlg.StringsResult()};
    }
    // The command must be in the menu: FindCommand() gives a null pointer for one that is not
    // there, as noAboutItemWithoutItsText shows, and the result is dereferenced here without a
    // test.
    bool Checked(int command) const { return dlg.FindCommand(command)->isChecked(); }
};

// Enough text to overflow a result pane, so that scrolling can be observed. The final line has no
// line break after it, so the end of the document lies on a line with text and not on an empty
// one.
QString LongText() {
    QString text;
    for (int line = 0; line < 400; ++line) {
        text += QStringLiteral("<TextView android:text=\"line %1\" />\r\n").arg(line);
    }
    return text + QStringLiteral("the last line");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared here, and calls a slot ending in
// _data first to fill the rows its namesake runs over. Tests that need the main dialog build their
// own Window, so menu choices and parsed rows do not carry over; the clipboard and the application
// version belong to the whole process and do.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpState();
    void layoutInDialogUnits();
    void controlsAndCommandsByNumber();
    void focusMovesFromThePanelsToTheResults();
    void enterNeverCloses_data();
    void enterNeverCloses();
    void closeWays_data();
    void closeWays();
    void saveFirstQuestion_data();
    void saveFirstQuestion();
    void ctrlASelectsAllOfAResultAndScrolls_data();
    void ctrlASelectsAllOfAResultAndScrolls();
    void ctrlAElsewhereIsLeftToTheControl();
    void listColumnWidths_data();
    void listColumnWidths();
    void listColumnsInTheWindow();
    void tabsSwitchBetweenResultsAndList();
    void keyboardReachesEveryPart();
    void resultEditsTakeNoDrops();
    void importMethodMenu_data();
    void importMethodMenu();
    void folderModeList();
    void folderModeLayoutChooser();
    void lineEndingMenu_data();
    void lineEndingMenu();
    void aboutItemOpensTheAboutBox();
    void noAboutItemWithoutItsText();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
    void applicationRunsTheDialogUntilItCloses();
    void everyMenuCommandDoesWhatItSays();
};

// Checks the window before any command has been triggered. Other tests lean on these facts:
// importMethodMenu and lineEndingMenu start from file mode, and closeWays relies on there being
// nothing to save yet.
void TestMainWindow::startUpState() {
    Window w;
    QVERIFY(w.Show());
    CTessalyDlg& dlg = w.dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tessaly"));
    QVERIFY(!dlg.windowIcon().isNull());

    // Save has nothing to write until a Parse has filled the list; everyMenuCommandDoesWhatItSays
    // sees it become enabled after one.
    QVERIFY(!dlg.FindCommand(ID_FILE_SAVE)->isEnabled());
    QVERIFY(dlg.FindCommand(ID_FILE_PARSE)->isEnabled());
    QVERIFY(w.Checked(ID_IMPORT_FILE));
    QVERIFY(!w.Checked(ID_IMPORT_CLIPBOARD));
    // Windows' programs write CR+LF; everywhere else each file keeps its own line ending, so
    // that an LF project's diff shows only the converted lines.
    QCOMPARE(dlg.LineEnding(), kStartLineEnding == ID_LINEENDING_CRLF ? QStringLiteral("\r\n")
                                                                      : QString());
    // Going through all four items shows that exactly one is checked, not just that the right one
    // is.
    for (const int item :
         {ID_LINEENDING_CRLF, ID_LINEENDING_LF, ID_LINEENDING_CR, ID_LINEENDING_ORIGINAL}) {
        QCOMPARE(w.Checked(item), item == kStartLineEnding);
    }
    // The methods are numbered 0 for the clipboard, 1 for files and 2 for a folder, as the rows of
    // importMethodMenu_data spell out.
    QCOMPARE(dlg.ImportMethod(), 1);

    QVERIFY(FilePanel(dlg)->m_editLayoutPath->isEnabled());
    QVERIFY(FilePanel(dlg)->m_editStringsPath->isEnabled());
    QVERIFY(FilePanel(dlg)->m_staticLayoutLabel->isEnabled());
    QVERIFY(FilePanel(dlg)->m_staticStringsLabel->isEnabled());
    QVERIFY(FilePanel(dlg)->isVisible() && OptionPanel(dlg)->isVisible());

    QCOMPARE(dlg.Tabs()->count(), 2);
    QCOMPARE(dlg.Tabs()->tabText(0), QStringLiteral("変換(&C)"));
    QCOMPARE(dlg.Tabs()->tabText(1), QStringLiteral("編集(&E)"));
    QCOMPARE(dlg.Tabs()->currentIndex(), 0);
    for (QWidget* widget : w.Page0()) {
        QVERIFY(widget->isVisible());
    }
    QVERIFY(!dlg.List()->isVisible());
    QVERIFY(dlg.LayoutResult()->toPlainText().isEmpty());
    QVERIFY(dlg.StringsResult()->toPlainText().isEmpty());
    QCOMPARE(dlg.LayoutResult()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(dlg.LayoutResult()->isReadOnly() && dlg.StringsResult()->isReadOnly());

    // The window opens with the focus in the layout's path field, where the job starts, at the
    // template's size, and can be resized.
    QCOMPARE(QApplication::focusWidget(), FilePanel(dlg)->m_editLayoutPath);
    // Strict comparisons in both directions: a window of fixed size would have its minimum and
    // maximum equal to its height and fail here.
    QVERIFY(dlg.minimumSize().height() < dlg.height());
    QVERIFY(dlg.maximumSize().height() > dlg.height());
    QVERIFY(dlg.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Positions are compared with one another and not with pixel numbers, because the sizes follow
// from the dialog font and differ between machines.
void TestMainWindow::layoutInDialogUnits() {
    Window w;
    QVERIFY(w.Show());
    const platform::DialogBaseUnits& units = w.dlg.BaseUnits();
    QCOMPARE(units, platform::DialogBaseUnits::FromFont(w.dlg.LayoutResult()->font()));
    QWidget* client = w.dlg.Tabs()->parentWidget();
    // In window coordinates, whatever panel or layout lies between a control and the window.
    const auto place = [&](const QWidget* widget) {
        // geometry() would be relative to each widget's own parent, so rectangles from different
        // panels could not be compared. Mapping the top left corner to the dialog puts them all in
        // one coordinate system.
        return QRect(widget->mapTo(&w.dlg, QPoint(0, 0)), widget->size());
    };
    const QRect menu = place(w.dlg.GetMenu());
    const QRect files = place(FilePanel(w.dlg));
    const QRect options = place(OptionPanel(w.dlg));
    const QRect tabs = place(w.dlg.Tabs());
    // The list's page is not the current one here; its place is checked all the same, so it must
    // already have been laid out while hidden.
    const QRect list = place(w.dlg.List());
    const QRect layoutResult = place(w.dlg.LayoutResult());
    const QRect stringsResult = place(w.dlg.StringsResult());
    QVERIFY(menu.bottom() < place(client).top());
    // The two panels side by side above the tabs, the results and the list on the tabs' page.
    QVERIFY(files.right() < options.left());
    // QRect::bottom() is top + height - 1, so a strict comparison still allows parts that touch: a
    // panel at y 0 with height 20 has bottom 19, and tabs starting at 20 pass.
    QVERIFY(files.bottom() < tabs.top() && options.bottom() < tabs.top());
    for (const QRect& onPage : {list, layoutResult, stringsResult}) {
        QVERIFY(tabs.contains(onPage));
        // Being inside the tab widget is not enough, since its rectangle includes the tab bar; the
        // contents must also start below the bar.
        QVERIFY(onPage.top() > place(w.dlg.Tabs()->tabBar()).bottom());
    }
    QVERIFY(layoutResult.bottom() < stringsResult.top());
    QVERIFY(!files.intersects(options) && !layoutResult.intersects(stringsResult));
    // Each result has its caption right above it.
    QVERIFY(place(ControlOf(w.dlg, IDC_STATIC_LAYOUT_CAPTION)).bottom() <= layoutResult.top());
    QVERIFY(place(ControlOf(w.dlg, IDC_STATIC_STRINGS_CAPTION)).bottom() <= stringsResult.top());
    QVERIFY(place(ControlOf(w.dlg, IDC_STATIC_STRINGS_CAPTION)).top() > layoutResult.bottom());
}

// Looks up controls and commands by their resource numbers. The window is not shown, so the
// numbers have to work as soon as the dialog is constructed.
void TestMainWindow::controlsAndCommandsByNumber() {
    Window w;
    const struct {
        int id;
        const char* className;
    } controls[] = {
        {IDC_LIST_ENTRIES, "CListCtrlEx"},
        {IDC_EDIT_LAYOUT_RESULT, "QPlainTextEdit"},
        {IDC_EDIT_STRINGS_RESULT, "QPlainTextEdit"},
        {IDC_EDIT_PREFIX, "QLineEdit"},
        {IDC_EDIT_SUFFIX, "QLineEdit"},
        {IDC_TAB_PAGES, "QTabWidget"},
        {IDC_STATIC_LAYOUT_ICON, "QLabel"},
        {IDC_STATIC_STRINGS_CAPTION, "QLabel"},
        {IDC_STATIC_STRINGS_ICON, "QLabel"},
        {IDC_STATIC_LAYOUT_CAPTION, "QLabel"},
        {IDC_EDIT_STRINGS_PATH, "CDropEdit"},
        {IDC_EDIT_LAYOUT_PATH, "CDropEdit"},
        {IDC_STATIC_LAYOUT_LABEL, "QLabel"},
        {IDC_STATIC_STRINGS_LABEL, "QLabel"},
        {IDC_BUTTON_BROWSE_LAYOUT, "QPushButton"},
        {IDC_BUTTON_BROWSE_STRINGS, "QPushButton"},
    };
    for (const auto& control : controls) {
        QWidget* widget = w.Control(control.id);
        QVERIFY2(widget, qPrintable(QString::number(control.id)));
        // className() names the exact class and not a base, so a plain QLineEdit where a CDropEdit
        // belongs would fail. QCOMPARE compares the characters of two C strings, not their
        // addresses.
        QCOMPARE(widget->metaObject()->className(), control.className);
    }
    // Two ways of looking up a control must lead to the same widget, otherwise tests that mix them
    // would be checking different objects.
    QCOMPARE(w.Control(IDC_STATIC_STRINGS_CAPTION), ControlOf(w.dlg, IDC_STATIC_STRINGS_CAPTION));
    QCOMPARE(w.Control(IDC_STATIC_LAYOUT_ICON), ControlOf(w.dlg, IDC_STATIC_LAYOUT_ICON));
    QCOMPARE(w.Control(IDC_LIST_ENTRIES), w.dlg.List());

    for (const int command : {ID_FILE_PARSE, ID_FILE_CLOSE, ID_FILE_SAVE, ID_IMPORT_CLIPBOARD,
                              ID_IMPORT_FILE, ID_LINEENDING_CRLF, ID_LINEENDING_LF,
                              ID_LINEENDING_CR, ID_LINEENDING_ORIGINAL, IDM_ABOUTBOX}) {
        QAction* action = w.dlg.FindCommand(command);
        QVERIFY2(action, qPrintable(QString::number(command)));
        // The action carries its own command number as data, so code that receives just the
        // QAction can tell which command it stands for.
        QCOMPARE(action->data().toInt(), command);
    }
}

// Walks the Tab order once round. The first field appears again at the end of the expected list,
// which proves that the chain closes: ten entries, reached with nine key presses.
void TestMainWindow::focusMovesFromThePanelsToTheResults() {
    Window w;
    QVERIFY(w.Show());
    // As the window reads: both path fields, then their "…" buttons.
    const QWidgetList expected = {
        w.Control(IDC_EDIT_LAYOUT_PATH),
        w.Control(IDC_EDIT_STRINGS_PATH),
        w.Control(IDC_BUTTON_BROWSE_LAYOUT),
        w.Control(IDC_BUTTON_BROWSE_STRINGS),
        w.Control(IDC_EDIT_PREFIX),
        w.Control(IDC_EDIT_SUFFIX),
        w.dlg.Tabs()->tabBar(),
        w.dlg.LayoutResult(),
        w.dlg.StringsResult(),
        w.Control(IDC_EDIT_LAYOUT_PATH),
    };
    expected.first()->setFocus(Qt::TabFocusReason);
    QWidgetList order{QApplication::focusWidget()};
    // The loop is bounded by the length of the list and not by coming back to the start, so a
    // control that swallows Tab gives a failed comparison instead of an endless loop.
    while (order.size() < expected.size()) {
        // The key goes to whichever widget has the focus now, as a real key press would; sending
        // it to the dialog would not show how each control handles Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    QCOMPARE(order, expected);
}

void TestMainWindow::enterNeverCloses_data() {
    QTest::addColumn<int>("id");
    // Qt Test checks the type of every value streamed into a row against its column, so the
    // enumerators below are converted to int explicitly.
    QTest::addColumn<int>("key");
    QTest::newRow("layout path, Return") << int{IDC_EDIT_LAYOUT_PATH} << int{Qt::Key_Return};
    QTest::newRow("prefix, Enter") << int{IDC_EDIT_PREFIX} << int{Qt::Key_Enter};
    QTest::newRow("result edit") << int{IDC_EDIT_STRINGS_RESULT} << int{Qt::Key_Return};
    QTest::newRow("tabs") << int{IDC_TAB_PAGES} << int{Qt::Key_Return};
    QTest::newRow("browse button") << int{IDC_BUTTON_BROWSE_STRINGS} << int{Qt::Key_Return};
}

// Presses Return or Enter in different places and checks that the dialog stays open, then uses the
// two fakes to see what else the key set off.
void TestMainWindow::enterNeverCloses() {
    QFETCH(int, id);
    QFETCH(int, key);
    // The fakes are declared before the Window and therefore outlive it; the slots hold plain
    // pointers to them while the dialog is in use.
    FakeOpenFiles fake;
    platform::ScopedOverride<platform::OpenFileRunner*> scoped(platform::OpenFileRunnerSlot(),
                                                               &fake);
    tessaly::testing::RecordingMessages messages;
    platform::ScopedOverride<platform::MessageRunner*> scope(platform::MessageRunnerSlot(),
                                                             &messages);
    Window w;
    QVERIFY(w.Show());
    QWidget* target = w.Control(id);
    // QTest::keyClick delivers to the widget it is given, and in a tab widget the bar is the part
    // that holds the focus and handles keys.
    if (auto* tabs = qobject_cast<QTabWidget*>(target)) {
        target = tabs->tabBar();
    }
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(w.dlg.isVisible());
    // Enter presses a button that has the focus, as it does in any dialog, and parses in a path
    // field (here naming no files, which Parse says); nothing else.
    QCOMPARE(fake.runs, id == IDC_BUTTON_BROWSE_STRINGS ? 1 : 0);
    // For the layout path row this expects two recorded messages and no file dialog; for the
    // browse button row, one file dialog and no message; for the other rows, neither.
    QCOMPARE(messages.shown.size(), id == IDC_EDIT_LAYOUT_PATH ? 2 : 0);
}

void TestMainWindow::closeWays_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape in a path field") << "escape-field";
    QTest::newRow("Escape in a result edit") << "escape-result";
    QTest::newRow("close box") << "close-box";
    QTest::newRow("閉じる(&C)") << "menu";
}

// Each way must both hide the dialog and end it as rejected. Nothing has been parsed or edited, so
// no question about saving comes between.
void TestMainWindow::closeWays() {
    QFETCH(QString, way);
    Window w;
    QVERIFY(w.Show());
    if (way == QLatin1String("escape-field")) {
        QTest::keyClick(FilePanel(w.dlg)->m_editLayoutPath, Qt::Key_Escape);
    } else if (way == QLatin1String("escape-result")) {
        QTest::keyClick(w.dlg.LayoutResult(), Qt::Key_Escape);
    } else if (way == QLatin1String("close-box")) {
        // close() returns false when the dialog refuses to close, so this also checks that the
        // close event was accepted.
        QVERIFY(w.dlg.close());
    } else {
        w.dlg.FindCommand(ID_FILE_CLOSE)->trigger();
    }
    QVERIFY(!w.dlg.isVisible());
    QCOMPARE(w.dlg.result(), int{QDialog::Rejected});
}

// Needed for a test data column of this type, because the values are stored through Qt's meta type
// system. The macro has to stand at global scope and before the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(platform::SaveAnswer)

// The real box that offers to save first: its buttons say what they do, and the default,
// Enter's and Escape's answer, is "キャンセル".
void TestMainWindow::saveFirstQuestion_data() {
    // Holds either the full text of a button to click or one of the words "Alt+N", "Enter" and
    // "Escape", which saveFirstQuestion turns into key presses. A text that matches no button
    // would leave the box open.
    QTest::addColumn<QString>("press");
    QTest::addColumn<platform::SaveAnswer>("answer");
    QTest::newRow("保存") << QStringLiteral("保存(&S)") << platform::SaveAnswer::Save;
    QTest::newRow("保存しない") << QStringLiteral("保存しない(&N)")
                                << platform::SaveAnswer::DontSave;
    QTest::newRow("キャンセル") << QStringLiteral("キャンセル(&C)") << platform::SaveAnswer::Cancel;
    // The mnemonics answer from the keyboard.
    QTest::newRow("Alt+N") << QStringLiteral("Alt+N") << platform::SaveAnswer::DontSave;
    QTest::newRow("Enter") << QStringLiteral("Enter") << platform::SaveAnswer::Cancel;
    QTest::newRow("Escape") << QStringLiteral("Escape") << platform::SaveAnswer::Cancel;
}

void TestMainWindow::saveFirstQuestion() {
    QFETCH(QString, press);
    QFETCH(platform::SaveAnswer, answer);
    Window w;
    QVERIFY(w.Show());
    QStringList buttons;
    QString defaultButton;
    // Has to be set up before AskSaveFirst(), which does not return until the box is answered. The
    // callback first notes the buttons and the default, then answers; the comparisons wait until
    // the box is gone.
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Inside a lambda QVERIFY leaves the lambda and not the test, though the failure is
        // recorded against the test all the same.
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (press == QLatin1String("Enter")) {
            // The key is sent to the box and not to a button, so the answer comes from the box's
            // own choice of default.
            QTest::keyClick(box, Qt::Key_Return);
        } else if (press == QLatin1String("Alt+N")) {
            QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        } else if (press == QLatin1String("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // buttons() returns a list by value, so the loop walks its own copy while the click
            // ends the box.
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == press) {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        }
    });
    QCOMPARE(platform::AskSaveFirst(&w.dlg, QStringLiteral("question"), QStringLiteral("caption")),
             answer);
    // The order of buttons in a message box depends on the platform's style, so it is taken out of
    // the comparison. QString sorts by code unit: "キ" (U+30AD) comes before "保" (U+4FDD), and
    // "保存(" before "保存し" because "(" is U+0028.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("キャンセル(&C)"), QStringLiteral("保存(&S)"),
                                   QStringLiteral("保存しない(&N)")}));
    QCOMPARE(defaultButton, QStringLiteral("キャンセル(&C)"));
}

void TestMainWindow::ctrlASelectsAllOfAResultAndScrolls_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("layout result") << int{IDC_EDIT_LAYOUT_RESULT} << int{Qt::ControlModifier};
    QTest::newRow("strings result") << int{IDC_EDIT_STRINGS_RESULT} << int{Qt::ControlModifier};
    QTest::newRow("with Shift too")
        << int{IDC_EDIT_LAYOUT_RESULT} << int{Qt::ControlModifier | Qt::ShiftModifier};
}

// Fills a result with more lines than fit, puts the caret at the top and checks that Ctrl+A both
// selects everything and brings the end into view.
void TestMainWindow::ctrlASelectsAllOfAResultAndScrolls() {
    QFETCH(int, id);
    QFETCH(int, modifiers);
    Window w;
    QVERIFY(w.Show());
    auto* edit = qobject_cast<QPlainTextEdit*>(w.Control(id));
    edit->setPlainText(LongText());
    // Puts caret and view at the top, so that a scroll position above 0 later can be put down to
    // the key press alone.
    edit->moveCursor(QTextCursor::Start);
    edit->setFocus();
    QCOMPARE(edit->verticalScrollBar()->value(), 0);

    QTest::keyClick(edit, Qt::Key_A, Qt::KeyboardModifiers(modifiers));

    const QTextCursor cursor = edit->textCursor();
    QCOMPARE(cursor.selectionStart(), 0);
    // characterCount() includes the final paragraph separator, which cannot be selected. A
    // document holding "ab" counts 3 characters, and its selection ends at 2.
    QCOMPARE(cursor.selectionEnd(), edit->document()->characterCount() - 1);
    QCOMPARE(cursor.position(), cursor.selectionEnd());  // the caret at the end
    // Scrolled down to the caret on the last line.
    QVERIFY(edit->verticalScrollBar()->value() > 0);
    // cursorRect() is given in viewport coordinates, so it can be compared with the viewport's
    // rectangle directly, whatever the scroll position.
    QVERIFY(edit->viewport()->rect().contains(edit->cursorRect()));
}

// Ctrl+A in the prefix field must select that field's text, and in the list must not reach the
// results.
void TestMainWindow::ctrlAElsewhereIsLeftToTheControl() {
    Window w;
    QVERIFY(w.Show());
    // Both results need text here: an empty document can never have a selection, and the checks at
    // the end would then pass whatever the key did.
    w.dlg.LayoutResult()->setPlainText(LongText());
    w.dlg.StringsResult()->setPlainText(LongText());
    QLineEdit* prefix = OptionPanel(w.dlg)->m_editPrefix;
    prefix->setText(QStringLiteral("app_"));
    prefix->setFocus();
    QTest::keyClick(prefix, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(prefix->selectedText(), QStringLiteral("app_"));

    // The list lies on the second page, and a widget on a hidden page cannot take the focus, so
    // the tab is switched first.
    w.dlg.Tabs()->setCurrentIndex(1);
    w.dlg.List()->setFocus();
    QTest::keyClick(w.dlg.List(), Qt::Key_A, Qt::ControlModifier);

    QVERIFY(!w.dlg.LayoutResult()->textCursor().hasSelection());
    QVERIFY(!w.dlg.StringsResult()->textCursor().hasSelection());
    QVERIFY(w.dlg.isVisible());
}

// The rows fix the rule as four tenths for the name and six tenths less 10 for the value, with
// fractions dropped. For 632: 252.8 gives 252, and 379.2 gives 379, less 10 makes 369.
void TestMainWindow::listColumnWidths_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("value");
    QTest::newRow("632 pixels") << 632 << 252 << 369;
    QTest::newRow("737 pixels") << 737 << 294 << 432;
    // The value width is not held at zero: 5.4 is cut to 5, and 5 - 10 gives -5. A caller that
    // passes a very narrow width has to expect a negative result.
    QTest::newRow("fractions are cut") << 9 << 3 << -5;  // 3.6 and 5.4
    QTest::newRow("whole tenths") << 1000 << 400 << 590;
}

void TestMainWindow::listColumnWidths() {
    QFETCH(int, width);
    QFETCH(int, name);
    QFETCH(int, value);
    const ListColumnWidths widths = ComputeListColumnWidths(width);
    QCOMPARE(widths.name, name);
    QCOMPARE(widths.value, value);
}

// Checks that the dialog applies ComputeListColumnWidths() to the list's own width while it is
// being built, since the window is not shown here.
void TestMainWindow::listColumnsInTheWindow() {
    Window w;
    CListCtrlEx* list = w.dlg.List();
    const ListColumnWidths widths = ComputeListColumnWidths(list->width());
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名前"));
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("値"));
    QCOMPARE(list->header()->sectionSize(0), widths.name);
    QCOMPARE(list->header()->sectionSize(1), widths.value);
}

// Each label's mnemonic takes the focus to its field and each tab's to its page; Ctrl+Tab,
// Ctrl+Shift+Tab and Ctrl+PageDown/PageUp switch tabs wherever the focus is, the list and the
// result panes included.
void TestMainWindow::keyboardReachesEveryPart() {
    Window w;
    QVERIFY(w.Show());
    // Sends the key to the current focus widget, so each press starts from wherever the previous
    // step left the focus.
    const auto press = [](int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    };
    // The layout path field comes last because it has the focus when the window opens; first in
    // the table, its shortcut could do nothing and still pass.
    const std::pair<int, int> fields[] = {{Qt::Key_S, IDC_EDIT_STRINGS_PATH},
                                          {Qt::Key_P, IDC_EDIT_PREFIX},
                                          {Qt::Key_U, IDC_EDIT_SUFFIX},
                                          {Qt::Key_L, IDC_EDIT_LAYOUT_PATH}};
    for (const auto& [key, id] : fields) {
        press(key, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w.Control(id));
    }
    // The letters are those in the tab captions, "編集(&E)" and "変換(&C)".
    press(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(w.dlg.Tabs()->currentIndex(), 1);
    press(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(w.dlg.Tabs()->currentIndex(), 0);

    // Shift+Tab reaches Qt as Key_Backtab with Shift still held, hence the different key in the
    // last entry.
    const std::pair<int, Qt::KeyboardModifiers> switches[] = {
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
    // With two tabs, next and previous both lead to the other one, so 1 - from is right for all
    // four keys. It also requires wrapping round: Ctrl+PageDown on tab 1 has to arrive at tab 0.
    for (const auto& [key, modifiers] : switches) {
        for (const int from : {0, 1}) {
            w.dlg.Tabs()->setCurrentIndex(from);
            // The cast gives the conditional expression a common type; pointers to two unrelated
            // widget classes do not convert to each other.
            QWidget* focus = from == 0 ? static_cast<QWidget*>(w.dlg.StringsResult()) : w.dlg.List();
            focus->setFocus();
            // Confirms the starting point, because press() goes to whatever has the focus and
            // would otherwise test the shortcut from the wrong widget.
            QCOMPARE(QApplication::focusWidget(), focus);
            press(key, modifiers);
            QCOMPARE(w.dlg.Tabs()->currentIndex(), 1 - from);
        }
    }
}

// Switches with mouse clicks on the bar instead of setCurrentIndex(), so the path from the click
// to the change of page is tested too.
void TestMainWindow::tabsSwitchBetweenResultsAndList() {
    Window w;
    QVERIFY(w.Show());
    QTabBar* bar = w.dlg.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    QCOMPARE(w.dlg.Tabs()->currentIndex(), 1);
    for (QWidget* widget : w.Page0()) {
        QVERIFY(!widget->isVisible());
    }
    QVERIFY(w.dlg.List()->isVisible());
    // The two panels lie outside the tab widget and must stay visible on either page.
    QVERIFY(FilePanel(w.dlg)->isVisible() && OptionPanel(w.dlg)->isVisible());

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    QCOMPARE(w.dlg.Tabs()->currentIndex(), 0);
    for (QWidget* widget : w.Page0()) {
        QVERIFY(widget->isVisible());
    }
    QVERIFY(!w.dlg.List()->isVisible());
    // Nothing was parsed: both results stay empty.
    QVERIFY(w.dlg.LayoutResult()->toPlainText().isEmpty());
    QVERIFY(w.dlg.StringsResult()->toPlainText().isEmpty());
}

// Sends made-up drag and drop events to both result panes and checks that neither takes them.
void TestMainWindow::resultEditsTakeNoDrops() {
    Window w;
    QVERIFY(w.Show());
    // The events only point to this object and do not own it, so it has to live until the last one
    // has been sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/main.xml"))});
    for (QPlainTextEdit* edit : {w.dlg.LayoutResult(), w.dlg.StringsResult()}) {
        const QPoint at = edit->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A scroll area receives drags on its viewport, so events sent to the edit itself would
        // not test the real path.
        QApplication::sendEvent(edit->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        // A real drag would stop after the refused enter event. The drop is sent anyway, to show
        // that the pane inserts nothing even then.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &drop);
        QVERIFY(edit->toPlainText().isEmpty());
    }
}

void TestMainWindow::importMethodMenu_data() {
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<int>("method");
    QTest::newRow("clipboard") << QList<int>{ID_IMPORT_CLIPBOARD} << 0;
    QTest::newRow("clipboard, then file") << QList<int>{ID_IMPORT_CLIPBOARD, ID_IMPORT_FILE} << 1;
    QTest::newRow("clipboard twice") << QList<int>{ID_IMPORT_CLIPBOARD, ID_IMPORT_CLIPBOARD} << 0;
    QTest::newRow("file, already chosen") << QList<int>{ID_IMPORT_FILE} << 1;
    QTest::newRow("folder") << QList<int>{ID_IMPORT_FOLDER} << 2;
    // Ends in file mode, yet "元のまま" is expected to stay checked: the test looks for the folder
    // command anywhere in the row, since leaving folder mode does not bring back the earlier line
    // ending.
    QTest::newRow("folder, then file") << QList<int>{ID_IMPORT_FOLDER, ID_IMPORT_FILE} << 1;
    QTest::newRow("folder, then clipboard")
        << QList<int>{ID_IMPORT_FOLDER, ID_IMPORT_CLIPBOARD} << 0;
    QTest::newRow("clipboard, then folder")
        << QList<int>{ID_IMPORT_CLIPBOARD, ID_IMPORT_FOLDER} << 2;
}

// Triggers the row's commands in turn; the last one decides the method. Rows that go through
// folder mode and out again check that its extra controls and column are removed as well as added.
void TestMainWindow::importMethodMenu() {
    QFETCH(QList<int>, commands);
    QFETCH(int, method);
    Window w;
    QVERIFY(w.Show());
    for (const int command : commands) {
        w.dlg.FindCommand(command)->trigger();
    }
    QCOMPARE(w.dlg.ImportMethod(), method);
    QCOMPARE(w.Checked(ID_IMPORT_CLIPBOARD), method == 0);
    QCOMPARE(w.Checked(ID_IMPORT_FILE), method == 1);
    QCOMPARE(w.Checked(ID_IMPORT_FOLDER), method == 2);

    CTessalyFileModeDlg* files = FilePanel(w.dlg);
    // True for files and for a folder alike, since both read from the path fields; just the
    // clipboard disables them.
    const bool fromFiles = method != 0;
    const bool folder = method == 2;
    QCOMPARE(files->m_staticLayoutLabel->text(),
             folder ? QStringLiteral("res フォルダー(&R)") : QStringLiteral("レイアウト XML(&L)"));
    // The file column and the layout chooser are folder mode's alone; leaving it gives the list
    // back its two columns at their opening widths.
    CListCtrlEx* list = w.dlg.List();
    // Folder mode shares the list's width among three columns, so the expected widths must be
    // computed with the same flag the dialog uses.
    const ListColumnWidths widths = ComputeListColumnWidths(list->width(), folder);
    QCOMPARE(list->model()->columnCount(), folder ? 3 : 2);
    QCOMPARE(list->header()->sectionSize(0), widths.name);
    QCOMPARE(list->header()->sectionSize(1), widths.value);
    // The order on screen, left to right. The file column stands first there, while name and value
    // keep the model columns 0 and 1 in both modes, so code that addresses them by number need not
    // know the mode.
    const QList<int> shownColumns =
        folder ? QList<int>{RowsModel::kFileColumn, 0, 1} : QList<int>{0, 1};
    QCOMPARE(list->ShownColumns(), shownColumns);
    QCOMPARE(LayoutChooser(w.dlg)->isVisible(), folder);
    QCOMPARE(ControlOf(w.dlg, IDC_STATIC_LAYOUT_CHOICE)->isVisible(), folder);
    QCOMPARE(files->m_staticLayoutLabel->isEnabled(), fromFiles);
    QCOMPARE(files->m_staticStringsLabel->isEnabled(), fromFiles);
    QCOMPARE(files->m_editLayoutPath->isEnabled(), fromFiles);
    QCOMPARE(files->m_editStringsPath->isEnabled(), fromFiles);
    // The browse buttons and the generation options stay usable with either method.
    QVERIFY(w.Control(IDC_BUTTON_BROWSE_LAYOUT)->isEnabled());
    QVERIFY(w.Control(IDC_BUTTON_BROWSE_STRINGS)->isEnabled());
    QVERIFY(OptionPanel(w.dlg)->m_editPrefix->isEnabled());
    QVERIFY(OptionPanel(w.dlg)->m_editSuffix->isEnabled());
    // Choosing folder mode chooses "元のまま" (each file of a res folder keeps its own line
    // ending); otherwise the line ending is another choice, left as it was.
    QVERIFY(w.Checked(commands.contains(ID_IMPORT_FOLDER) ? ID_LINEENDING_ORIGINAL
                                                          : kStartLineEnding));
}

// Follows the list through folder mode: the third column, moving by keys, what can be edited, and
// what remains when the mode is left and chosen again.
void TestMainWindow::folderModeList() {
    Window w;
    CTessalyDlg& dlg = w.dlg;
    CListCtrlEx* list = dlg.List();
    const int file = RowsModel::kFileColumn;
    QVERIFY(w.Show());
    dlg.FindCommand(ID_IMPORT_FOLDER)->trigger();
    QTemporaryDir tmp;
    tessaly::testing::ParseTexts(
        dlg, tmp.path(),
        {{"layout/activity_main.xml", {"ようこそ"}}, {"layout-land/activity_main.xml", {"OK"}}});
    // Kept as they were generated, so that the check after the change of mode compares with the
    // real names and does not depend on how names are made.
    const QStringList names = {list->GetItemText(0, 0), list->GetItemText(1, 0)};
    dlg.Tabs()->setCurrentIndex(1);
    QCOMPARE(list->model()->headerData(file, Qt::Horizontal).toString(),
             QStringLiteral("ファイル"));
    QCOMPARE(list->GetItemText(0, file), QStringLiteral("layout/activity_main.xml"));
    // The file comes first on screen, then the name and the value.
    QVERIFY(list->GetCellRect(0, file).right() < list->GetCellRect(0, 0).left());
    QVERIFY(list->GetCellRect(0, 0).right() < list->GetCellRect(0, 1).left());

    // Left and Right walk the columns as they are shown; the file cell is never edited.
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QCOMPARE(list->GetCurrentColumn(), 0);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->GetCurrentColumn(), file);
    // A second Left at the leftmost column must stay where it is and not wrap round or move to
    // another row.
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->GetCurrentColumn(), file);
    QTest::keyClick(list, Qt::Key_F2);
    QVERIFY(!list->IsEditing());
    // A click on the file cell makes row 1 current but opens no editor. It also sets the column
    // from which the key presses below start.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->GetCellRect(1, file).center());
    QVERIFY(!list->IsEditing());
    QCOMPARE(list->currentIndex().row(), 1);
    QCOMPARE(list->GetItemText(1, file), QStringLiteral("layout-land/activity_main.xml"));
    // From the file column the two presses go to the name and then to the value; a third one below
    // has nowhere to go and stays.
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->GetCurrentColumn(), 1);
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->GetCurrentColumn(), 1);
    QTest::keyClick(list, Qt::Key_F2);
    QVERIFY(list->IsEditing());
    QCOMPARE(list->GetEditColumn(), 1);
    // The open editor has the focus, so Escape ends the edit. It has to be closed before the arrow
    // keys below can move between cells again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // The file column goes with folder mode; the rows keep their names and values, and show
    // their layouts again when it comes back.
    QTest::keyClick(list, Qt::Key_Left);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->GetCurrentColumn(), file);
    dlg.FindCommand(ID_IMPORT_FILE)->trigger();
    QCOMPARE(list->model()->columnCount(), 2);
    // The current cell was in a column that no longer exists, so it has to move to one that does:
    // the name.
    QCOMPARE(list->GetCurrentColumn(), 0);
    QCOMPARE(list->GetItemText(1, 0), names[1]);
    QCOMPARE(list->GetItemText(1, 1), QStringLiteral("OK"));
    // No new Parse takes place here, so the layout shown again must have been kept with the row
    // while the column was away.
    dlg.FindCommand(ID_IMPORT_FOLDER)->trigger();
    QCOMPARE(list->GetItemText(1, file), QStringLiteral("layout-land/activity_main.xml"));
}

// Checks that the chooser, the layout output and the layoutOutputRequested signal stay in step
// when the choice comes from a Parse, from the user or from a row in the list.
void TestMainWindow::folderModeLayoutChooser() {
    Window w;
    CTessalyDlg& dlg = w.dlg;
    CListCtrlEx* list = dlg.List();
    QComboBox* chooser = LayoutChooser(dlg);
    QVERIFY(w.Show());
    dlg.FindCommand(ID_IMPORT_FOLDER)->trigger();
    // Connected before the first Parse so that its request is counted. Each takeFirst() below
    // empties the spy again, so a size of 1 means one request since the previous check.
    QSignalSpy asked(&dlg, &CTessalyDlg::layoutOutputRequested);
    const QStringList layouts = {QStringLiteral("layout/a.xml"), QStringLiteral("layout/b.xml"),
                                 QStringLiteral("layout-land/a.xml")};
    QTemporaryDir tmp;
    // One text in each layout makes one row in each, so row n belongs to layouts[n] and shows(n)
    // can use the same number.
    tessaly::testing::ParseTexts(
        dlg, tmp.path(), {{layouts[0], {"A"}}, {layouts[1], {"B"}}, {layouts[2], {"Land"}}});
    // The layout shown holds the reference of the row of that layout.
    const auto shows = [&](int row) {
        // Names are generated by the Parse, so the reference to look for is built from the name in
        // the list and not written out.
        return dlg.LayoutResult()->toPlainText().contains("@string/" + list->GetItemText(row, 0));
    };
    QCOMPARE(chooser->currentText(), layouts.at(0));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.takeFirst().at(0).toString(), layouts.at(0));
    QVERIFY(shows(0));

    // The user picks one: its output is asked for, and shown where the layout output is.
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.takeFirst().at(0).toString(), layouts.at(1));
    // Checking that the first reference is gone shows that the output was replaced and not added
    // to.
    QVERIFY(shows(1) && !shows(0));
    // Refilled by a new Parse, it keeps the one chosen while it is still there.
    tessaly::testing::Run(dlg, ID_FILE_PARSE);
    QCOMPARE(chooser->currentText(), layouts.at(1));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.takeFirst().at(0).toString(), layouts.at(1));
    QVERIFY(shows(1));

    // A row chosen on "編集" brings its layout back with it to "変換", asked for once.
    QTabBar* bar = dlg.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    QVERIFY(!chooser->isVisible());
    list->setFocus();
    // Row 2 comes from the third layout, while the chooser still stands on the second, so going
    // back to the first tab has to change the choice.
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->currentText(), layouts.at(2));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.takeFirst().at(0).toString(), layouts.at(2));
    QVERIFY(shows(2));

    // The chooser lies above the layout output, inside the page, and is gone in file mode.
    QVERIFY(chooser->geometry().bottom() < dlg.LayoutResult()->y());
    QVERIFY(dlg.Tabs()->geometry().contains(chooser->geometry()));
    dlg.FindCommand(ID_IMPORT_FILE)->trigger();
    QVERIFY(!chooser->isVisible());
}

void TestMainWindow::lineEndingMenu_data() {
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("lineEnding");
    QTest::addColumn<int>("checked");
    // The expected text is what LineEnding() returns for the last command of the row. Plain string
    // literals are accepted in a QString column, since Qt Test converts them.
    QTest::newRow("LF") << QList<int>{ID_LINEENDING_LF} << "\n" << int{ID_LINEENDING_LF};
    QTest::newRow("CR") << QList<int>{ID_LINEENDING_CR} << "\r" << int{ID_LINEENDING_CR};
    QTest::newRow("CR, then CR+LF") << QList<int>{ID_LINEENDING_CR, ID_LINEENDING_CRLF} << "\r\n"
                                    << int{ID_LINEENDING_CRLF};
    QTest::newRow("LF twice") << QList<int>{ID_LINEENDING_LF, ID_LINEENDING_LF} << "\n"
                              << int{ID_LINEENDING_LF};
    QTest::newRow("CR+LF, already chosen") << QList<int>{ID_LINEENDING_CRLF} << "\r\n"
                                           << int{ID_LINEENDING_CRLF};
    QTest::newRow("as it was") << QList<int>{ID_LINEENDING_ORIGINAL} << QString()
                               << int{ID_LINEENDING_ORIGINAL};
    QTest::newRow("as it was, then LF")
        << QList<int>{ID_LINEENDING_ORIGINAL, ID_LINEENDING_LF} << "\n"
        << int{ID_LINEENDING_LF};
}

// The four items exclude one another: the last one triggered is checked and the other three are
// not. Triggering the one already checked must not clear it, as the "LF twice" row shows.
void TestMainWindow::lineEndingMenu() {
    QFETCH(QList<int>, commands);
    QFETCH(QString, lineEnding);
    QFETCH(int, checked);
    Window w;
    QVERIFY(w.Show());
    for (const int command : commands) {
        w.dlg.FindCommand(command)->trigger();
    }
    QCOMPARE(w.dlg.LineEnding(), lineEnding);
    for (const int command :
         {ID_LINEENDING_CRLF, ID_LINEENDING_LF, ID_LINEENDING_CR, ID_LINEENDING_ORIGINAL}) {
        QCOMPARE(w.Checked(command), command == checked);
    }
    // The import method stays as it was.
    QVERIFY(w.Checked(ID_IMPORT_FILE));
}

// Checks the item's place in the menu bar, then opens the real box, reads its contents while it is
// open and closes it with OK.
void TestMainWindow::aboutItemOpensTheAboutBox() {
    // The box shows the application's version, whatever it is.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.7.1"));
    Window w;
    QVERIFY(w.Show());
    const QList<QAction*> bar = w.dlg.GetMenu()->actions();
    // Three drop-down menus, then the About item, which sits directly on the bar as a command and
    // has no menu of its own.
    QCOMPARE(bar.size(), 4);
    QVERIFY(bar.at(0)->menu() && bar.at(1)->menu() && bar.at(2)->menu());
    QAction* about = bar.at(3);
    QCOMPARE(about->text(), QStringLiteral("バージョン情報 Tessaly(&A)..."));
    QCOMPARE(about->data().toInt(), int{IDM_ABOUTBOX});

    QString title;
    QStringList texts;
    bool iconShown = false;
    // Set up before trigger(), which does not return while the modal box is open. The callback
    // just collects the title and texts; they are compared after the box has closed.
    WhenModal([&](QWidget* modal) {
        QVERIFY(qobject_cast<CAboutDlg*>(modal));
        title = modal->windowTitle();
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            // A label with a pixmap is the icon; the rest are texts. The comparison with a list of
            // one string later also proves that there is no second text label.
            if (label->pixmap().isNull()) {
                texts << label->text();
            } else {
                iconShown = true;
            }
        }
        auto* ok = platform::GetDlgItem<QPushButton>(modal, IDOK);
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // Ends the box, and with it the trigger() call below that is waiting for it.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    about->trigger();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(title, QStringLiteral("バージョン情報 Tessaly"));
    QCOMPARE(texts, QStringList{"Tessaly, Version 2.7.1"});
    QVERIFY(iconShown);
    QVERIFY(w.dlg.isVisible());
}

// The menu is built when the dialog is constructed, so the text is overridden before the Window is
// declared.
void TestMainWindow::noAboutItemWithoutItsText() {
    platform::ScopedOverride<QString> empty(StringSlot(IDS_ABOUTBOX), QString());
    Window w;
    const QList<QAction*> bar = w.dlg.GetMenu()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(w.dlg.FindCommand(IDM_ABOUTBOX), nullptr);
    for (const QAction* action : bar) {
        // The entries that remain are all drop-down menus, so no blank item has been left on the
        // bar.
        QVERIFY(action->menu());
    }
}

void TestMainWindow::aboutBoxCloses_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter presses OK") << int{Qt::Key_Return} << int{QDialog::Accepted};
    QTest::newRow("Escape") << int{Qt::Key_Escape} << int{QDialog::Rejected};
}

// Opens the box with show() instead of modally, so the test keeps control and can send the key
// itself without a callback.
void TestMainWindow::aboutBoxCloses() {
    QFETCH(int, key);
    QFETCH(int, result);
    CAboutDlg about;
    about.show();
    about.activateWindow();
    // The key is sent once the window is active, so that the default button and the focus are
    // settled.
    QVERIFY(QTest::qWaitForWindowActive(&about));
    const platform::DialogBaseUnits units =
        platform::DialogBaseUnits::FromFont(platform::FindControl(&about, IDOK)->font());
    // The expected size is given in dialog units and mapped with the font the box really uses,
    // because its size in pixels differs from one font to another.
    QCOMPARE(about.size(), units.MapSize(197, 98));
    QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), result);
}

// Runs the application object from start to end. InitInstance() shows the dialog modally and
// returns once the callback has closed it through the menu command.
void TestMainWindow::applicationRunsTheDialogUntilItCloses() {
    bool shown = false;
    WhenModal([&shown](QWidget* modal) {
        auto* dlg = qobject_cast<CTessalyDlg*>(modal);
        QVERIFY(dlg);
        shown = dlg->isVisible();
        dlg->FindCommand(ID_FILE_CLOSE)->trigger();
    });
    CTessalyApp app;
    // False is the normal result: in the MFC convention it tells the caller to end the program and
    // not to start a message loop, since the dialog has already run.
    QVERIFY(!app.InitInstance());
    QVERIFY(shown);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// The generated code is included below because the class with Q_OBJECT is declared in a .cpp. The
// last test may be defined after this point, as its declaration in the class is enough for both.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

namespace {

using tessaly::testing::RecordingMessages;

// Every command item of the menu bar, found by what it carries rather than by a list.
QList<QAction*> CommandActions(const QMenuBar* bar) {
    QList<QAction*> commands;
    // A std::function, so that the lambda can call itself by name for submenus. Items are
    // collected in menu order at any depth; an entry that is neither a submenu nor carries the
    // command property, such as a separator, is passed over.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu() != nullptr) {
                walk(action->menu()->actions());
            } else if (action->property(platform::kCommandProperty).isValid()) {
                commands.append(action);
            }
        }
    };
    walk(bar->actions());
    return commands;
}

}  // namespace

// Each item of the menu bar, chosen as a user chooses it, does what its text says. A command
// added to the menu without a check here fails the test.
void TestMainWindow::everyMenuCommandDoesWhatItSays() {
    // Declared first so that it outlives both the override and the window, which may still report
    // messages while they are in use.
    RecordingMessages messages;
    platform::ScopedOverride<platform::MessageRunner*> scope(platform::MessageRunnerSlot(),
                                                             &messages);
    Window w;
    QVERIFY(w.Show());
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard check and the Parse after it read this text: one attribute, which becomes the
    // single row that the later checks work on.
    clipboard->setText(QStringLiteral("<T android:text=\"Hello\"/>"));
    const auto trigger = [&](int command) {
        QAction* action = w.dlg.FindCommand(command);
        // On a missing command this leaves the lambda with a failure recorded instead of
        // dereferencing a null pointer; the loop at the end then stops the test.
        QVERIFY(action != nullptr);
        action->trigger();
    };
    // The entries run in this order on one window, and later ones need what earlier ones did:
    // Parse reads the clipboard just chosen, Undo takes back the naming, Redo restores it, and
    // Close comes last because it hides the window. A new command has to be put where its
    // precondition holds.
    const struct {
        int command;
        QString text;  // what the user reads in the menu
        std::function<void()> check;
    } checks[] = {
        {ID_IMPORT_CLIPBOARD, QStringLiteral("クリップボード(&C)"),
         [&] {
             trigger(ID_IMPORT_CLIPBOARD);
             QVERIFY(w.Checked(ID_IMPORT_CLIPBOARD) && !w.Checked(ID_IMPORT_FILE));
             QVERIFY(!w.Control(IDC_EDIT_LAYOUT_PATH)->isEnabled());
         }},
        {ID_FILE_PARSE, QStringLiteral("解析(&X)"),
         [&] {
             // Clipboard mode was chosen by the entry before, so no path is needed and the value
             // comes from the text set at the top.
             trigger(ID_FILE_PARSE);
             QCOMPARE(w.dlg.List()->GetItemText(0, 1), QStringLiteral("Hello"));
             QVERIFY(w.dlg.FindCommand(ID_FILE_SAVE)->isEnabled());
         }},
        {ID_FILE_NAME_FROM_VALUES, QStringLiteral("値から名前を付ける(&N)"),
         [&] {
             trigger(ID_FILE_NAME_FROM_VALUES);
             // The value "Hello" gives the name "hello", which the Undo and Redo checks use to
             // tell whether the naming is in effect.
             QCOMPARE(w.dlg.List()->GetItemText(0, 0), QStringLiteral("hello"));
         }},
        {ID_IMPORT_FILE, QStringLiteral("ファイル(&F)"),
         [&] {
             trigger(ID_IMPORT_FILE);
             QVERIFY(w.Checked(ID_IMPORT_FILE) && !w.Checked(ID_IMPORT_CLIPBOARD));
             QVERIFY(w.Control(IDC_EDIT_LAYOUT_PATH)->isEnabled());
         }},
        {ID_IMPORT_FOLDER, QStringLiteral("フォルダー(&D)"),
         [&] {
             trigger(ID_IMPORT_FOLDER);
             QVERIFY(w.Checked(ID_IMPORT_FOLDER) && !w.Checked(ID_IMPORT_FILE));
             QCOMPARE(w.dlg.List()->model()->columnCount(), 3);
             // Goes back to file mode, because the Save check that follows depends on a clipboard
             // list meeting file mode.
             trigger(ID_IMPORT_FILE);
         }},
        {ID_FILE_SAVE, QStringLiteral("保存(&S)"),
         [&] {
             // The list is the clipboard's, and file mode is chosen: it is not saved into the
             // files the fields name (none here) until it is parsed from them.
             trigger(ID_FILE_SAVE);
             // The size of 1 covers everything recorded so far, so it also shows that none of the
             // checks above brought up a message.
             QCOMPARE(messages.LogTexts().size(), 1);
             QVERIFY(messages.LogTexts().first().startsWith(
                 QStringLiteral("一覧はクリップボードから解析したものです\n")));
         }},
        {ID_LINEENDING_LF, QStringLiteral("LF(&L)"),
         [&] {
             trigger(ID_LINEENDING_LF);
             QVERIFY(w.Checked(ID_LINEENDING_LF));
         }},
        {ID_LINEENDING_CR, QStringLiteral("CR(&R)"),
         [&] {
             trigger(ID_LINEENDING_CR);
             QVERIFY(w.Checked(ID_LINEENDING_CR));
         }},
        {ID_LINEENDING_ORIGINAL, QStringLiteral("元のまま(&O)"),
         [&] {
             trigger(ID_LINEENDING_ORIGINAL);
             QVERIFY(w.Checked(ID_LINEENDING_ORIGINAL) && !w.Checked(ID_LINEENDING_CR));
             QVERIFY(w.dlg.LineEnding().isEmpty());
         }},
        {ID_LINEENDING_CRLF, QStringLiteral("CR+LF(&C)"),
         [&] {
             trigger(ID_LINEENDING_CRLF);
             QVERIFY(w.Checked(ID_LINEENDING_CRLF) && !w.Checked(ID_LINEENDING_ORIGINAL));
             QCOMPARE(w.dlg.LineEnding(), QStringLiteral("\r\n"));
         }},
        {IDM_ABOUTBOX, QStringLiteral("バージョン情報 Tessaly(&A)..."),
         [&] {
             bool opened = false;
             // Set up before the command, which waits for the box to close. Closing it whatever
             // its class lets the test go on and report a wrong one through the flag.
             WhenModal([&](QWidget* modal) {
                 opened = qobject_cast<CAboutDlg*>(modal) != nullptr;
                 modal->close();
             });
             trigger(IDM_ABOUTBOX);
             QVERIFY(opened);
         }},
        {ID_EDIT_UNDO, QStringLiteral("元に戻す(&U)"),
         [&] {
             // The last change to the list was the naming, several entries back. The commands
             // between must therefore have added no undo steps of their own.
             trigger(ID_EDIT_UNDO);
             QVERIFY(w.dlg.List()->GetItemText(0, 0) != QStringLiteral("hello"));
         }},
        {ID_EDIT_REDO, QStringLiteral("やり直し(&R)"),
         [&] {
             // Besides testing Redo, this leaves the list with unsaved names again, which the
             // Close check needs to be asked a question.
             trigger(ID_EDIT_REDO);
             QCOMPARE(w.dlg.List()->GetItemText(0, 0), QStringLiteral("hello"));
         }},
        {ID_EDIT_FIND, QStringLiteral("検索(&F)"),
         [&] {
             trigger(ID_EDIT_FIND);
             QCOMPARE(w.dlg.Tabs()->currentIndex(), 1);
             QCOMPARE(w.dlg.focusWidget(), w.Control(IDC_EDIT_FIND));
             // Escape must be taken by the find field and close just that; reaching the dialog, it
             // would close the window, as closeWays shows.
             QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Escape);
             QVERIFY(!w.Control(IDC_EDIT_FIND)->isVisible());
         }},
        {ID_EDIT_OWN_NAME, QStringLiteral("この行だけ別の名前にする(&O)"),
         [&] {
             // The one row's name is its own already: its name cell opens.
             w.dlg.List()->setCurrentIndex(w.dlg.List()->model()->index(0, 1));
             trigger(ID_EDIT_OWN_NAME);
             // The editor may open after the command has returned, so this keeps the event loop
             // running until it does or the time runs out.
             QTRY_VERIFY(w.dlg.List()->IsEditing());
             QCOMPARE(w.dlg.List()->GetEditColumn(), 0);
             QTest::keyClick(w.dlg.focusWidget(), Qt::Key_Escape);
         }},
        {ID_FILE_CLOSE, QStringLiteral("閉じる(&C)"),
         [&] {
             // The names the naming command gave are not saved: the window asks, and stays
             // on "キャンセル"; "保存しない" closes it.
             messages.Clear();
             trigger(ID_FILE_CLOSE);
             QCOMPARE(messages.LogTexts().size(), 1);
             QVERIFY(w.dlg.isVisible());
             // Changes the recorder's reply for the second attempt; the first one ran with its
             // preset answers, which kept the window open.
             messages.answer = true;
             messages.saveAnswer = platform::SaveAnswer::DontSave;
             trigger(ID_FILE_CLOSE);
             QVERIFY(!w.dlg.isVisible());
         }},
    };
    QSet<int> checked;
    // The text is compared before the check runs, so an item that is reworded or moved to another
    // command fails at its own entry.
    for (const auto& [command, text, check] : checks) {
        QCOMPARE(w.dlg.FindCommand(command)->text(), text);
        check();
        // QVERIFY and QCOMPARE inside a check leave that lambda and not this function. Without
        // this test the loop would go on with entries whose preconditions no longer hold.
        if (QTest::currentTestFailed()) {
            return;
        }
        checked.insert(command);
    }
    // Compares the other way round: the loop above proves that the listed commands are in the
    // menu, and this one that the menu holds nothing beyond them. A failure prints the text of the
    // item left out.
    for (const QAction* action : CommandActions(w.dlg.GetMenu())) {
        const int command = action->property(platform::kCommandProperty).toInt();
        QVERIFY2(checked.contains(command), qPrintable(action->text()));
    }
}
