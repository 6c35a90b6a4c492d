#include "controls/ListCtrlEx.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

const QString kEllipsis = QStringLiteral("...");

// A first-column cell's text starts this far inside the cell, like the text of every other
// column (which starts 4 pixels inside its left grid line).
constexpr int kLabelInset = 4;

// The line editor of a cell. It keeps every key it is given, as a single-line edit control
// does: an arrow key the line edit has no use for must not reach the list and move the row under
// a running edit, and Enter must not reach the dialog.
class CListCellEdit : public QLineEdit {
public:
    explicit CListCellEdit(QWidget* parent) : QLineEdit(parent) {
        setFrame(false);
        // A thin border, and the text at the same place as in the cell beneath it.
        setStyleSheet(
            QStringLiteral("QLineEdit { border: 1px solid palette(text); padding: 0px 0px 0px 1px;"
                           " background: palette(base); }"));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
};

}  // namespace

// The owner's model as a screen reader hears the list: each cell read with its column's header,
// and the rest of the row as the cell's description, in the order the user sees the columns, so
// that a value is never heard without the name it belongs to. Everything else passes through.
class CListSpokenModel : public QIdentityProxyModel {
public:
    explicit CListSpokenModel(CListCtrlEx* list) : QIdentityProxyModel(list), m_pList(list) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::AccessibleTextRole) {
            return SpokenCell(index);
        }
        if (role != Qt::AccessibleDescriptionRole) {
            return QIdentityProxyModel::data(index, role);
        }
        QStringList others;
        // A marked cell says why before anything else, as its colour and mark show it.
        const QString warning = index.data(CListCtrlEx::kWarningRole).toString();
        if (!warning.isEmpty()) {
            others.append(warning);
        }
        for (const int column : m_pList->ShownColumns()) {
            if (column != index.column()) {
                others.append(SpokenCell(index.siblingAtColumn(column)));
            }
        }
        return others.join(QStringLiteral(", "));
    }

private:
    // "header: text" of one cell.
    QString SpokenCell(const QModelIndex& cell) const {
        const QString header = headerData(cell.column(), Qt::Horizontal).toString();
        const QString text = cell.data().toString();
        return header.isEmpty() ? text : header + QStringLiteral(": ") + text;
    }

    CListCtrlEx* m_pList;
};

// Creates the cell editor and hands its placing and loading to the list.
class CListCellDelegate : public QStyledItemDelegate {
public:
    explicit CListCellDelegate(CListCtrlEx* list) : QStyledItemDelegate(list), m_pList(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return new CListCellEdit(parent);
    }

    // Loads the editor once, when it opens. The view calls this again whenever the cell's data
    // changes; reloading then would throw away what the user has typed.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit != nullptr && m_pList->m_editInfo.m_hEdit != edit) {
            m_pList->OnBeginLabelEdit(edit, index);
        }
    }

    // The list writes the text itself, and only when the user changed it.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // The editor's top-left corner sits on the cell's left edge, one pixel above its top, so its
    // border lies on the grid lines around the cell.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem&,
                              const QModelIndex& index) const override {
        const QRect cell = m_pList->GetCellRect(index.row(), index.column());
        m_pList->m_editInfo.m_nLeft = cell.left();
        m_pList->m_editInfo.m_nTop = cell.top() - 1;
        editor->setGeometry(cell.left(), cell.top() - 1, cell.width() + 1, cell.height() + 1);
    }

private:
    CListCtrlEx* m_pList;
};

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : QTreeView(parent), m_spoken(new CListSpokenModel(this)) {
    // A single-selection report list of fixed-height rows with a thin sunken edge, a tab stop,
    // and no tree decoration. Edits start only through this class's own handlers.
    QTreeView::setModel(m_spoken);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setItemDelegate(new CListCellDelegate(this));
    // Columns come and go with the model: a running edit ends without being written, and the
    // current cell stays one the user sees.
    connect(m_spoken, &QAbstractItemModel::columnsAboutToBeInserted, this,
            &CListCtrlEx::CancelCellEdit);
    connect(m_spoken, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            &CListCtrlEx::CancelCellEdit);
    connect(m_spoken, &QAbstractItemModel::columnsRemoved, this,
            &CListCtrlEx::KeepCurrentColumnShown);
}

