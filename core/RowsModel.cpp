/*
 * Serves a conversion's rows to Qt views and turns edits into undoable steps. A cell edit, a
 * naming run or a row's own name changes the conversion first, which fills a RowsEdit; NoteEdit
 * then redraws the rows, stores the step and emits the signals. Undo and Redo move m_done through
 * the stored steps and have the conversion apply each one backwards or forwards. Marks stand apart
 * from this path: after an edit they stay as they were until UpdateMarks is called again.
 */
#include "core/RowsModel.h"

#include <QCoreApplication>

#include <algorithm>

#include "core/Conversion.h"
#include "engine/ConversionRules.h"

namespace tessaly::core {
namespace {

// The cast relies on QChar and char16_t sharing one 16-bit layout. The length is passed
// explicitly, so a null character inside the text does not cut it short, and the QString holds its
// own copy.
QString FromText(const Text& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// An empty reason becomes an invalid QVariant rather than an empty string, so that an unmarked
// name has no value under kMarkRole.
QVariant Mark(const QString& reason) {
    return reason.isEmpty() ? QVariant() : QVariant(reason);
}

}  // namespace

NameMarks MarkNames(const Conversion& conversion) {
    NameMarks marks;
    const std::vector<unsigned> problems = conversion.Problems();
    NameCounts& counts = marks.counts;
    marks.reasons.reserve(problems.size());
    for (std::size_t row = 0; row < problems.size(); ++row) {
        const unsigned flags = problems[row];
        const ConversionRow& entry = conversion.rows()[row];
        const QString where = (flags & kNameDefinedWithOtherText) != 0
                                  ? conversion.OtherDefinition(row)
                                  : QString();
        // A placeholder row leaves the loop early, so its problems raise invalidPlaceholders and
        // never attention. For the other rows the counts overlap: a name that is both invalid and
        // used for two texts adds one to attention, one to invalid and one to forTwoTexts.
        if (entry.name == entry.generatedName) {
            marks.reasons.push_back(DescribePlaceholder(flags, where));
            ++counts.placeholders;
            counts.invalidPlaceholders += flags == 0 ? 0 : 1;
            continue;
        }
        marks.reasons.push_back(DescribeNameProblems(flags, where));
        counts.attention += flags == 0 ? 0 : 1;
        counts.invalid += (flags & kNameInvalid) != 0 ? 1 : 0;
        counts.forTwoTexts += (flags & kNameForTwoTexts) != 0 ? 1 : 0;
        counts.definedWithOtherText += (flags & kNameDefinedWithOtherText) != 0 ? 1 : 0;
    }
    return marks;
}

RowsModel::RowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowsModel::SetConversion(Conversion* conversion, bool ofFolder) {
    beginResetModel();
    m_conversion = conversion;
    m_ofFolder = ofFolder;
    // Marks and steps refer to rows by number, so neither can outlive the conversion they were
    // made for. Until the next UpdateMarks no row has a mark, which data() allows for by checking
    // the row against m_marks.size().
    m_marks.clear();
    m_steps.clear();
    m_steps.shrink_to_fit();
    m_done = 0;
    endResetModel();
    emit stepsChanged();
}

void RowsModel::ShowFileColumn(bool shown) {
    if (shown == m_fileColumn) {
        return;
    }
    // columnCount reads m_fileColumn, so the flag has to change between the begin and end calls,
    // where Qt expects the count to change. The early return above keeps a repeated call from
    // announcing a column that is already there or already gone.
    if (shown) {
        beginInsertColumns(QModelIndex(), kFileColumn, kFileColumn);
        m_fileColumn = true;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), kFileColumn, kFileColumn);
        m_fileColumn = false;
        endRemoveColumns();
    }
}

NameCounts RowsModel::UpdateMarks() {
    if (m_conversion == nullptr) {
        m_marks.clear();
        return {};
    }
    NameMarks marks = MarkNames(*m_conversion);
    // Only the rows whose mark changed are drawn again.
    std::size_t first = marks.reasons.size();
    // With no difference, first stays at the row count and last at 0, so nothing is emitted; the
    // second test below covers an empty list, where both are 0. Otherwise one range spans all
    // changes: marks changed in rows 1 and 3 redraw rows 1 to 3.
    std::size_t last = 0;
    for (std::size_t row = 0; row < marks.reasons.size(); ++row) {
        if (row >= m_marks.size() || m_marks[row] != marks.reasons[row]) {
            first = std::min(first, row);
            last = row;
        }
    }
    // The new marks are stored before the signal, because a view may answer dataChanged by reading
    // data() at once.
    m_marks = std::move(marks.reasons);
    if (first <= last && first < m_marks.size()) {
        emit dataChanged(index(static_cast<int>(first), kNameColumn),
                         index(static_cast<int>(last), kNameColumn));
    }
    return marks.counts;
}

bool RowsModel::ProposeNames() {
    if (m_conversion == nullptr) {
        return false;
    }
    RowsEdit edit;
    m_conversion->ProposeNames(&edit);
    // An empty edit must not reach NoteEdit: it would become a step that undoes nothing, and
    // ShowChangedRows needs at least one change.
    if (edit.empty()) {
        return false;
    }
    NoteEdit(std::move(edit));
    return true;
}

bool RowsModel::GiveOwnName(int row) {
    const auto index = static_cast<std::size_t>(row);
    if (m_conversion == nullptr || row < 0 || index >= m_conversion->rows().size() ||
        !m_conversion->SharesName(index)) {
        return false;
    }
    RowsEdit edit;
    m_conversion->SetName(index, m_conversion->NameOfItsOwn(index), &edit);
    NoteEdit(std::move(edit));
    return true;
}

