// The list as an editor, through the real window and its keys: every kind of edit undone and made
// again, the find field, one row given a name of its own out of a shared resource, and the
// tooltip that tells rows of one text apart.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

#include "core/Conversion.h"
#include "core/RowsModel.h"
#include "platform/MessageBox.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"
#include "tests/gui/TestSupport.h"

using namespace tessaly::res;
using tessaly::core::RowsModel;
using tessaly::testing::EditCell;
using tessaly::testing::FilePanel;
using tessaly::testing::TypeInto;
using tessaly::testing::WriteBytes;

namespace {

// Two texts "TODO", one of them on an element with an id, between two other texts.
constexpr char kLayout[] =
    "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
    "    <Button android:id=\"@+id/save\" android:text=\"Save\"/>\n"
    "    <TextView android:text=\"TODO\"/>\n"
    "    <TextView android:id=\"@+id/later\"\n"
    "        android:text=\"TODO\"/>\n"
    "    <TextView android:text=\"Hello\"/>\n"
    "</LinearLayout>\n";

struct Window : tessaly::testing::DialogWindow {
    tessaly::testing::RecordingMessages messages;
    tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> scope{
        tessaly::platform::MessageRunnerSlot(), &messages};

    CListCtrlEx* list() const { return dlg.List(); }
    QLineEdit* findField() const {
        return tessaly::platform::GetDlgItem<QLineEdit>(&dlg, IDC_EDIT_FIND);
    }
    // Every row's name and value, and the edit tab's counts of the names to look at.
    QStringList Snapshot() const {
        QStringList rows{dlg.Tabs()->tabText(1)};
        for (int row = 0; row < list()->GetItemCount(); ++row) {
            rows << list()->GetItemText(row, 0) + u'|' + list()->GetItemText(row, 1);
        }
        return rows;
    }
    void SelectTab(int index) {
        QTabBar* bar = dlg.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(dlg.Tabs()->currentIndex(), index);
    }
    // The keys pressed where the focus is, as a user presses them.
    void Keys(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    void Undo() { Keys(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    QList<int> ShownRows() const {
        QList<int> shown;
        for (int row = 0; row < list()->GetItemCount(); ++row) {
            if (!list()->isRowHidden(row, QModelIndex())) {
                shown << row;
            }
        }
        return shown;
    }
};

// Chooses `command` in the list's context menu, opened by a right click on the cell.
void ChooseInContextMenu(Window& w, int row, int column, int command) {
    QWidget* viewport = w.list()->viewport();
    const QPoint at = w.list()->GetCellRect(row, column).center();
    bool chosen = false;
    // The menu runs its own event loop until an item is chosen: the item is clicked from there.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || chosen) {
            return;
        }
        chosen = true;
        QAction* action = w.dlg.FindCommand(command);
        QVERIFY(menu->actions().contains(action));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
    poll.start(10);
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    if (!chosen) {
        // Some platforms turn the right button's release into the menu request.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
    }
    QTRY_VERIFY(chosen);
}

}  // namespace

class TestListEdit : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_layout = m_tmp->filePath("app/res/layout/main.xml");
        m_strings = m_tmp->filePath("app/res/values/strings.xml");
        QVERIFY(QDir().mkpath(m_tmp->filePath("app/res/layout")));
        QVERIFY(QDir().mkpath(m_tmp->filePath("app/res/values")));
        WriteBytes(m_layout, kLayout);
        WriteBytes(m_strings, "<resources>\n</resources>\n");
    }

