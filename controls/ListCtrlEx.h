// A report list over a table model, in which any editable cell is edited in place, with its own
// drawing.
//
// The rows are the model's: the list shows them, and gives the model each edit with setData, only
// when the user changed the text. A cell the model does not flag editable is shown, selected and
// read, but never opened for editing. A cell whose data under kWarningRole is a text is marked:
// drawn in a warning colour behind a mark (the text is the reason, which the model gives as the
// cell's tooltip too).
//
// Besides the selected row the list keeps a current column; the cell of the selected row in that
// column is the current cell. It is drawn highlighted, and every edit is an edit of it: one click
// on a cell, F2, Backspace or a character typed opens a line editor over that cell, its whole
// text selected, Enter or a loss of focus keeps
// what the user typed, Escape throws it away.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTreeView>

class QFontMetrics;
class QLineEdit;
class QMenu;
class CListCtrlEx;
class CListCellDelegate;
class CListSpokenModel;

// The state of the one cell edit that can run at a time.
struct CListEditInfo {
    int m_nLeft = 0;                 // left edge of the cell under edit, in viewport coordinates
    int m_nTop = 0;                  // top edge of the cell under edit minus 1
    QPointer<QLineEdit> m_hEdit;     // the editor; null when no edit runs
    CListCtrlEx* m_pList = nullptr;  // the list that runs the edit
    QPersistentModelIndex m_index;   // the cell under edit; follows rows inserted above it
    bool m_bRightButton = false;     // the right button went down in the editor since the
                                     // editor menu was last shown; survives the end of an edit
};

class CListCtrlEx : public QTreeView {
    Q_OBJECT

public:
    // Where a model gives the reason a cell is marked for.
    static constexpr int kWarningRole = Qt::UserRole + 1;

    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // Shows `model`'s rows and columns; the list does not own it. model() is then the list's own
    // view of it, which adds what a screen reader says of each cell and passes everything else
    // through unchanged, row for row and column for column.
    void setModel(QAbstractItemModel* model) override;

    // The cells as the list shows them; empty for a cell that does not exist.
    QString GetItemText(int row, int column) const;
    int GetItemCount() const;
    QString GetCellWarning(int row, int column) const;

    // Ends a running cell edit exactly as a loss of focus would: the editor's text goes to the
    // model if the user changed it. Hiding the list does this by itself, so an owner that hides
    // the list before reading the model never misses what is still in the editor.
    void CommitCellEdit();

    // Makes `column` the current column and the row the selected one, and opens the editor on
    // that cell, as a click on it does.
    void EditCell(int row, int column);

    // Shows only the rows in which one of `columns` holds `text` (in any case), every row for an
    // empty text; the model's rows and their order stay as they are. When the selected row is
    // hidden, the first row shown is selected instead. Returns how many rows are shown.
    int FilterRows(const QString& text, const QList<int>& columns);

    bool IsEditing() const { return m_nEditColumn >= 0; }
    int GetCurrentColumn() const { return m_nCurColumn; }
    int GetEditColumn() const { return m_nEditColumn; }

    // A column whose texts are shortened in their middle, rather than at their end, when they
    // do not fit: for paths, whose ends say the most.
    void SetColumnElidedInMiddle(int column, bool middle);
    // The width `column` needs to show its header and each of its texts whole.
    int ContentWidth(int column) const;

    // Shows `column` at `place` from the left (0 is the first), whatever its number.
    void MoveColumnTo(int column, int place);

    // The columns as the user sees them: shown ones only, from left to right (a column may be
    // moved before others, or hidden, through the header).
    QList<int> ShownColumns() const;

    // A cell's rectangle in viewport coordinates; column 0 (or less) is the first column.
    // Empty for a row or column that does not exist.
    QRect GetCellRect(int row, int column) const;

    // The text itself when it is at most width pixels wide, else its longest prefix (at least
    // one character) that fits together with a trailing "...", followed by "...".
    virtual QString FitTextToWidth(const QFontMetrics& metrics, const QString& text,
                                   int width) const;

    // Repaints the current row (a row keeps its look with and without the focus).
    virtual void RefreshSelection();

    // Optional popup shown instead of the editor's own context menu; not owned.
    QMenu* m_pEditMenu = nullptr;

protected:
    // Paints one row: grid, the highlighted current cell and the shortened texts.
    virtual void DrawItem(QPainter* painter, int row, int top, int height) const;

    void OnCellClick(const QPoint& pos);
    bool OnListKeyDown(QKeyEvent* event);
    bool OpenEditByTyping(QKeyEvent* event);
    void OnBeginLabelEdit(QLineEdit* editor, const QModelIndex& index);
    void OnEndLabelEdit(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
    bool CellEditorProc(QLineEdit* editor, QEvent* event);
    void OnSetFocus(bool fromEditor);
    void OnKillFocus(QWidget* next);

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public Q_SLOTS:
    void reset() override;

private:
    friend class CListCellDelegate;

    QRect CellRect(int top, int height, int column) const;
    void UpdateRow(int row);
    int SelectedRow() const;
    void CancelCellEdit();
    void ClearEditState();
    void KeepCurrentColumnShown();

    void StepColumn(int step);

    CListSpokenModel* m_spoken = nullptr;  // model(): the owner's model with the spoken texts
    CListEditInfo m_editInfo;
    QList<int> m_middleElidedColumns;
    int m_nEditColumn = -1;               // column under edit; -1 when no edit runs
    int m_nClientWidth = 0;               // viewport width from the last resize
    int m_nCurColumn = 0;                 // current column; survives edits, row changes and refills
    bool m_bFocusFromEditor = false;      // the focus is passing from the editor to the list
    QPersistentModelIndex m_pressedCell;  // where the left button went down in the list
};