void RowsModel::NoteEdit(RowsEdit edit) {
    ShowChangedRows(edit);
    // Drops the steps that were undone. With three steps and two of them undone, m_done is 1: the
    // list shrinks to one step, the new one makes it two, and m_done becomes 2.
    m_steps.resize(m_done);
    m_steps.push_back(std::move(edit));
    m_done = m_steps.size();
    emit edited();
    emit stepsChanged();
}

// The edit must not be empty, since both ends of the range are dereferenced. Its changes may be in
// any row order: rows 7, 2 and 4 give one signal for rows 2 to 7, over the name and value columns.
void RowsModel::ShowChangedRows(const RowsEdit& edit) {
    const auto [first, last] =
        std::minmax_element(edit.begin(), edit.end(),
                            [](const RowChange& a, const RowChange& b) { return a.row < b.row; });
    emit dataChanged(index(static_cast<int>(first->row), kNameColumn),
                     index(static_cast<int>(last->row), kValueColumn));
}

int RowsModel::Undo() {
    if (!CanUndo()) {
        return -1;
    }
    // m_done is both the number of steps in force and the index of the next one to redo. Undo
    // therefore lowers it before reading, and Redo reads before raising it.
    const RowsEdit& edit = m_steps[--m_done];
    m_conversion->Apply(edit, true);
    ShowChangedRows(edit);
    emit edited();
    emit stepsChanged();
    // This is the row of the first change recorded in the step, which need not be the lowest row.
    return static_cast<int>(edit.front().row);
}

int RowsModel::Redo() {
    if (!CanRedo()) {
        return -1;
    }
    const RowsEdit& edit = m_steps[m_done++];
    m_conversion->Apply(edit, false);
    ShowChangedRows(edit);
    emit edited();
    emit stepsChanged();
    return static_cast<int>(edit.front().row);
}

std::size_t RowsModel::StepBytes() const {
    // Capacities are counted instead of sizes, so reserved but unused room is included.
    std::size_t bytes = m_steps.capacity() * sizeof(RowsEdit);
    for (const RowsEdit& edit : m_steps) {
        bytes += edit.capacity() * sizeof(RowChange);
        for (const RowChange& change : edit) {
            // A text longer than the string's own small buffer lives on the heap.
            for (const Text* text : {&change.before, &change.after}) {
                if (text->capacity() > Text().capacity()) {
                    // The extra unit is the string's terminating null: a capacity of 20 counts as
                    // 21 units, or 42 bytes.
                    bytes += (text->capacity() + 1) * sizeof(char16_t);
                }
            }
        }
    }
    return bytes;
}

int RowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_conversion == nullptr) {
        return 0;
    }
    return static_cast<int>(m_conversion->rows().size());
}

// The column count does not depend on the rows: a new conversion keeps the list's column widths.
int RowsModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return m_fileColumn ? 3 : 2;
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    // Without a conversion rowCount is 0, so no index passes this check and m_conversion is not
    // null below it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const ConversionRow& entry = m_conversion->rows()[row];
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    // Every cell's tooltip says where the row's text stands, which tells rows of one text apart;
    // a marked name's reason comes first. A path too long for its cell is whole there too.
    if (role == Qt::ToolTipRole) {
        const QString place = m_conversion->PlaceOf(row);
        const QString mark =
            index.column() == kNameColumn && row < m_marks.size() ? m_marks[row] : QString();
        return mark.isEmpty() ? place : mark + QStringLiteral("\n\n") + place;
    }
    switch (index.column()) {
        case kNameColumn:
            if (text) {
                return FromText(entry.name);
            }
            if (role == kMarkRole) {
                return row < m_marks.size() ? Mark(m_marks[row]) : QVariant();
            }
            return {};
        case kValueColumn:
            return text ? QVariant(FromText(entry.value)) : QVariant();
        case kFileColumn:
            if (m_ofFolder && text) {
                return m_conversion->layouts()[static_cast<std::size_t>(entry.layout)].resPath;
            }
            return text ? QVariant(QString()) : QVariant();
        default:
            return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The bound is the current column count, so the file column has a header only while it is
    // shown.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // The three headers speak the program's language alike.
    switch (section) {
        case kNameColumn:
            //: Header of the column of resource names.
            return QCoreApplication::translate("RowsModel", "名前");
        case kValueColumn:
            //: Header of the column of the texts (the resources' values).
            return QCoreApplication::translate("RowsModel", "値");
        default:
            //: Header of folder mode's column of layout files.
            return QCoreApplication::translate("RowsModel", "ファイル");
    }
}

Qt::ItemFlags RowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return index.column() == kFileColumn ? shown : shown | Qt::ItemIsEditable;
}

bool RowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    const auto row = static_cast<std::size_t>(index.row());
    const Text text = value.toString().toStdU16String();
    const ConversionRow& entry = m_conversion->rows()[row];
    if (index.column() != kValueColumn && index.column() != kNameColumn) {
        return false;
    }
    RowsEdit edit;
    if (index.column() == kValueColumn && text != entry.value) {
        m_conversion->SetValue(row, text, &edit);
    } else if (index.column() == kNameColumn && text != entry.name) {
        m_conversion->Rename(row, text, &edit);
    }
    // Text equal to the cell's present text leaves the edit empty: no step is stored and no signal
    // sent, yet the result is still true.
    if (!edit.empty()) {
        NoteEdit(std::move(edit));
    }
    return true;
}

}  // namespace tessaly::core