    // Each kind of edit is one step: Ctrl+Z gives back the rows, their marks and counts as they
    // were before it, Ctrl+Shift+Z as they were after it; a rename that renamed two rows and the
    // naming command that named them all go back in one step each.
    void everyEditIsUndoneAndMadeAgain() {
        Window w;
        QVERIFY(w.Show());
        Parse(w);
        w.SelectTab(1);
        CListCtrlEx* list = w.list();
        QVERIFY(!w.dlg.FindCommand(ID_EDIT_UNDO)->isEnabled());
        const QStringList parsed = w.Snapshot();
        const std::pair<const char*, std::function<void()>> edits[] = {
            {"name of a row", [&] { EditCell(list, 3, 0, "greeting"); }},
            {"value", [&] { EditCell(list, 3, 1, "Hello there"); }},
            {"naming command", [&] { w.Keys(Qt::Key_R, Qt::ControlModifier); }},
            {"rename of a shared name", [&] { EditCell(list, 1, 0, "to_do"); }},
        };
        QList<QStringList> states{parsed};
        for (const auto& [what, edit] : edits) {
            const QStringList before = w.Snapshot();
            edit();
            QApplication::processEvents();  // the names are checked once the edit is in
            const QStringList after = w.Snapshot();
            QVERIFY2(after != before, what);
            list->setFocus();
            w.Undo();
            QTRY_COMPARE(w.Snapshot(), before);
            w.Redo();
            QTRY_COMPARE(w.Snapshot(), after);
            states << after;
        }
        // The shared name went to both rows of the text, and back in one step.
        QCOMPARE(list->GetItemText(1, 0), QStringLiteral("to_do"));
        QCOMPARE(list->GetItemText(2, 0), QStringLiteral("to_do"));
        // Saved, then undone: the rows differ from the files again, as after an edit.
        w.messages.answer = true;
        w.Keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(w.dlg.windowTitle().endsWith(QStringLiteral("保存しました")));
        QVERIFY(!w.dlg.CurrentConversion()->RowsEditedSinceSave());
        for (qsizetype step = states.size() - 2; step >= 0; --step) {
            w.Undo();
            QTRY_COMPARE(w.Snapshot(), states[step]);
        }
        QVERIFY(!w.dlg.windowTitle().contains(QStringLiteral("保存しました")));
        QVERIFY(w.dlg.CurrentConversion()->RowsEditedSinceSave());
        QVERIFY(!w.dlg.FindCommand(ID_EDIT_UNDO)->isEnabled());
        w.Undo();  // nothing left: nothing changes
        QCOMPARE(w.Snapshot(), parsed);
        QVERIFY(w.dlg.FindCommand(ID_EDIT_REDO)->isEnabled());

        // On "変換" the outputs follow a step made from the menu.
        w.Redo();
        QTRY_COMPARE(w.Snapshot(), states[1]);
        w.SelectTab(0);
        QVERIFY(w.dlg.LayoutResult()->toPlainText().contains("@string/greeting"));
        tessaly::testing::Run(w.dlg, ID_EDIT_UNDO);
        QVERIFY(!w.dlg.LayoutResult()->toPlainText().contains("@string/greeting"));

        // A new Parse (of the layout saved above) starts with nothing to undo or redo.
        tessaly::testing::Run(w.dlg, ID_EDIT_REDO);
        w.messages.saveAnswer = tessaly::platform::SaveAnswer::DontSave;
        tessaly::testing::Run(w.dlg, ID_FILE_PARSE);
        QCOMPARE(w.messages.AskedCaptions().last(), QStringLiteral("解析の確認"));
        QVERIFY(!w.dlg.FindCommand(ID_EDIT_UNDO)->isEnabled());
        QVERIFY(!w.dlg.FindCommand(ID_EDIT_REDO)->isEnabled());
    }

    // Ctrl+F from anywhere opens the find field below the list; what is typed leaves shown the
    // rows whose name or value holds it, in any case, while commands still act on every row.
    // Escape closes it, shows every row and gives the list the focus; the window stays open.
    void findShowsTheRowsThatHoldTheText() {
        Window w;
        QVERIFY(w.Show());
        Parse(w);
        w.SelectTab(1);
        EditCell(w.list(), 3, 0, "greeting");
        w.SelectTab(0);
        FilePanel(w.dlg)->m_editLayoutPath->setFocus();
        w.Keys(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(w.dlg.Tabs()->currentIndex(), 1);
        QLineEdit* field = w.findField();
        QVERIFY(field && field->isVisible());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->accessibleName(), QStringLiteral("検索"));
        QCOMPARE(field->placeholderText(), QStringLiteral("名前または値で絞り込み"));
        QVERIFY(!field->geometry().intersects(w.list()->geometry()));

        const std::pair<QString, QList<int>> finds[] = {
            {"todo", {1, 2}},     // values, in any case
            {"GREET", {3}},       // a name alone
            {"sav", {0}},
            {"nothing", {}},
            {"", {0, 1, 2, 3}},
        };
        for (const auto& [typed, shown] : finds) {
            TypeInto(field, typed);
            QCOMPARE(w.ShownRows(), shown);
            QCOMPARE(w.list()->GetItemCount(), 4);
        }
        // The naming command names the hidden rows too.
        TypeInto(field, "hello");
        w.Keys(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w.ShownRows(), QList<int>{3});
        QCOMPARE(w.list()->GetItemText(0, 0), QStringLiteral("save"));
        QCOMPARE(w.list()->currentIndex().row(), 3);

        w.Keys(Qt::Key_Escape);
        QVERIFY(w.dlg.isVisible());
        QVERIFY(!field->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.list());
        QCOMPARE(w.ShownRows(), (QList<int>{0, 1, 2, 3}));
        w.Keys(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QString());
    }

