// The list's find field: a label and a field that, while the bar is open, leave shown only the
// list's rows whose name or value (the columns given) hold what is typed. The rows themselves,
// their order and every command on them stay as they are; only the view hides rows. Escape in the
// field closes the bar: the filter ends, every row is shown again and the focus goes back to the
// list.
//
// The bar goes with the list: it is shown while the bar is open and the list is shown. Where it
// stands is its owner's choice, told by openChanged. A new set of rows (a new Parse) is filtered
// with the field's text again; an edit of a row does not hide it under the user's hands.
#pragma once

#include <QList>
#include <QWidget>

class CListCtrlEx;
class QLabel;
class QLineEdit;

class CListFindBar : public QWidget {
    Q_OBJECT

public:
    CListFindBar(CListCtrlEx* list, const QList<int>& columns, QWidget* parent);

    QLineEdit* Field() const { return m_field; }
    QLabel* Label() const { return m_label; }
    bool IsOpen() const { return m_open; }

    // Opens the bar (shown when the list is) and puts the focus in the field, its text selected.
    void Open();
    // Closes the bar, shows every row again and gives the list the focus.
    void Close();

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Filter();

    CListCtrlEx* m_list;
    QList<int> m_columns;
    QLabel* m_label;
    QLineEdit* m_field;
    bool m_open = false;
};
