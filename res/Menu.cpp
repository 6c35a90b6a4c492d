// Menu IDR_MAINMENU, the menu bar of the main dialog.
#include <array>

#include "res/Resources.h"

namespace tessaly::res {
namespace {

using Item = platform::MenuItemTemplate;

constexpr std::array kFileItems = {
    Item{Item::Command, u"解析(&X)", ID_FILE_PARSE, {}},
    Item{Item::Command, u"値から名前を付ける(&N)", ID_FILE_NAME_FROM_VALUES, {}},
    Item{Item::Command, u"保存(&S)", ID_FILE_SAVE, {}},
    Item{Item::Separator, nullptr, 0, {}},
    Item{Item::Command, u"閉じる(&C)", ID_FILE_CLOSE, {}},
};

constexpr std::array kImportItems = {
    Item{Item::Command, u"クリップボード", ID_IMPORT_CLIPBOARD, {}},
    Item{Item::Command, u"ファイル", ID_IMPORT_FILE, {}},
    Item{Item::Command, u"フォルダー(&D)", ID_IMPORT_FOLDER, {}},
};

constexpr std::array kLineEndingItems = {
    Item{Item::Command, u"CR+LF", ID_LINEENDING_CRLF, {}},
    Item{Item::Command, u"LF", ID_LINEENDING_LF, {}},
    Item{Item::Command, u"CR", ID_LINEENDING_CR, {}},
    Item{Item::Command, u"元のまま(&O)", ID_LINEENDING_ORIGINAL, {}},
};

constexpr std::array kOptionItems = {
    Item{Item::Popup, u"取込み方法", 0, kImportItems},
    Item{Item::Popup, u"改行コード", 0, kLineEndingItems},
};

constexpr std::array kMainMenu = {
    Item{Item::Popup, u"ファイル(&F)", 0, kFileItems},
    Item{Item::Popup, u"オプション(&O)", 0, kOptionItems},
};

}  // namespace

std::span<const platform::MenuItemTemplate> MainMenu() {
    return kMainMenu;
}

}  // namespace tessaly::res
