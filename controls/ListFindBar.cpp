/*
 * Keeps a list's visible rows in step with a typed text. Typing and a model reset both run Filter,
 * which passes the field's text, or an empty one while the bar is closed, to the list's
 * FilterRows. The event filter watches two objects: the list, whose showing and hiding the bar
 * follows, and the field, for the key that closes it.
 */
#include "controls/ListFindBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/ListCtrlEx.h"

CListFindBar::CListFindBar(CListCtrlEx* list, const QList<int>& columns, QWidget* parent)
    : QWidget(parent),
      m_list(list),
      m_columns(columns),
      m_label(new QLabel(QCoreApplication::translate("ListFindBar", "検索"), this)),
      m_field(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_field, 1);
    m_label->setBuddy(m_field);
    m_field->setAccessibleName(m_label->text());
    m_field->setPlaceholderText(
        QCoreApplication::translate("ListFindBar", "名前または値で絞り込み"));
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    m_list->installEventFilter(this);
    // An explicit hide keeps the bar from appearing when its parent is first shown.
    hide();
    connect(m_field, &QLineEdit::textChanged, this, &CListFindBar::Filter);
    // A new set of rows shows every row; the field's text still holds.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, &CListFindBar::Filter);
}

void CListFindBar::Open() {
    if (!m_open) {
        m_open = true;
        emit openChanged(true);
    }
    // isHidden, unlike !isVisible, is false for a list whose window is merely not shown yet, so
    // the bar can then appear together with it.
    setVisible(!m_list->isHidden());
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void CListFindBar::Close() {
    // Clearing a non-empty field emits textChanged, so Filter runs with an empty text.
    m_field->clear();
    m_open = false;
    hide();
    emit openChanged(false);
    m_list->setFocus(Qt::OtherFocusReason);
}

void CListFindBar::Filter() {
    m_list->FilterRows(m_open ? m_field->text() : QString(), m_columns);
}

bool CListFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        setVisible(m_open && event->type() == QEvent::Show);
    } else if (watched == m_field && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape ends the find, and goes no further: the window would take it as closing.
        Close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
