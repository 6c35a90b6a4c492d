// In-place editing of the list's cells with real mouse and key events.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include "tests/gui/tst_listctrlex_fixture.h"

namespace {

enum class Ending {
    EnterUntouched,   // open and press Enter without typing
    TypedEnter,       // type, Enter
    TypedEscape,      // type, Escape
    TypedFocusOther,  // type, then the focus moves to another control
    TypedClickList,   // type, then a click on an empty part of the list
    TypedTab,         // type, Tab
    TypedHideList,    // type, then the owner hides the list
    TypedHidePage,    // type, then the page holding the list is hidden
    TypedHideAlone,   // type, then the list is hidden with no other control to take the focus
    TypedCommitCall,  // type, then the owner ends the edit itself
};

// The closest menu to the user: the popup menu that is open now, if any.
QMenu* OpenPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

Q_DECLARE_METATYPE(Ending)

class TestListCtrlExEdit : public QObject {
    Q_OBJECT

private slots:
    void columnsFollowTheModel();
    void clickOpensEditorOnClickedCell_data();
    void clickOpensEditorOnClickedCell();
    void endingAnEdit_data();
    void endingAnEdit();
    void clickOnAnotherCellEndsEditThenOpensNext();
    void leftRightMoveCurrentColumnWithinColumns_data();
    void leftRightMoveCurrentColumnWithinColumns();
    void keyEditAfterUpDownKeepsColumn_data();
    void keyEditAfterUpDownKeepsColumn();
    void keyEditWithoutSelectionDoesNothing_data();
    void keyEditWithoutSelectionDoesNothing();
    void currentColumnSurvivesEditsAndRefills();
    void arrowKeysInEditorStayInEditor();
    void refillDuringEditDropsEdit();
    void editorMenu_data();
    void editorMenu();
    void editorStandardMenuKeepsEdit();
};

// The list shows the model's columns with the widths the owner gave them: a column the model
// inserts in front moves texts, titles and widths along with their columns, a new set of rows
// keeps them, and a current column the model takes away gives way to the first one shown.
void TestListCtrlExEdit::columnsFollowTheModel() {
    CellsModel model;
    model.headers = {QStringLiteral("value"), QStringLiteral("note")};
    model.rows = {{QStringLiteral("v0"), QString()}, {QStringLiteral("v1"), QStringLiteral("n1")}};
    CListCtrlEx list;
    list.setModel(&model);
    list.header()->resizeSection(0, 100);
    list.header()->resizeSection(1, 50);
    QCOMPARE(list.GetItemCount(), 2);

    model.InsertColumn(0, QStringLiteral("name"));
    list.header()->resizeSection(0, 80);
    QCOMPARE(list.model()->columnCount(), 3);
    QCOMPARE(list.GetItemText(0, 0), QString());
    QCOMPARE(list.GetItemText(0, 1), QStringLiteral("v0"));
    QCOMPARE(list.GetItemText(1, 1), QStringLiteral("v1"));
    QCOMPARE(list.GetItemText(1, 2), QStringLiteral("n1"));
    QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("value"));
    QCOMPARE(list.header()->sectionSize(0), 80);
    QCOMPARE(list.header()->sectionSize(1), 100);
    QCOMPARE(list.header()->sectionSize(2), 50);
    // Cells that do not exist read as empty.
    QCOMPARE(list.GetItemText(2, 0), QString());
    QCOMPARE(list.GetItemText(0, 3), QString());

    model.Reset({});
    QCOMPARE(list.GetItemCount(), 0);
    QCOMPARE(list.model()->columnCount(), 3);
    QCOMPARE(list.header()->sectionSize(1), 100);

    model.Reset({{QStringLiteral("n"), QStringLiteral("v"), QStringLiteral("note")}});
    list.setFocus();
    list.setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_Right);
    QCOMPARE(list.GetCurrentColumn(), 2);
    model.RemoveColumn(2);
    QCOMPARE(list.GetCurrentColumn(), 0);
    QCOMPARE(list.GetItemText(0, 1), QStringLiteral("v"));
}

void TestListCtrlExEdit::clickOpensEditorOnClickedCell_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("name") << 0;
    QTest::newRow("value") << 1;
}

void TestListCtrlExEdit::clickOpensEditorOnClickedCell() {
    QFETCH(int, column);
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.SelectRow(0);  // another row is selected before

    w.ClickCell(3, column);

    QLineEdit* editor = w.Editor();
    QVERIFY(editor != nullptr);
    QCOMPARE(w.SelectedRow(), 3);
    QCOMPARE(w.list->GetCurrentColumn(), column);
    QCOMPARE(w.list->GetEditColumn(), column);
    QCOMPARE(editor->text(), w.list->GetItemText(3, column));
    QVERIFY(!editor->isModified());
    // Over that very cell: its top-left on the cell's left edge, one pixel above the cell.
    const QRect cell = w.list->GetCellRect(3, column);
    QCOMPARE(editor->parentWidget(), w.list->viewport());
    QCOMPARE(editor->geometry().topLeft(), cell.topLeft() - QPoint(0, 1));
    QVERIFY(editor->geometry().width() >= cell.width());
}

