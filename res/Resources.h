// The program's resources: numbers of dialogs, controls, commands, icons and strings, and the
// dialog templates, the menu, the string table and the icons themselves.
#pragma once

#include <QIcon>
#include <QString>

#include <span>

#include "platform/DialogTemplate.h"
#include "platform/MenuTemplate.h"

namespace tessaly::res {

enum : int {
    // Dialog templates.
    IDD_ABOUTBOX = 100,
    IDD_TESSALY_DIALOG = 102,
    IDD_FILEMODE = 134,
    IDD_STRINGRESOURCEOPTION = 135,

    // Menus, icons and strings.
    IDR_MAINMENU = 135,
    IDR_MAINFRAME = 128,  // the application icon
    IDI_XMLFILE = 129,    // the icon beside each result
    IDS_ABOUTBOX = 101,

    // Controls.
    IDOK = 1,
    IDC_LIST_ENTRIES = 1,
    IDC_STATIC = -1,
    IDC_EDIT_LAYOUT_RESULT = 1002,
    IDC_EDIT_STRINGS_RESULT = 1003,
    IDC_EDIT_PREFIX = 1004,
    IDC_EDIT_SUFFIX = 1005,
    IDC_TAB_PAGES = 1009,
    IDC_STATIC_LAYOUT_ICON = 1010,
    IDC_STATIC_STRINGS_CAPTION = 1011,
    IDC_STATIC_STRINGS_ICON = 1012,
    IDC_STATIC_LAYOUT_CAPTION = 1013,
    IDC_EDIT_STRINGS_PATH = 1014,
    IDC_EDIT_LAYOUT_PATH = 1015,
    IDC_STATIC_LAYOUT_LABEL = 1016,
    IDC_STATIC_STRINGS_LABEL = 1017,
    IDC_BUTTON_BROWSE_LAYOUT = 1018,
    IDC_BUTTON_BROWSE_STRINGS = 1019,
    IDC_STATIC_LAYOUT_CHOICE = 1020,
    IDC_COMBO_LAYOUT_CHOICE = 1021,
    IDC_STATIC_FIND = 1030,
    IDC_EDIT_FIND = 1031,

    // Commands.
    // The list's editing commands: find, undo and redo at the numbers Windows programs give
    // them, and the row's own name among the program's own.
    ID_EDIT_FIND = 0xE124,
    ID_EDIT_UNDO = 0xE12B,
    ID_EDIT_REDO = 0xE12C,
    ID_EDIT_OWN_NAME = 32820,
    IDM_ABOUTBOX = 0x10,
    ID_FILE_PARSE = 32771,
    ID_FILE_CLOSE = 32772,
    ID_FILE_SAVE = 32785,
    ID_FILE_NAME_FROM_VALUES = 32797,
    ID_IMPORT_CLIPBOARD = 32792,
    ID_IMPORT_FILE = 32793,
    ID_LINEENDING_CRLF = 32794,
    ID_LINEENDING_LF = 32795,
    ID_LINEENDING_CR = 32796,
    ID_LINEENDING_ORIGINAL = 32798,
    ID_IMPORT_FOLDER = 32800,
};

// The version the program shows and reports.
QString ApplicationVersion();

// The dialog template numbered `id`, or nullptr.
const platform::DialogTemplate* FindDialogTemplate(int id);

// Builds template `id` into `host` (see platform::BuildDialog), with the program's icons.
platform::DialogBaseUnits BuildDialog(
    int id, QWidget* host,
    const std::function<QWidget*(const platform::ControlTemplate&, QWidget*)>& create = {});

// Menu IDR_MAINMENU: the menu bar of the main dialog.
std::span<const platform::MenuItemTemplate> MainMenu();

// The string numbered `id`; empty when the table has none.
QString LoadString(int id);

// Where the string numbered `id` is kept, for a test to put another text there with
// platform::ScopedOverride; an empty text is no string.
QString& StringSlot(int id);

// The icon numbered `id` at every size the window system asks for; a null icon when there is
// no such icon.
QIcon LoadIcon(int id);

}  // namespace tessaly::res
