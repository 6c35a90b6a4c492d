// The rows of a conversion as a table for the window's list: each row's name, value and, for a
// res folder's conversion, its layout. The rows live in the conversion alone; an edit made in the
// list goes straight into it (setData), and a change the conversion makes (the naming command)
// is shown from it. The model keeps nothing of a row but its mark, which is worked out for all
// rows at once (UpdateMarks) because a name's problems depend on every other row, and the
// record of each edit made through it, for undo.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

#include "core/Conversion.h"
#include "core/Messages.h"

namespace tessaly::core {

// Each row's mark (the reason, or empty) and the counts the list's tab and Save's question give.
// A row still carrying the placeholder Parse gave it is marked as a placeholder, counted apart
// from names that need attention.
struct NameMarks {
    std::vector<QString> reasons;
    NameCounts counts;
};
NameMarks MarkNames(const Conversion& conversion);

class RowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Columns 0 and 1 are the name and the value in every mode; the file column (folder mode's)
    // comes after them, whichever place the list shows it in.
    static constexpr int kNameColumn = 0;
    static constexpr int kValueColumn = 1;
    static constexpr int kFileColumn = 2;
    // The reason a name cell is marked for, or no value: the list draws the mark from it. The
    // same text begins the cell's tooltip, before the place of the row's text
    // (Conversion::PlaceOf), which every cell's tooltip gives.
    static constexpr int kMarkRole = Qt::UserRole + 1;

    explicit RowsModel(QObject* parent = nullptr);

    // Shows the rows of `conversion` (none for nullptr), which must outlive its time here; with
    // `ofFolder` each row's layout (relative to the res folder) is its file cell.
    void SetConversion(Conversion* conversion, bool ofFolder);
    // The file column is there in folder mode alone.
    void ShowFileColumn(bool shown);
    bool FileColumnShown() const { return m_fileColumn; }

    // Marks each name again from the conversion's rows as they are now, and gives the counts.
    NameCounts UpdateMarks();
    // The naming command ("値から名前を付ける") on the conversion, the names it changed shown;
    // true when it changed any.
    bool ProposeNames();
    // Gives the row a name no other row or entry holds (Conversion::NameOfItsOwn), taking it out
    // of the resource it shares; false, and nothing changed, when its resource is its own
    // already (a placeholder, or a name nothing else holds).
    bool GiveOwnName(int row);

    // Every edit made through the model (a cell, a naming run, a row given a name of its own) is
    // one step, which Undo takes back and Redo makes again, as `edited` tells of an edit. A step
    // holds the changes of the rows it changed and nothing else. A new conversion starts with no
    // step; an edit after an undo drops the steps that Redo would have made again. Both return
    // the first row they changed, or -1 when there was no step.
    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    int Undo();
    int Redo();
    // What the steps hold, in bytes: their records and the texts in them.
    std::size_t StepBytes() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A name goes in through Conversion::Rename (every row of its resource takes it), a value
    // through Conversion::SetValue; the file column is not edited.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // An edit through the model (setData, a naming run, a row's own name), an undo or a redo
    // changed a name or a value of the conversion.
    void edited();
    // CanUndo or CanRedo may have changed.
    void stepsChanged();

private:
    // Keeps the edit as the newest step, shows its rows again and tells of it.
    void NoteEdit(RowsEdit edit);
    void ShowChangedRows(const RowsEdit& edit);

    Conversion* m_conversion = nullptr;
    bool m_ofFolder = false;
    bool m_fileColumn = false;
    std::vector<QString> m_marks;   // of each row; empty when none, or not worked out yet
    std::vector<RowsEdit> m_steps;  // the edits in order: those undone after the first m_done
    std::size_t m_done = 0;
};

}  // namespace tessaly::core