void TestListCtrlExEdit::endingAnEdit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("staysSelected");

    const struct {
        const char* name;
        Ending ending;
        bool kept;
        bool staysSelected;
    } endings[] = {
        {"Enter without typing", Ending::EnterUntouched, false, true},
        {"typed, Enter", Ending::TypedEnter, true, true},
        {"typed, Escape", Ending::TypedEscape, false, true},
        {"typed, focus to another control", Ending::TypedFocusOther, true, true},
        // The click that ends the edit then lands on no row, and clears the selection.
        {"typed, click below the rows", Ending::TypedClickList, true, false},
        {"typed, Tab", Ending::TypedTab, true, true},
        {"typed, list hidden", Ending::TypedHideList, true, true},
        {"typed, page hidden", Ending::TypedHidePage, true, true},
        {"typed, list hidden, nothing else takes the focus", Ending::TypedHideAlone, true, true},
        {"typed, ended by the owner", Ending::TypedCommitCall, true, true},
    };
    for (int column = 0; column < 2; ++column) {
        for (const auto& e : endings) {
            QTest::addRow("%s: %s", column == 0 ? "name" : "value", e.name)
                << column << e.ending << e.kept << e.staysSelected;
        }
    }
}

void TestListCtrlExEdit::endingAnEdit() {
    QFETCH(int, column);
    QFETCH(Ending, ending);
    QFETCH(bool, kept);
    QFETCH(bool, staysSelected);
    ListWindow w;
    QVERIFY(w.ShowActive());
    const int row = 2;
    const int otherColumn = 1 - column;
    const QString before = w.list->GetItemText(row, column);
    const QString otherBefore = w.list->GetItemText(row, otherColumn);

    w.ClickCell(row, column);
    QPointer<QLineEdit> editor = w.Editor();
    QVERIFY(editor != nullptr);
    const QString typed = QStringLiteral("typed");
    if (ending != Ending::EnterUntouched) {
        QTest::keyClicks(editor, typed);
        QCOMPARE(editor->text(), typed);
    }

    switch (ending) {
        case Ending::EnterUntouched:
        case Ending::TypedEnter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Ending::TypedEscape:
            QTest::keyClick(editor, Qt::Key_Escape);
            break;
        case Ending::TypedFocusOther:
            QTest::mouseClick(w.other, Qt::LeftButton);
            QVERIFY(w.other->hasFocus());
            break;
        case Ending::TypedClickList: {
            // Below the last row: the click ends the edit and opens no other.
            const QRect last = w.list->GetCellRect(w.list->GetItemCount() - 1, 0);
            QTest::mouseClick(w.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(last.center().x(), last.bottom() + 20));
            break;
        }
        case Ending::TypedTab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case Ending::TypedHideList:
            w.list->hide();
            break;
        case Ending::TypedHidePage:
            w.page->hide();
            break;
        case Ending::TypedHideAlone:
            w.other->setFocusPolicy(Qt::NoFocus);
            w.list->hide();
            break;
        case Ending::TypedCommitCall:
            w.list->CommitCellEdit();
            break;
    }
    // What the owner reads right after the edit has ended (Enter ends it from the event loop).
    QTRY_VERIFY(!w.list->IsEditing());

    QCOMPARE(w.list->GetItemText(row, column), kept ? typed : before);
    QCOMPARE(w.list->GetItemText(row, otherColumn), otherBefore);
    QCOMPARE(w.list->GetEditColumn(), -1);
    // One write at most, into the edited cell.
    QCOMPARE(w.model.writes, kept ? 1 : 0);
    // The row stays selected and focused, and no editor is left.
    if (staysSelected) {
        QCOMPARE(w.SelectedRow(), row);
        QCOMPARE(w.list->currentIndex().row(), row);
    }
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(w.list->GetCurrentColumn(), column);
    // Only a click on a cell opens the next edit; Tab does not walk on to another cell.
    QVERIFY(w.Editor() == nullptr);
}