CListCtrlEx::~CListCtrlEx() = default;

// ----- the model -----

void CListCtrlEx::setModel(QAbstractItemModel* model) {
    m_spoken->setSourceModel(model);
}

QString CListCtrlEx::GetItemText(int row, int column) const {
    return model()->index(row, column).data().toString();
}

int CListCtrlEx::GetItemCount() const {
    return model()->rowCount();
}

QString CListCtrlEx::GetCellWarning(int row, int column) const {
    return model()->index(row, column).data(kWarningRole).toString();
}

// ----- columns -----

void CListCtrlEx::SetColumnElidedInMiddle(int column, bool middle) {
    m_middleElidedColumns.removeAll(column);
    if (middle) {
        m_middleElidedColumns.append(column);
    }
}

int CListCtrlEx::ContentWidth(int column) const {
    // A text lies kLabelInset pixels inside the first column shown, and 12 pixels in all inside
    // any other (see DrawItem).
    const int inset = std::max(kLabelInset, 12) + 1;
    const QFontMetrics metrics(font());
    int width = header()->sectionSizeHint(column);
    for (int row = 0; row < GetItemCount(); ++row) {
        width = std::max(width, metrics.horizontalAdvance(GetItemText(row, column)) + inset);
    }
    return width;
}

// The current cell is always one the user sees: when its column goes, the first one shown is the
// current column.
void CListCtrlEx::KeepCurrentColumnShown() {
    const QList<int> shown = ShownColumns();
    if (!shown.isEmpty() && !shown.contains(m_nCurColumn)) {
        m_nCurColumn = shown.first();
    }
}

void CListCtrlEx::MoveColumnTo(int column, int place) {
    if (column >= 0 && column < model()->columnCount()) {
        header()->moveSection(header()->visualIndex(column), place);
    }
}

QList<int> CListCtrlEx::ShownColumns() const {
    QList<int> shown;
    const QHeaderView* head = header();
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        if (!head->isSectionHidden(logical)) {
            shown.append(logical);
        }
    }
    return shown;
}

namespace {
// A warning colour that reads as such on a light list, with dark text on it.
const QColor kWarningBack(0xFF, 0xE0, 0xB2);
const QColor kWarningText(0x8A, 0x2D, 0x00);
// The mark drawn in front of a marked cell's text.
const QString kWarningMark = QStringLiteral("⚠ ");
}  // namespace

// ----- geometry -----

QRect CListCtrlEx::CellRect(int top, int height, int column) const {
    const QHeaderView* head = header();
    column = std::max(column, 0);
    if (column >= head->count()) {
        return {};
    }
    return {head->sectionViewportPosition(column), top, head->sectionSize(column), height};
}

QRect CListCtrlEx::GetCellRect(int row, int column) const {
    if (row < 0 || row >= GetItemCount()) {
        return {};
    }
    const QRect rowRect = visualRect(model()->index(row, 0));
    return CellRect(rowRect.top(), rowRect.height(), column);
}

void CListCtrlEx::UpdateRow(int row) {
    if (row < 0 || row >= GetItemCount()) {
        return;
    }
    // The whole width: DrawItem paints the background and the bottom line up to the right edge.
    const QRect rowRect = visualRect(model()->index(row, 0));
    viewport()->update(
        QRect(0, rowRect.top(), std::max(m_nClientWidth, viewport()->width()), rowRect.height()));
}

