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

constexpr std::array kMainMenu = {
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "ファイル(&F)"), 0, kFileItems},
    Item{Item::Popup, QT_TRANSLATE_NOOP("MenuTemplate", "オプション(&O)"), 0, kOptionItems},
};

}  // namespace

std::span<const platform::MenuItemTemplate> MainMenu() {
    return kMainMenu;
}

}  // namespace tessaly::res
