// The main dialog as a user finds it after start-up (shown and active), and what a user does to
// it: typing into a field, choosing a command, editing a cell of the list. Its controls are
// reached as CTessalyDlg's test interface and its control numbers give them.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <utility>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/DialogTemplate.h"
#include "res/Resources.h"
#include "tests/gui/TestSupport.h"

namespace tessaly::testing {

// The control numbered `id` in the window (res/Resources.h).
inline QWidget* ControlOf(const CTessalyDlg& dlg, int id) {
    return platform::FindControl(&dlg, id);
}
// The two panels above the tabs, and folder mode's layout chooser.
inline CTessalyFileModeDlg* FilePanel(const CTessalyDlg& dlg) {
    return dlg.findChild<CTessalyFileModeDlg*>();
}
inline CTessalyStringResourceOptionDlg* OptionPanel(const CTessalyDlg& dlg) {
    return dlg.findChild<CTessalyStringResourceOptionDlg*>();
}
inline QComboBox* LayoutChooser(const CTessalyDlg& dlg) {
    return platform::GetDlgItem<QComboBox>(&dlg, res::IDC_COMBO_LAYOUT_CHOICE);
}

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

// The line ending the window's Save writes now, as the conversion takes it.
inline core::LineEndingChoice LineEndingOf(const CTessalyDlg& dlg) {
    const QString ending = dlg.LineEnding();
    if (ending.isEmpty()) {
        return core::LineEndingChoice::OwnEach;
    }
    return ending == QLatin1String("\r\n")  ? core::LineEndingChoice::CrLf
           : ending == QLatin1String("\n") ? core::LineEndingChoice::Lf
                                            : core::LineEndingChoice::Cr;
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

// Writes a res folder below `root` with one layout per entry of `layouts` (its path in the res
// folder and the texts of its TextViews, in order) and a strings file without entries, names
// them in the window's fields and parses them: in folder mode the res folder, else the first
// layout. The list then holds one row per text.
inline void ParseTexts(CTessalyDlg& dlg, const QString& root,
                       const QList<std::pair<QString, QStringList>>& layouts) {
    const QString resFolder = root + QStringLiteral("/res");
    for (const auto& [path, texts] : layouts) {
        QByteArray layout("<L xmlns:android=\"http://schemas.android.com/apk/res/android\">\n");
        for (const QString& text : texts) {
            layout += "<TextView android:text=\"" + text.toUtf8() + "\"/>\n";
        }
        QVERIFY(QDir().mkpath(QFileInfo(resFolder + u'/' + path).path()));
        WriteBytes(resFolder + u'/' + path, layout + "</L>\n");
    }
    const QString strings = resFolder + QStringLiteral("/values/strings.xml");
    QVERIFY(QDir().mkpath(QFileInfo(strings).path()));
    WriteBytes(strings, "<resources>\n</resources>\n");
    const bool folderMode = dlg.ImportMethod() == 2;
    TypeInto(FilePanel(dlg)->m_editLayoutPath,
             folderMode ? resFolder : resFolder + u'/' + layouts.first().first);
    TypeInto(FilePanel(dlg)->m_editStringsPath, strings);
    Run(dlg, res::ID_FILE_PARSE);
    QVERIFY(dlg.List()->GetItemCount() > 0);
}

}  // namespace tessaly::testing
