// A small window holding the editable list the way the main dialog does: two columns "name" and
// "value" of 40 % and 60 % of the width less 10 pixels, a page widget that is shown and hidden
// around it, and another control to take the focus away.
#pragma once

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/ListCtrlEx.h"

struct ListWindow {
    static constexpr int kListWidth = 632;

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
        list->InsertColumn(0, QStringLiteral("name"), static_cast<int>(kListWidth * 0.4));
        list->InsertColumn(1, QStringLiteral("value"), static_cast<int>(kListWidth * 0.6) - 10);
        Fill(rows);
    }

    void Fill(int rows, const QString& tag = QString()) {
        list->DeleteAllItems();
        for (int i = 0; i < rows; ++i) {
            list->InsertItem(i, Name(i, tag));
            list->SetItemText(i, 1, Value(i, tag));
        }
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

    int SelectedRow() const {
        const QList<QTreeWidgetItem*> items = list->selectedItems();
        return items.size() == 1 ? list->indexOfTopLevelItem(items.first()) : -1;
    }
};