int CListCtrlEx::SelectedRow() const {
    if (selectionModel() == nullptr) {
        return -1;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QRegion CListCtrlEx::visualRegionForSelection(const QItemSelection& selection) const {
    // A row repainted for a change of selection is repainted up to the right edge, so the part
    // to the right of the last column is always painted together with the row.
    QRegion region;
    const int right = std::max(m_nClientWidth, viewport()->width());
    for (const QRect& rect : QTreeView::visualRegionForSelection(selection)) {
        region += QRect(QPoint(std::min(rect.left(), 0), rect.top()),
                        QPoint(std::max(rect.right(), right - 1), rect.bottom()));
    }
    return region;
}

// ----- starting and ending edits -----

void CListCtrlEx::OnCellClick(const QPoint& pos) {
    const QModelIndex hit = indexAt(pos);
    if (!hit.isValid()) {
        return;
    }
    m_nCurColumn = hit.column();
    QAbstractItemView::edit(hit);
}

void CListCtrlEx::EditCell(int row, int column) {
    const QModelIndex cell = model()->index(row, column);
    if (!cell.isValid()) {
        return;
    }
    m_nCurColumn = column;
    setCurrentIndex(cell);
    scrollTo(cell);
    QAbstractItemView::edit(cell);
}

int CListCtrlEx::FilterRows(const QString& text, const QList<int>& columns) {
    const int count = model()->rowCount();
    int shown = 0;
    int first = -1;
    for (int row = 0; row < count; ++row) {
        const bool match =
            text.isEmpty() || std::any_of(columns.begin(), columns.end(), [&](int c) {
                return GetItemText(row, c).contains(text, Qt::CaseInsensitive);
            });
        if (isRowHidden(row, QModelIndex()) == match) {
            setRowHidden(row, QModelIndex(), !match);
        }
        if (match) {
            first = first < 0 ? row : first;
            ++shown;
        }
    }
    const QModelIndex current = currentIndex();
    if (first >= 0 && (!current.isValid() || isRowHidden(current.row(), QModelIndex()))) {
        setCurrentIndex(model()->index(first, std::min(m_nCurColumn, model()->columnCount() - 1)));
    }
    if (currentIndex().isValid()) {
        scrollTo(currentIndex());
    }
    return shown;
}

bool CListCtrlEx::OnListKeyDown(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F2:
        case Qt::Key_Backspace: {
            // Backspace only opens the editor; the cell's text is loaded whole.
            const int row = SelectedRow();
            if (row >= 0) {
                QAbstractItemView::edit(model()->index(row, 0));
            }
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
            StepColumn(event->key() == Qt::Key_Left ? -1 : 1);
            return true;
        default:
            return OpenEditByTyping(event);
    }
}

// A character typed on a row opens the editor of its current cell, all of its text selected,
// and goes into it: typing replaces the cell's text, as it does in a spreadsheet.
bool CListCtrlEx::OpenEditByTyping(QKeyEvent* event) {
    const QString text = event->text();
    const int row = SelectedRow();
    if (row < 0 || text.isEmpty() || !text.at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    QAbstractItemView::edit(model()->index(row, 0));
    if (m_editInfo.m_hEdit == nullptr) {
        return false;  // the cell cannot be edited
    }
    QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), text);
    QCoreApplication::sendEvent(m_editInfo.m_hEdit, &typed);
    return true;
}

// Left and Right move the current column to the neighbouring one the user sees, stopping at
// either end.
void CListCtrlEx::StepColumn(int step) {
    const QList<int> shown = ShownColumns();
    if (shown.isEmpty()) {
        return;
    }
    const qsizetype at = shown.indexOf(m_nCurColumn);
    const qsizetype next = at < 0 ? 0 : std::clamp<qsizetype>(at + step, 0, shown.size() - 1);
    m_nCurColumn = shown.at(next);
    const int row = SelectedRow();
    if (row >= 0) {
        // Keep the view's own current cell on the current column, so that Up and Down keep it
        // and the cell is scrolled into view.
        const QModelIndex cell = model()->index(row, m_nCurColumn);
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        scrollTo(cell);
        UpdateRow(row);
    }
}

bool CListCtrlEx::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The view asks here on every click and key with its own triggers, all of them switched off;
    // only an explicit request (the handlers above, or an owner's editItem) opens an editor.
    if (trigger != QAbstractItemView::AllEditTriggers || !index.isValid()) {
        return QTreeView::edit(index, trigger, event);
    }
    // Whatever asked, the edit is an edit of the current column of that row.
    const QModelIndex cell = index.siblingAtColumn(m_nCurColumn);
    if (!cell.isValid()) {
        return false;
    }
    if (!(cell.flags() & Qt::ItemIsEditable)) {
        // The cell becomes the current one, and stays as it is.
        if (IsEditing()) {
            CommitCellEdit();
        }
        selectionModel()->setCurrentIndex(
            cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        UpdateRow(index.row());
        return false;
    }
    if (IsEditing()) {
        if (m_editInfo.m_index == cell && m_editInfo.m_hEdit != nullptr) {
            m_editInfo.m_hEdit->setFocus();
            return true;
        }
        CommitCellEdit();
    }
    selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cell);
    return QTreeView::edit(cell, trigger, event);
}

