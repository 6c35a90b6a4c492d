// Menu IDR_MAINMENU, the menu bar of the main dialog.
#include <array>

#include "res/Resources.h"

namespace tessaly::res {
namespace {

using Item = platform::MenuItemTemplate;

constexpr std::array kFileItems = {
    //: Converts the layout: reads it and lists its hardcoded strings.
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "解析(&X)"), ID_FILE_PARSE, {}},
    Item{Item::Command,
         QT_TRANSLATE_NOOP("MenuTemplate", "値から名前を付ける(&N)"),
         ID_FILE_NAME_FROM_VALUES,
         {}},
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "保存(&S)"), ID_FILE_SAVE, {}},
    Item{Item::Separator, nullptr, 0, {}},
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "閉じる(&C)"), ID_FILE_CLOSE, {}},
};

constexpr std::array kImportItems = {
    Item{Item::Command,
         QT_TRANSLATE_NOOP("MenuTemplate", "クリップボード(&C)"),
         ID_IMPORT_CLIPBOARD,
         {}},
    //: Import method: the layout is read from the file named in the window.
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "ファイル(&F)"), ID_IMPORT_FILE, {}},
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "フォルダー(&D)"), ID_IMPORT_FOLDER, {}},
};

constexpr std::array kLineEndingItems = {
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "CR+LF(&C)"), ID_LINEENDING_CRLF, {}},
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "LF(&L)"), ID_LINEENDING_LF, {}},
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "CR(&R)"), ID_LINEENDING_CR, {}},
    //: Line ending: each file keeps the one it has.
    Item{Item::Command,
         QT_TRANSLATE_NOOP("MenuTemplate", "元のまま(&O)"),
         ID_LINEENDING_ORIGINAL,
         {}},
};

constexpr std::array kOptionItems = {
    //: Submenu: where the layout to convert comes from (clipboard, file, res folder).
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "取込み方法(&I)"), 0, kImportItems},
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "改行コード(&L)"), 0, kLineEndingItems},
};

// The list's edits: undone, made again, found, and one row taken out of a shared resource.
constexpr std::array kEditItems = {
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "元に戻す(&U)"), ID_EDIT_UNDO, {}},
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "やり直し(&R)"), ID_EDIT_REDO, {}},
    Item{Item::Separator, nullptr, 0, {}},
    //: Opens the field that shows only the list's rows whose name or value contain a text.
    Item{Item::Command, QT_TRANSLATE_NOOP("MenuTemplate", "検索(&F)"), ID_EDIT_FIND, {}},
    //: Gives the selected row a new name of its own, so that it no longer shares its resource
    //: with the other rows of the same text.
    Item{Item::Command,
         QT_TRANSLATE_NOOP("MenuTemplate", "この行だけ別の名前にする(&O)"),
         ID_EDIT_OWN_NAME,
         {}},
};

constexpr std::array kMainMenu = {
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "ファイル(&F)"), 0, kFileItems},
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "オプション(&O)"), 0, kOptionItems},
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "編集(&D)"), 0, kEditItems},
};

}  // namespace

std::span<const platform::MenuItemTemplate> MainMenu() {
    return kMainMenu;
}

}  // namespace tessaly::res