    // From the context menu of one of two rows sharing a resource: that row alone gets a name no
    // other row or entry holds, and its name cell opens for the user to name it; the other row
    // keeps the shared name. The split is a step of its own. A row whose name nothing else holds
    // (its placeholder, or its own name) just has its cell opened.
    void ownNameTakesOneRowOutOfItsResource() {
        Window w;
        QVERIFY(w.Show());
        Parse(w);
        w.SelectTab(1);
        CListCtrlEx* list = w.list();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        tessaly::testing::Run(w.dlg, ID_EDIT_OWN_NAME);
        QTRY_VERIFY(list->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!list->IsEditing());
        QVERIFY(!w.dlg.FindCommand(ID_EDIT_UNDO)->isEnabled());

        w.Keys(Qt::Key_R, Qt::ControlModifier);
        const QString shared = list->GetItemText(1, 0);
        QCOMPARE(list->GetItemText(2, 0), shared);
        ChooseInContextMenu(w, 2, 1, ID_EDIT_OWN_NAME);
        QCOMPARE(list->GetItemText(2, 0), shared + QStringLiteral("_2"));
        QCOMPARE(list->GetItemText(1, 0), shared);
        QTRY_VERIFY(list->IsEditing());
        QCOMPARE(list->GetEditColumn(), RowsModel::kNameColumn);
        QCOMPARE(list->currentIndex().row(), 2);
        // The window takes the focus back from the closed context menu in a later turn of the
        // event loop (slowly under the sanitizers): the cell's editor has it once it does.
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
        QCOMPARE(editor->text(), shared + QStringLiteral("_2"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "todo_later");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(list->GetItemText(2, 0), QStringLiteral("todo_later"));
        QCOMPARE(list->GetItemText(1, 0), shared);  // a resource of its own now
        QTRY_COMPARE(list->GetCellWarning(2, 0), QString());
        // Its own already: asked again, the row keeps its name and its cell opens.
        ChooseInContextMenu(w, 2, 0, ID_EDIT_OWN_NAME);
        QTRY_VERIFY(list->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!list->IsEditing());
        QCOMPARE(list->GetItemText(2, 0), QStringLiteral("todo_later"));

        w.Undo();
        QCOMPARE(list->GetItemText(2, 0), shared + QStringLiteral("_2"));
        w.Undo();
        QCOMPARE(list->GetItemText(2, 0), shared);
        w.Redo();
        QCOMPARE(list->GetItemText(2, 0), shared + QStringLiteral("_2"));
    }

    // Each row's tooltip names its file and line and the element with its id as written, so that
    // rows of one text are told apart; a marked name says why first.
    void tooltipTellsWhereTheTextStands() {
        Window w;
        QVERIFY(w.Show());
        Parse(w);
        w.SelectTab(1);
        const QAbstractItemModel* rows = w.list()->model();
        const auto tip = [rows](int row, int column) {
            return rows->index(row, column).data(Qt::ToolTipRole).toString();
        };
        QCOMPARE(tip(0, 1), QStringLiteral("main.xml:2\n<Button android:id=\"@+id/save\">"));
        QCOMPARE(tip(1, 1), QStringLiteral("main.xml:3\n<TextView>"));
        QCOMPARE(tip(2, 1), QStringLiteral("main.xml:5\n<TextView android:id=\"@+id/later\">"));
        const QString mark = rows->index(1, 0).data(RowsModel::kMarkRole).toString();
        QVERIFY(!mark.isEmpty());
        QCOMPARE(tip(1, 0), mark + QStringLiteral("\n\nmain.xml:3\n<TextView>"));

        // As the mouse rests on a cell.
        QWidget* viewport = w.list()->viewport();
        const QPoint at = w.list()->GetCellRect(2, 1).center();
        QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &rest);
        QTRY_COMPARE(QToolTip::text(), tip(2, 1));

        // In folder mode the path in the res folder.
        tessaly::testing::Run(w.dlg, ID_IMPORT_FOLDER);
        w.messages.saveAnswer = tessaly::platform::SaveAnswer::DontSave;
        TypeInto(FilePanel(w.dlg)->m_editLayoutPath, m_tmp->filePath("app/res"));
        tessaly::testing::Run(w.dlg, ID_FILE_PARSE);
        QCOMPARE(w.list()->GetItemCount(), 4);
        QCOMPARE(tip(3, RowsModel::kFileColumn), QStringLiteral("layout/main.xml:6\n<TextView>"));
    }

private:
    void Parse(Window& w) {
        TypeInto(FilePanel(w.dlg)->m_editLayoutPath, m_layout);
        TypeInto(FilePanel(w.dlg)->m_editStringsPath, m_strings);
        tessaly::testing::Run(w.dlg, ID_FILE_PARSE);
        QCOMPARE(w.messages.Texts(), QStringList());
        QCOMPARE(w.list()->GetItemCount(), 4);
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_layout;
    QString m_strings;
};

QTEST_MAIN(TestListEdit)
#include "tst_listedit.moc"
