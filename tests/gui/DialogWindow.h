// The main dialog as a user finds it after start-up (shown and active), and what a user does to
// it: typing into a field, choosing a command, editing a cell of the list.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "platform/DialogTemplate.h"

namespace tessaly::testing {

struct DialogWindow {
    CTessalyDlg dlg;
    bool Show() {
        dlg.show();
        dlg.activateWindow();
        return QTest::qWaitForWindowActive(&dlg);
    }
    QWidget* Control(int id) const { return platform::FindControl(&dlg, id); }
};

// Replaces the field's text by typing, as a user does (Japanese text included).
inline void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    if (!text.isEmpty()) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
    }
    QCOMPARE(field->text(), text);
}

// Chooses the menu command.
inline void Run(CTessalyDlg& dlg, int command) {
    QAction* action = dlg.FindCommand(command);
    QVERIFY(action != nullptr);
    action->trigger();
}

// Clicks the cell, replaces the editor's text by typing, and keeps it with Enter.
inline void EditCell(CListCtrlEx* list, int row, int column, const QString& text) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->GetCellRect(row, column).center());
    QPointer<QLineEdit> editor;
    QTRY_VERIFY((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(editor.isNull() || !editor->isVisible());
}

}  // namespace tessaly::testing
