#include "platform/DialogTemplate.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace tessaly::platform {
namespace {

QString Text(const char* text) {
    return DialogText(text);
}

bool Has(const ControlTemplate& control, ControlStyle style) {
    return (control.style & style) != 0;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    if (Has(control, MultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setPlainText(Text(control.text));
        // Long lines scroll sideways instead of wrapping: wrapping would make every change of a
        // large text lay out all of it again.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setTabChangesFocus(true);
        return edit;
    }
    return new QLineEdit(Text(control.text), parent);
}

QWidget* CreateStandard(const ControlTemplate& control, QWidget* parent,
                        const BuildOptions& options) {
    switch (control.kind) {
        case ControlKind::StaticText: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(Text(control.text));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::StaticIcon: {
            auto* label = new QLabel(parent);
            const int size = parent->style()->pixelMetric(QStyle::PM_LargeIconSize);
            if (options.icon) {
                label->setPixmap(options.icon(control.iconId).pixmap(size, size));
            }
            return label;
        }
        case ControlKind::Edit:
            return CreateEdit(control, parent);
        case ControlKind::PushButton:
            return new QPushButton(Text(control.text), parent);
        case ControlKind::GroupBox:
            return new QGroupBox(Text(control.text), parent);
        case ControlKind::TabControl:
            return new QTabWidget(parent);
    }
    return new QWidget(parent);
}

void ApplyStyles(const ControlTemplate& control, QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setFrame(Has(control, Border));
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setFrameShape(Has(control, Border) ? QFrame::StyledPanel : QFrame::NoFrame);
        edit->setVerticalScrollBarPolicy(Has(control, VScroll) ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Has(control, HScroll) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
        edit->viewport()->setAcceptDrops(Has(control, AcceptFiles));
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Enter presses only the template's default button, never the next button in the
        // focus chain, so that Enter in a text field cannot open anything by surprise.
        button->setAutoDefault(false);
        button->setDefault(Has(control, DefPushButton));
    }
    // Text fields would take dragged text by default; only those the template names take drops.
    widget->setAcceptDrops(Has(control, AcceptFiles));

    const bool focusable = control.kind == ControlKind::Edit ||
                           control.kind == ControlKind::PushButton ||
                           control.kind == ControlKind::TabControl;
    if (focusable) {
        const Qt::FocusPolicy policy = Has(control, TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
        widget->setFocusPolicy(policy);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            tabs->tabBar()->setFocusPolicy(policy);
        }
    } else {
        widget->setFocusPolicy(Qt::NoFocus);
    }
    widget->setEnabled(!Has(control, Disabled));
    widget->setVisible(Has(control, Visible));
}

// Where a template's text may break into lines (U+200B ZERO WIDTH SPACE). Japanese has no spaces
// between words, and a label would otherwise break between any two characters, in the middle of
// a word; a text with these marks breaks at them and nowhere else.
constexpr char16_t kBreakHere = u'\u200B';

QString WithoutAmpersands(const QString& text) {
    return QString(text).remove(u'&');
}

// A label drawn in a font wider than the one its template was laid out with may not hold its
// text. It then widens to the right as far as the next control on its line allows, and breaks
// into further lines below when even that is too narrow (at its text's marks, when it has any),
// so that no text is cut off.
void FitLabel(QLabel* label, const std::vector<QWidget*>& siblings, const DialogBaseUnits& units) {
    const QRect rect = label->geometry();
    const QString whole = QString(label->text()).remove(kBreakHere);
    const QStringList lines = label->text().split(kBreakHere);
    label->setText(whole);
    const QFontMetrics metrics = label->fontMetrics();
    // A mnemonic's "&" is not drawn.
    const int needed = metrics.horizontalAdvance(WithoutAmpersands(whole)) + 1;
    if (needed <= rect.width()) {
        return;
    }
    int limit = label->parentWidget()->width();
    for (QWidget* other : siblings) {
        const QRect o = other->geometry();
        if (other != label && o.left() > rect.left() && o.top() <= rect.bottom() &&
            o.bottom() >= rect.top()) {
            limit = std::min(limit, o.left() - units.MapX(2));
        }
    }
    int wanted = needed;
    if (needed > limit - rect.left() && lines.size() > 1) {
        label->setText(lines.join(u'\n'));
        label->setAccessibleName(whole);
        wanted = 0;
        for (const QString& line : lines) {
            wanted = std::max(wanted, metrics.horizontalAdvance(WithoutAmpersands(line)) + 1);
        }
    }
    const int width = std::max(rect.width(), std::min(wanted, limit - rect.left()));
    const int height = label->text() == whole && needed <= width
                           ? rect.height()
                           : std::max(rect.height(), label->heightForWidth(width));
    label->setGeometry(rect.left(), rect.top(), width, height);
}

}  // namespace

QString DialogText(const char* text) {
    return text && *text ? QCoreApplication::translate("DialogTemplate", text) : QString();
}

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kControlIdProperty, id);
    if (id >= 0) {
        widget->setObjectName(QStringLiteral("ctl%1").arg(id));
    }
}

