/*
 * Turns a tree of menu items into Qt actions and finds them again by command number. Building
 * stores the number on each command's action as a property, and the lookups walk the live menus
 * comparing that property, so no separate index has to be kept in step. Checking and enabling go
 * through the same lookup.
 */
#include "platform/MenuTemplate.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace tessaly::platform {
namespace {

QString MenuText(const char* text) {
    return QCoreApplication::translate("MenuTemplate", text);
}

QAction* MakeCommand(const MenuItemTemplate& item, QObject* parent) {
    auto* action = new QAction(MenuText(item.text), parent);
    action->setData(item.command);
    action->setProperty(kCommandProperty, item.command);
    action->setObjectName(QStringLiteral("cmd%1").arg(item.command));
    return action;
}

// A menu bar and a popup take the same kinds of item; they only share no common interface.
template <typename Menu>
void AddItems(std::span<const MenuItemTemplate> items, Menu* menu) {
    for (const MenuItemTemplate& item : items) {
        switch (item.kind) {
            case MenuItemTemplate::Command:
                // The menu is the action's parent and deletes it along with itself.
                menu->addAction(MakeCommand(item, menu));
                break;
            case MenuItemTemplate::Separator:
                menu->addSeparator();
                break;
            case MenuItemTemplate::Popup: {
                QMenu* popup = menu->addMenu(MenuText(item.text));
                // Items nest to any depth, since the new popup is filled by the same function.
                AddItems(item.items, popup);
                break;
            }
        }
    }
}

bool IsCommand(const QAction* action, int command) {
    const QVariant value = action->property(kCommandProperty);
    // Separators and popups carry no such property, and an invalid value converts to 0, so without
    // the validity test they would match command 0.
    return value.isValid() && value.toInt() == command;
}

// Searches depth first, so for a duplicated number the first in menu order wins, even one inside a
// popup ahead of a later item at this level.
QAction* FindIn(const QList<QAction*>& actions, int command) {
    for (QAction* action : actions) {
        if (IsCommand(action, command)) {
            return action;
        }
        if (QMenu* popup = action->menu()) {
            if (QAction* found = FindIn(popup->actions(), command)) {
                return found;
            }
        }
    }
    return nullptr;
}

QMenu* PopupAt(const QList<QAction*>& actions, int position) {
    // Separators count as positions too: after a command and a separator, a popup is at 2. An item
    // without a popup yields null.
    if (position < 0 || position >= actions.size()) {
        return nullptr;
    }
    return actions.at(position)->menu();
}

}  // namespace

void BuildMenuBar(std::span<const MenuItemTemplate> menu, QMenuBar* bar) {
    // Nothing is cleared first, so a second call appends to what the bar holds.
    AddItems(menu, bar);
}

QAction* FindMenuAction(const QMenuBar* bar, int command) {
    return bar ? FindIn(bar->actions(), command) : nullptr;
}

QAction* FindMenuAction(const QMenu* menu, int command) {
    return menu ? FindIn(menu->actions(), command) : nullptr;
}

QMenu* GetSubMenu(const QMenuBar* bar, int position) {
    return bar ? PopupAt(bar->actions(), position) : nullptr;
}

QMenu* GetSubMenu(const QMenu* menu, int position) {
    return menu ? PopupAt(menu->actions(), position) : nullptr;
}

bool CheckMenuItem(QMenu* menu, int command, bool checked) {
    QAction* action = FindMenuAction(menu, command);
    if (!action) {
        return false;
    }
    // The action stays checkable even after being unchecked, so Qt flips the mark itself whenever
    // the user triggers it.
    action->setCheckable(true);
    action->setChecked(checked);
    return true;
}

bool EnableMenuItem(QMenu* menu, int command, bool enabled) {
    QAction* action = FindMenuAction(menu, command);
    if (!action) {
        return false;
    }
    action->setEnabled(enabled);
    return true;
}

}  // namespace tessaly::platform