void TestListCtrlExEdit::clickOnAnotherCellEndsEditThenOpensNext() {
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.ClickCell(1, 0);
    QPointer<QLineEdit> first = w.Editor();
    QVERIFY(first != nullptr);
    QTest::keyClicks(first, "first");

    w.ClickCell(3, 1);

    QCOMPARE(w.list->GetItemText(1, 0), QStringLiteral("first"));
    QCOMPARE(w.list->GetItemText(1, 1), ListWindow::Value(1));
    QLineEdit* second = w.Editor();
    QVERIFY(second != nullptr);
    QVERIFY(second != first);
    QCOMPARE(second->text(), ListWindow::Value(3));
    QCOMPARE(w.SelectedRow(), 3);
    QCOMPARE(w.list->GetEditColumn(), 1);
    QTRY_VERIFY(first.isNull());
}

void TestListCtrlExEdit::leftRightMoveCurrentColumnWithinColumns_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("selected");
    for (const bool selected : {true, false}) {
        const char* how = selected ? "row selected" : "no row selected";
        QTest::addRow("Left at the first column, %s", how)
            << QList<int>{Qt::Key_Left} << 0 << selected;
        QTest::addRow("Right, %s", how) << QList<int>{Qt::Key_Right} << 1 << selected;
        QTest::addRow("Right at the last column, %s", how)
            << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 1 << selected;
        QTest::addRow("Right then Left, %s", how)
            << QList<int>{Qt::Key_Right, Qt::Key_Left} << 0 << selected;
        QTest::addRow("back past the first column, %s", how)
            << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left} << 0 << selected;
    }
}

void TestListCtrlExEdit::leftRightMoveCurrentColumnWithinColumns() {
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);
    QFETCH(bool, selected);
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.list->setFocus();
    if (selected) {
        w.SelectRow(1);
    }
    for (const int key : keys) {
        QTest::keyClick(w.list, static_cast<Qt::Key>(key));
    }
    QCOMPARE(w.list->GetCurrentColumn(), expected);
    QVERIFY(!w.list->IsEditing());
    QCOMPARE(w.SelectedRow(), selected ? 1 : -1);
}

void TestListCtrlExEdit::keyEditAfterUpDownKeepsColumn_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
}

void TestListCtrlExEdit::keyEditAfterUpDownKeepsColumn() {
    QFETCH(int, key);
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.ClickCell(1, 1);  // the value column becomes current
    QVERIFY(w.Editor() != nullptr);
    QTest::keyClick(w.Editor(), Qt::Key_Escape);
    QVERIFY(w.list->hasFocus());

    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_Down);
    QCOMPARE(w.SelectedRow(), 3);
    QTest::keyClick(w.list, static_cast<Qt::Key>(key));
    QLineEdit* editor = w.Editor();
    QVERIFY(editor != nullptr);
    QCOMPARE(w.list->GetEditColumn(), 1);
    // Loaded whole: Backspace only opens the editor, it deletes nothing.
    QCOMPARE(editor->text(), ListWindow::Value(3));
    QCOMPARE(editor->geometry().topLeft(), w.list->GetCellRect(3, 1).topLeft() - QPoint(0, 1));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!w.list->IsEditing());
    QCOMPARE(w.list->GetItemText(3, 1), ListWindow::Value(3));

    QTest::keyClick(w.list, Qt::Key_Up);
    QTest::keyClick(w.list, static_cast<Qt::Key>(key));
    editor = w.Editor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->text(), ListWindow::Value(2));
    QTest::keyClicks(editor, "new");
    QTest::keyClick(editor, Qt::Key_Enter);
    QTRY_VERIFY(!w.list->IsEditing());
    QCOMPARE(w.list->GetItemText(2, 1), QStringLiteral("new"));
    QCOMPARE(w.list->GetItemText(2, 0), ListWindow::Name(2));
}

void TestListCtrlExEdit::keyEditWithoutSelectionDoesNothing_data() {
    keyEditAfterUpDownKeepsColumn_data();
}

void TestListCtrlExEdit::keyEditWithoutSelectionDoesNothing() {
    QFETCH(int, key);
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.list->setFocus();
    QCOMPARE(w.SelectedRow(), -1);
    QTest::keyClick(w.list, static_cast<Qt::Key>(key));
    QVERIFY(!w.list->IsEditing());
    QVERIFY(w.list->hasFocus());
    for (int row = 0; row < w.list->GetItemCount(); ++row) {
        QCOMPARE(w.list->GetItemText(row, 0), ListWindow::Name(row));
        QCOMPARE(w.list->GetItemText(row, 1), ListWindow::Value(row));
    }
}