void CListCtrlEx::OnBeginLabelEdit(QLineEdit* editor, const QModelIndex& index) {
    m_nEditColumn = index.column();
    const QRect cell = GetCellRect(index.row(), m_nEditColumn);
    m_editInfo.m_nLeft = cell.left();
    m_editInfo.m_nTop = cell.top() - 1;
    m_editInfo.m_hEdit = editor;
    m_editInfo.m_pList = this;
    m_editInfo.m_index = index;
    editor->installEventFilter(this);
    editor->setText(index.data().toString());
    editor->setModified(false);
    // However the edit started, the whole text is selected: what the user types replaces it.
    editor->selectAll();
    // A screen reader announces the editor as the column it edits, in the row it belongs to.
    editor->setAccessibleName(model()->headerData(m_nEditColumn, Qt::Horizontal).toString());
    editor->setAccessibleDescription(index.data(Qt::AccessibleDescriptionRole).toString());
    UpdateRow(index.row());
}

void CListCtrlEx::commitData(QWidget* editor) {
    if (editor == nullptr || editor != m_editInfo.m_hEdit) {
        QTreeView::commitData(editor);
        return;
    }
    // Only what the user changed is written, and only into the edited cell: an editor opened
    // and closed without typing leaves the model as it was.
    const QLineEdit* edit = m_editInfo.m_hEdit;
    if (edit->isModified() && m_editInfo.m_index.isValid()) {
        model()->setData(m_editInfo.m_index, edit->text(), Qt::EditRole);
    }
}

void CListCtrlEx::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor == nullptr || editor != m_editInfo.m_hEdit) {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    OnEndLabelEdit(editor, hint);
}

void CListCtrlEx::OnEndLabelEdit(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const int row = m_editInfo.m_index.row();
    // Tab ends the edit like a loss of focus; it does not walk on to edit the next cell.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        hint = QAbstractItemDelegate::NoHint;
    }
    QTreeView::closeEditor(editor, hint);
    editor->removeEventFilter(this);
    ClearEditState();
    if (row >= 0 && row < GetItemCount()) {
        const int column = std::clamp(m_nCurColumn, 0, std::max(model()->columnCount() - 1, 0));
        selectionModel()->setCurrentIndex(
            model()->index(row, column),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        UpdateRow(row);
    }
}

void CListCtrlEx::ClearEditState() {
    m_nEditColumn = -1;
    const bool rightButton = m_editInfo.m_bRightButton;
    m_editInfo = CListEditInfo{};
    m_editInfo.m_bRightButton = rightButton;
}

