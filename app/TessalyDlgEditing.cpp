// The list as an editor: every edit of it undone and made again (the rows model keeps each edit's
// record), the find field that leaves shown only the rows holding a text, and a row given a name
// of its own out of the resource it shares.
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <utility>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "controls/ListFindBar.h"
#include "core/Conversion.h"
#include "core/RowsModel.h"
#include "platform/DialogTemplate.h"
#include "res/Resources.h"

using tessaly::core::RowsModel;
using namespace tessaly::res;

void CTessalyDlg::SetUpListEditing() {
    const std::pair<int, void (CTessalyDlg::*)()> commands[] = {
        {ID_EDIT_UNDO, &CTessalyDlg::OnUndo},
        {ID_EDIT_REDO, &CTessalyDlg::OnRedo},
        {ID_EDIT_FIND, &CTessalyDlg::OnFind},
        {ID_EDIT_OWN_NAME, &CTessalyDlg::OnOwnName},
    };
    for (const auto& [command, handler] : commands) {
        connect(FindCommand(command), &QAction::triggered, this, handler);
    }
    // The system's keys, and Ctrl+Shift+Z for redo wherever the system has another.
    FindCommand(ID_EDIT_UNDO)->setShortcuts(QKeySequence::Undo);
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!redo.contains(shiftZ)) {
        redo.append(shiftZ);
    }
    FindCommand(ID_EDIT_REDO)->setShortcuts(redo);
    FindCommand(ID_EDIT_FIND)->setShortcuts(QKeySequence::Find);
    // A row's own name is asked for on the row, in its context menu.
    m_listEntries->addAction(FindCommand(ID_EDIT_OWN_NAME));

    m_findBar = new CListFindBar(m_listEntries, {RowsModel::kNameColumn, RowsModel::kValueColumn},
                                 m_client);
    tessaly::platform::SetControlId(m_findBar->Label(), IDC_STATIC_FIND);
    tessaly::platform::SetControlId(m_findBar->Field(), IDC_EDIT_FIND);
    QWidget::setTabOrder(m_listEntries, m_findBar->Field());
    connect(m_findBar, &CListFindBar::openChanged, this, &CTessalyDlg::PlaceFindBar);

    connect(m_rows, &RowsModel::stepsChanged, this, &CTessalyDlg::UpdateEditCommands);
    connect(m_listEntries->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CTessalyDlg::UpdateEditCommands);
    UpdateEditCommands();
}

void CTessalyDlg::UpdateEditCommands() {
    FindCommand(ID_EDIT_UNDO)->setEnabled(m_rows->CanUndo());
    FindCommand(ID_EDIT_REDO)->setEnabled(m_rows->CanRedo());
    // A current row is a row of the conversion shown (the model may tell of a new conversion
    // before the window holds it).
    FindCommand(ID_EDIT_OWN_NAME)->setEnabled(m_listEntries->currentIndex().isValid());
}

void CTessalyDlg::OnUndo() {
    StepEdits(true);
}

void CTessalyDlg::OnRedo() {
    StepEdits(false);
}

// The rows model tells of the step as of an edit (the name checks and the title follow it); the
// list shows the step's first row, and on "変換" the outputs are made again.
void CTessalyDlg::StepEdits(bool undo) {
    RunCommand(undo ? QCoreApplication::translate("TessalyDlg", "元に戻す")
                    : QCoreApplication::translate("TessalyDlg", "やり直し"),
               [this, undo] {
                   // A name still being typed is an edit of its own, the first to be undone.
                   m_listEntries->CommitCellEdit();
                   const int row = undo ? m_rows->Undo() : m_rows->Redo();
                   if (row < 0) {
                       return;
                   }
                   const QModelIndex cell = m_listEntries->model()->index(
                       row, std::min(m_listEntries->GetCurrentColumn(),
                                     m_listEntries->model()->columnCount() - 1));
                   m_listEntries->setCurrentIndex(cell);
                   m_listEntries->scrollTo(cell);
                   if (m_tabPages->currentIndex() == 0) {
                       SyncListToOutputs();
                   }
               });
}

void CTessalyDlg::OnFind() {
    m_tabPages->setCurrentIndex(1);
    m_findBar->Open();
}

// The row's name cell opens at once for the user to name it; the name given until then is held
// by nothing else. A row whose resource is its own already (a placeholder, or a name nothing
// else holds) just opens.
void CTessalyDlg::OnOwnName() {
    m_listEntries->CommitCellEdit();
    const QModelIndex current = m_listEntries->currentIndex();
    if (!m_conversion || !current.isValid()) {
        return;
    }
    m_tabPages->setCurrentIndex(1);
    const int row = current.row();
    m_rows->GiveOwnName(row);
    // After the menu that chose the command has given the focus back.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            // The window may not be active again yet: the editor's focus must not wait for it.
            activateWindow();
            m_listEntries->setFocus(Qt::OtherFocusReason);
            m_listEntries->EditCell(row, RowsModel::kNameColumn);
        },
        Qt::QueuedConnection);
}

void CTessalyDlg::PlaceFindBar() {
    if (m_findBar == nullptr) {
        return;
    }
    const QSize extra = m_client->size() - m_client->sizeHint();
    QRect list = m_templateRects.value(m_listEntries).adjusted(0, 0, extra.width(), extra.height());
    if (m_findBar->IsOpen()) {
        const int height = m_findBar->sizeHint().height();
        m_findBar->setGeometry(list.left(), list.bottom() + 1 - height, list.width(), height);
        list.setBottom(list.bottom() - height - m_units.MapY(3));
    }
    m_listEntries->setGeometry(list);
}