int ControlId(const QWidget* widget) {
    const QVariant id = widget->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

QWidget* FindControl(const QWidget* root, int id) {
    if (!root) {
        return nullptr;
    }
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QVariant value = child->property(kControlIdProperty);
        if (value.isValid() && value.toInt() == id) {
            return child;
        }
    }
    return nullptr;
}

QString WithoutMnemonic(const QString& text) {
    static const QRegularExpression kTrailing(QStringLiteral("\\(&[^&]\\)"));
    QString plain = text;
    plain.remove(kTrailing);
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == u'&' && i + 1 < plain.size()) {
            ++i;
        }
        result += plain[i];
    }
    return result;
}

DialogBaseUnits BuildDialog(const DialogTemplate& dialog, QWidget* host,
                            const BuildOptions& options) {
    host->setFont(DialogFont(QString::fromUtf8(dialog.fontFace), dialog.pointSize));
    const DialogBaseUnits units = DialogBaseUnits::FromFont(host->font());
    host->resize(units.MapSize(dialog.cx, dialog.cy));

    std::vector<QWidget*> created;
    created.reserve(dialog.controls.size());
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = options.create ? options.create(control, host) : nullptr;
        if (!widget) {
            widget = CreateStandard(control, host, options);
        } else if (widget->parentWidget() != host) {
            widget->setParent(host);
        }
        QRect rect = units.MapControlRect(control.x, control.y, control.cx, control.cy);
        if (control.kind == ControlKind::StaticIcon) {
            // An icon control takes the size of its icon, not that of its rectangle.
            const int size = host->style()->pixelMetric(QStyle::PM_LargeIconSize);
            rect.setSize(QSize(size, size));
        }
        widget->setGeometry(rect);
        SetControlId(widget, control.id);
        ApplyStyles(control, widget);
        created.push_back(widget);
    }

    for (std::size_t i = 0; i < created.size(); ++i) {
        if (dialog.controls[i].kind == ControlKind::StaticText) {
            if (auto* label = qobject_cast<QLabel*>(created[i])) {
                FitLabel(label, created, units);
                if (label->text().contains(u'&')) {
                    label->setAccessibleName(WithoutMnemonic(label->text()));
                }
                // A label names the field that follows it, for screen readers too.
                if (i + 1 < created.size() && dialog.controls[i + 1].kind == ControlKind::Edit) {
                    label->setBuddy(created[i + 1]);
                    // Read by the label's words; its mnemonic is a key, not a word.
                    created[i + 1]->setAccessibleName(WithoutMnemonic(label->text()));
                }
            }
        }
    }

    // Focus moves through the controls in template order.
    QWidget* previous = nullptr;
    for (QWidget* widget : created) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previous) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    return units;
}

}  // namespace tessaly::platform