void TestListCtrlExEdit::currentColumnSurvivesEditsAndRefills() {
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.ClickCell(0, 1);
    QTest::keyClick(w.Editor(), Qt::Key_Escape);
    QCOMPARE(w.list->GetCurrentColumn(), 1);

    // The owner refills the rows, as a new conversion does.
    w.Fill(4, QStringLiteral("b"));
    QCOMPARE(w.list->GetCurrentColumn(), 1);
    QCOMPARE(w.SelectedRow(), -1);
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_Down);
    QCOMPARE(w.SelectedRow(), 0);
    QTest::keyClick(w.list, Qt::Key_F2);
    QVERIFY(w.Editor() != nullptr);
    QCOMPARE(w.Editor()->text(), ListWindow::Value(0, QStringLiteral("b")));
    QTest::keyClick(w.Editor(), Qt::Key_Escape);

    // A click on the other column moves it, and the keyboard follows.
    w.ClickCell(2, 0);
    QCOMPARE(w.list->GetCurrentColumn(), 0);
    QTest::keyClick(w.Editor(), Qt::Key_Escape);
    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_F2);
    QCOMPARE(w.Editor()->text(), ListWindow::Name(3, QStringLiteral("b")));
}

void TestListCtrlExEdit::arrowKeysInEditorStayInEditor() {
    // Keys the line editor has no use for must not move the row under a running edit.
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.ClickCell(2, 1);
    QLineEdit* editor = w.Editor();
    QVERIFY(editor != nullptr);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(editor, key);
    }
    QTest::keyClicks(editor, "x");
    QVERIFY(w.list->IsEditing());
    QCOMPARE(w.SelectedRow(), 2);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!w.list->IsEditing());
    QCOMPARE(w.list->GetItemText(2, 1), QStringLiteral("x"));
    QCOMPARE(w.list->GetItemText(1, 1), ListWindow::Value(1));
    QCOMPARE(w.list->GetItemText(3, 1), ListWindow::Value(3));
}

void TestListCtrlExEdit::refillDuringEditDropsEdit() {
    // A new conversion refills the list while a cell editor is still open.
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.ClickCell(1, 1);
    QPointer<QLineEdit> editor = w.Editor();
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "stale");

    w.Fill(3, QStringLiteral("new"));

    QVERIFY(!w.list->IsEditing());
    QTRY_VERIFY(editor.isNull());
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(w.list->GetItemText(row, 0), ListWindow::Name(row, QStringLiteral("new")));
        QCOMPARE(w.list->GetItemText(row, 1), ListWindow::Value(row, QStringLiteral("new")));
    }
    // The list is ready for the next edit.
    w.ClickCell(2, 0);
    QVERIFY(w.Editor() != nullptr);
    QTest::keyClicks(w.Editor(), "renamed");
    QTest::keyClick(w.Editor(), Qt::Key_Return);
    QTRY_COMPARE(w.list->GetItemText(2, 0), QStringLiteral("renamed"));
}

void TestListCtrlExEdit::editorMenu_data() {
    QTest::addColumn<bool>("rightClick");
    QTest::newRow("right click: at the cursor") << true;
    QTest::newRow("menu key: below the editor") << false;
}

void TestListCtrlExEdit::editorMenu() {
    QFETCH(bool, rightClick);
    ListWindow w;
    QMenu menu;
    menu.addAction(QStringLiteral("insert"));
    w.list->m_pEditMenu = &menu;
    QVERIFY(w.ShowActive());
    w.ClickCell(1, 1);
    QLineEdit* editor = w.Editor();
    QVERIFY(editor != nullptr);

    QPoint expected;
    if (rightClick) {
        const QPoint at(20, editor->height() / 2);
        QTest::mouseClick(editor, Qt::RightButton, Qt::NoModifier, at);
        expected = editor->mapToGlobal(at);
        if (!menu.isVisible()) {
            // Some platforms turn the right button's release into the menu request.
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, expected);
            QApplication::sendEvent(editor, &request);
        }
    } else {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  editor->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor, &request);
        expected = editor->mapToGlobal(QPoint(0, editor->height()));
    }
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(OpenPopup(), &menu);
    QCOMPARE(menu.pos(), expected);
    menu.hide();
    // The menu takes nothing from the running edit.
    QVERIFY(w.list->IsEditing());
    QCOMPARE(w.Editor(), editor);
}

void TestListCtrlExEdit::editorStandardMenuKeepsEdit() {
    ListWindow w;
    QVERIFY(w.ShowActive());
    w.ClickCell(1, 0);
    QLineEdit* editor = w.Editor();
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "abc");
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 5),
                              editor->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(editor, &request);
    QTRY_VERIFY(OpenPopup() != nullptr);
    // The line editor's own menu (undo, cut, copy, paste, ...).
    QVERIFY(OpenPopup()->actions().size() > 3);
    OpenPopup()->close();
    QTRY_VERIFY(OpenPopup() == nullptr);
    QVERIFY(w.list->IsEditing());
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(w.list->GetItemText(1, 0), QStringLiteral("abc"));
}

QTEST_MAIN(TestListCtrlExEdit)
#include "tst_listctrlex_edit.moc"
