// A small window holding the editable list the way the main dialog does: two columns "name" and
// "value" of 40 % and 60 % of the width less 10 pixels over a model of its own, a page widget
// that is shown and hidden around it, and another control to take the focus away.
#pragma once

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

#include "controls/ListCtrlEx.h"

// The rows as an owner's model holds them: texts by row and column under the headers, every cell
// editable, marks by cell, and each write the list makes counted.
class CellsModel : public QAbstractTableModel {
public:
    QStringList headers = {QStringLiteral("name"), QStringLiteral("value")};
    QList<QStringList> rows;
    QMap<std::pair<int, int>, QString> marks;
    int writes = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == CListCtrlEx::kWarningRole) {
            const QString mark = marks.value({index.row(), index.column()});
            return mark.isEmpty() ? QVariant() : QVariant(mark);
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        return rows.value(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole
                   ? QVariant(headers.value(section))
                   : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) {
            return false;
        }
        ++writes;
        SetText(index.row(), index.column(), value.toString());
        return true;
    }

    // Rows in place of all the others, as a new conversion gives them.
    void Reset(QList<QStringList> newRows) {
        beginResetModel();
        rows = std::move(newRows);
        marks.clear();
        endResetModel();
    }
    void SetText(int row, int column, const QString& text) {
        rows[row][column] = text;
        emit dataChanged(index(row, column), index(row, column));
    }
    void InsertColumn(int column, const QString& header) {
        beginInsertColumns(QModelIndex(), column, column);
        headers.insert(column, header);
        for (QStringList& row : rows) {
            row.insert(column, QString());
        }
        endInsertColumns();
    }
    void RemoveColumn(int column) {
        beginRemoveColumns(QModelIndex(), column, column);
        headers.removeAt(column);
        for (QStringList& row : rows) {
            row.removeAt(column);
        }
        endRemoveColumns();
    }
};

struct ListWindow {
    static constexpr int kListWidth = 632;

    CellsModel model;  // outlives the list
    QWidget window;
    QLineEdit* other = nullptr;
    QWidget* page = nullptr;
    CListCtrlEx* list = nullptr;

    explicit ListWindow(int rows = 5) {
        // The font the main dialog asks for, with the families that stand in for it here.
        QFont font;
        font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP")});
        font.setPointSize(9);
        window.setFont(font);
        window.setGeometry(40, 40, kListWidth + 40, 360);
        other = new QLineEdit(&window);
        other->setGeometry(10, 5, 200, 24);
        page = new QWidget(&window);
        page->setGeometry(10, 35, kListWidth + 20, 320);
        list = new CListCtrlEx(page);
        list->setGeometry(0, 0, kListWidth, 300);
        list->setModel(&model);
        list->header()->resizeSection(0, static_cast<int>(kListWidth * 0.4));
        list->header()->resizeSection(1, static_cast<int>(kListWidth * 0.6) - 10);
        Fill(rows);
    }

    void Fill(int rows, const QString& tag = QString()) {
        QList<QStringList> cells;
        for (int i = 0; i < rows; ++i) {
            cells.append({Name(i, tag), Value(i, tag)});
        }
        model.Reset(cells);
    }

    static QString Name(int row, const QString& tag = QString()) {
        return QStringLiteral("name%1%2").arg(row).arg(tag);
    }
    static QString Value(int row, const QString& tag = QString()) {
        return QStringLiteral("value %1%2").arg(row).arg(tag);
    }

    // Shows the window and makes it active, so that key events and focus behave as for a user.
    bool ShowActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QPoint CellCenter(int row, int column) const { return list->GetCellRect(row, column).center(); }

    void ClickCell(int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCenter(row, column));
    }

    // The open cell editor, which holds the focus while an edit runs.
    QLineEdit* Editor() const {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return edit != nullptr && edit != other && list->isAncestorOf(edit) ? edit : nullptr;
    }

    // Makes `row` the selected and current row, as the owner or a screen reader may.
    void SelectRow(int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

    int SelectedRow() const {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
};