void CListCtrlEx::CommitCellEdit() {
    QWidget* editor = m_editInfo.m_hEdit;
    if (editor == nullptr) {
        return;
    }
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CListCtrlEx::CancelCellEdit() {
    QWidget* editor = m_editInfo.m_hEdit;
    if (editor == nullptr) {
        return;
    }
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void CListCtrlEx::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    const int row = m_editInfo.m_index.row();
    if (IsEditing() && !parent.isValid() && row >= start && row <= end) {
        CancelCellEdit();
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void CListCtrlEx::reset() {
    // The model dropped every row: the view releases its editors without closing them.
    if (IsEditing()) {
        if (m_editInfo.m_hEdit != nullptr) {
            m_editInfo.m_hEdit->removeEventFilter(this);
        }
        ClearEditState();
    }
    QTreeView::reset();
}

bool CListCtrlEx::CellEditorProc(QLineEdit* editor, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                m_editInfo.m_bRightButton = true;
            }
            return false;
        case QEvent::ContextMenu: {
            if (m_pEditMenu == nullptr) {
                return false;  // the editor shows its standard menu
            }
            const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            QPoint at;
            if (m_editInfo.m_bRightButton) {
                at = menuEvent->reason() == QContextMenuEvent::Mouse ? menuEvent->globalPos()
                                                                     : QCursor::pos();
            } else {
                at = editor->mapToGlobal(QPoint(0, editor->height()));
            }
            m_pEditMenu->popup(at);
            m_editInfo.m_bRightButton = false;
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The second click of the double-click that opened the editor would select one
            // word of the text (of a placeholder, a piece of its UUID): the whole text is.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                editor->selectAll();
                return true;
            }
            return false;
        case QEvent::FocusOut:
            m_bFocusFromEditor = QApplication::focusWidget() == this;
            return false;
        default:
            return false;
    }
}

bool CListCtrlEx::eventFilter(QObject* watched, QEvent* event) {
    if (watched != nullptr && watched == m_editInfo.m_hEdit &&
        CellEditorProc(m_editInfo.m_hEdit, event)) {
        return true;
    }
    return QTreeView::eventFilter(watched, event);
}

// ----- keyboard, mouse, focus, size -----

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
    if (OnListKeyDown(event)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

QModelIndex CListCtrlEx::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Up, Down and the page keys move the row and keep the current column.
    const QModelIndex next = QTreeView::moveCursor(action, modifiers);
    if (next.isValid() && m_nCurColumn < model()->columnCount()) {
        return next.siblingAtColumn(m_nCurColumn);
    }
    return next;
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
    m_pressedCell = event->button() == Qt::LeftButton
                        ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                        : QPersistentModelIndex();
    QTreeView::mousePressEvent(event);
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A click, not a drag that ended somewhere else: press and release on the same cell.
    const QPoint pos = event->position().toPoint();
    const bool click = m_pressedCell.isValid() && indexAt(pos) == m_pressedCell;
    m_pressedCell = QPersistentModelIndex();
    if (click) {
        OnCellClick(pos);
    }
}

void CListCtrlEx::focusInEvent(QFocusEvent* event) {
    // The list draws the same with and without the focus; the base view would repaint all of
    // it on every focus change, including the hand-over to and from the editor.
    event->accept();
    const bool fromEditor = m_bFocusFromEditor;
    m_bFocusFromEditor = false;
    OnSetFocus(fromEditor);
}

void CListCtrlEx::focusOutEvent(QFocusEvent* event) {
    event->accept();
    OnKillFocus(QApplication::focusWidget());
}

void CListCtrlEx::OnSetFocus(bool fromEditor) {
    if (!fromEditor) {
        RefreshSelection();
    }
}

void CListCtrlEx::OnKillFocus(QWidget* next) {
    if (next == nullptr || !isAncestorOf(next)) {
        RefreshSelection();
    }
}

void CListCtrlEx::RefreshSelection() {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        UpdateRow(current.row());
    }
}

void CListCtrlEx::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    m_nClientWidth = viewport()->width();
}

void CListCtrlEx::hideEvent(QHideEvent* event) {
    // Hiding the list (or a page that holds it) ends a running edit the way a loss of focus
    // does, before anyone reads the model.
    CommitCellEdit();
    QTreeView::hideEvent(event);
}

// ----- drawing -----

void CListCtrlEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    DrawItem(painter, index.row(), option.rect.top(), option.rect.height());
}

