// A report list in which any cell of any column can be edited in place, with its own drawing.
#pragma once

#include <QString>
#include <QTreeWidget>

class QMenu;

class CListCtrlEx : public QTreeWidget {
    Q_OBJECT

public:
    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // What the owner uses, in the terms of an ordinary report list.
    int InsertColumn(int index, const QString& text, int width);
    void DeleteAllItems();
    int InsertItem(int row, const QString& text);  // text of column 0
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const;

    // Optional popup shown instead of the editor's own context menu; not owned.
    QMenu* m_pEditMenu = nullptr;
};
