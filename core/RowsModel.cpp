#include "core/RowsModel.h"

#include <QCoreApplication>

#include <algorithm>

#include "core/Conversion.h"
#include "engine/ConversionRules.h"

namespace tessaly::core {
namespace {

QString FromText(const Text& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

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
    m_marks.clear();
    endResetModel();
}

void RowsModel::ShowFileColumn(bool shown) {
    if (shown == m_fileColumn) {
        return;
    }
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
    std::size_t last = 0;
    for (std::size_t row = 0; row < marks.reasons.size(); ++row) {
        if (row >= m_marks.size() || m_marks[row] != marks.reasons[row]) {
            first = std::min(first, row);
            last = row;
        }
    }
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
    std::vector<Text> before;
    before.reserve(m_conversion->rows().size());
    for (const ConversionRow& row : m_conversion->rows()) {
        before.push_back(row.name);
    }
    m_conversion->ProposeNames();
    std::size_t first = before.size();
    std::size_t last = 0;
    for (std::size_t row = 0; row < before.size(); ++row) {
        if (m_conversion->rows()[row].name != before[row]) {
            first = std::min(first, row);
            last = row;
        }
    }
    if (first > last || first >= before.size()) {
        return false;
    }
    ShowChangedNames(first, last);
    return true;
}

void RowsModel::ShowChangedNames(std::size_t first, std::size_t last) {
    emit dataChanged(index(static_cast<int>(first), kNameColumn),
                     index(static_cast<int>(last), kNameColumn));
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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const ConversionRow& entry = m_conversion->rows()[row];
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    switch (index.column()) {
        case kNameColumn:
            if (text) {
                return FromText(entry.name);
            }
            if (role == kMarkRole || role == Qt::ToolTipRole) {
                return row < m_marks.size() ? Mark(m_marks[row]) : QVariant();
            }
            return {};
        case kValueColumn:
            return text ? QVariant(FromText(entry.value)) : QVariant();
        case kFileColumn:
            // A path too long for its cell is shortened there, and whole in its tooltip.
            if (m_ofFolder && (text || role == Qt::ToolTipRole)) {
                return m_conversion->layouts()[static_cast<std::size_t>(entry.layout)].resPath;
            }
            return text ? QVariant(QString()) : QVariant();
        default:
            return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
    if (index.column() == kValueColumn) {
        if (text != entry.value) {
            m_conversion->SetValue(row, text);
            emit dataChanged(index, index);
            emit edited();
        }
        return true;
    }
    if (index.column() != kNameColumn) {
        return false;
    }
    if (text != entry.name) {
        const std::vector<std::size_t> renamed = m_conversion->Rename(row, text);
        ShowChangedNames(renamed.front(), renamed.back());
        emit edited();
    }
    return true;
}

}  // namespace tessaly::core