void CListCtrlEx::DrawItem(QPainter* painter, int row, int top, int height) const {
    if (row < 0 || row >= GetItemCount()) {
        return;
    }
    const QList<int> shown = ShownColumns();
    // Each shown cell's text and mark, read once.
    QList<QString> texts(model()->columnCount());
    QList<bool> marked(texts.size());
    for (const int column : shown) {
        const QModelIndex cell = model()->index(row, column);
        texts[column] = cell.data().toString();
        marked[column] = !cell.data(kWarningRole).toString().isEmpty();
    }
    const int clientWidth = std::max(m_nClientWidth, viewport()->width());
    // The selection is shown whether or not the list has the focus.
    const bool selected = selectionModel()->isSelected(model()->index(row, 0));
    const QPalette& pal = palette();
    const QColor window = pal.color(QPalette::Active, QPalette::Base);
    const QColor grid = pal.color(QPalette::Active, QPalette::Button);
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = pal.color(QPalette::Active, QPalette::HighlightedText);
    const QColor windowText = pal.color(QPalette::Active, QPalette::Text);

    painter->save();

    // Background up to the right edge, even where the columns end sooner.
    painter->fillRect(QRect(0, top, clientWidth, height), window);

    // A vertical line on the first pixel right of each column, and a bottom line across.
    for (const int column : shown) {
        const QRect cell = CellRect(top, height, column);
        painter->fillRect(QRect(cell.left() + cell.width(), top, 1, height), grid);
    }
    painter->fillRect(QRect(0, top + height - 1, clientWidth, 1), grid);

    // A marked cell stands out in the warning colour wherever it is not highlighted.
    for (const int column : shown) {
        if (marked[column]) {
            painter->fillRect(CellRect(top, height, column).adjusted(0, 0, 0, -1), kWarningBack);
        }
    }

    // Only the current cell of the selected row is highlighted; a cell under edit is left to
    // the editor that covers it.
    if (selected && m_nEditColumn != m_nCurColumn) {
        const QRect current = CellRect(top, height, m_nCurColumn);
        if (current.isValid()) {
            painter->fillRect(current, highlight);
        }
    }

    if (!shown.isEmpty()) {
        const QFontMetrics metrics = painter->fontMetrics();
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
        const auto textColor = [&](int column) {
            if (selected && m_nCurColumn == column) {
                return highlightText;
            }
            return marked[column] ? kWarningText : windowText;
        };
        // A marked cell's text follows the mark, so the mark shows however narrow the column.
        const auto shownText = [&](int column) {
            return marked[column] ? kWarningMark + texts[column] : texts[column];
        };
        const auto fit = [&](int column, int width) {
            return m_middleElidedColumns.contains(column)
                       ? metrics.elidedText(shownText(column), Qt::ElideMiddle, width)
                       : FitTextToWidth(metrics, shownText(column), width);
        };
        const int firstColumn = shown.first();
        const QRect first = CellRect(top, height, firstColumn);
        const QRect label(first.left() + kLabelInset, top, first.width() - kLabelInset, height);
        if (!(selected && m_nEditColumn == firstColumn) && label.width() > 0) {
            painter->setPen(textColor(firstColumn));
            painter->drawText(label, flags | Qt::AlignLeft, fit(firstColumn, label.width()));
        }
        // Each further column's text lies 4 pixels inside its left grid line and 8 pixels
        // inside its right one.
        int right = label.left() + label.width() - 2;
        for (qsizetype i = 1; i < shown.size(); ++i) {
            const int column = shown.at(i);
            const int width = header()->sectionSize(column);
            const QRect box(right + 6, top, width - 12, height);
            if (!(selected && m_nEditColumn == column) && box.width() > 0) {
                const int align =
                    model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                    Qt::AlignHorizontal_Mask;
                const int hAlign = (align & Qt::AlignRight)     ? Qt::AlignRight
                                   : (align & Qt::AlignHCenter) ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
                painter->setPen(textColor(column));
                painter->drawText(box, flags | hAlign, fit(column, box.width()));
            }
            right += width;
        }
    }

    painter->restore();
}

QString CListCtrlEx::FitTextToWidth(const QFontMetrics& metrics, const QString& text,
                                    int width) const {
    // A prefix is never narrower than a shorter one. So one wider than the column proves the
    // whole text too wide, and the lengths whose prefix fits with the "..." come before those
    // that do not: halving finds the longest. Short prefixes are measured first, doubling, so
    // that a long text in a narrow column is not measured whole.
    const auto advance = [&](qsizetype n) { return metrics.horizontalAdvance(text.left(n)); };
    qsizetype tooWide = 1;  // becomes a length known not to fit in the column
    while (tooWide < text.size() && advance(tooWide) <= width) {
        tooWide *= 2;
    }
    if (tooWide >= text.size()) {
        if (text.isEmpty() || advance(text.size()) <= width) {
            return text;
        }
        tooWide = text.size();
    }
    const int limit = width - metrics.horizontalAdvance(kEllipsis);
    qsizetype fits = 0;  // a length known to fit with the "..." (0 fits trivially)
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (advance(middle) <= limit) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return text.left(std::max<qsizetype>(fits, 1)) + kEllipsis;
}
