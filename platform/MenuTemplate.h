// Menus as data, the builder that turns one into a menu bar, and the few operations the program
// uses on menu items by their command numbers.
#pragma once

#include <QString>

#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tessaly::platform {

struct MenuItemTemplate {
    enum Kind { Command, Separator, Popup };
    Kind kind;
    // UTF-8, in Japanese, with '&' before the mnemonic letter; marked for Qt's translation tools
    // where it is written, QT_TRANSLATE_NOOP("MenuTemplate", "…"), and shown translated.
    const char* text;
    int command;                              // for Command items
    std::span<const MenuItemTemplate> items;  // for Popup items
};

// The property that carries a menu item's command number, besides QAction::data().
inline constexpr char kCommandProperty[] = "tessalyCommand";

// Adds the popups and items of `menu` to `bar`, in order. Each command item is a QAction whose
// data() is its command number and whose objectName is "cmd" followed by that number.
void BuildMenuBar(std::span<const MenuItemTemplate> menu, QMenuBar* bar);

// The action of command `command` anywhere in `bar` or `menu` and their popups, or nullptr.
QAction* FindMenuAction(const QMenuBar* bar, int command);
QAction* FindMenuAction(const QMenu* menu, int command);

// The popup at `position` among the items of `bar` or `menu`, or nullptr.
QMenu* GetSubMenu(const QMenuBar* bar, int position);
QMenu* GetSubMenu(const QMenu* menu, int position);

// Shows or clears the check mark of command `command` in `menu`; false if it has no such item.
bool CheckMenuItem(QMenu* menu, int command, bool checked);
// Enables or greys command `command` in `menu`; false if it has no such item.
bool EnableMenuItem(QMenu* menu, int command, bool enabled);

}  // namespace tessaly::platform
