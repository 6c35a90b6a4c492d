// The dialog templates. Positions and sizes are in dialog units; controls are listed in the
// order they are created, which is also the order the focus moves through them.
#include <array>

#include "res/Resources.h"

namespace tessaly::res {
namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using enum platform::ControlStyle;

// The four templates below share this face and size. Dialog units are by convention fractions of
// the dialog font's character size, so another font or size calls for checking the texts against
// their rectangles again.
constexpr char kDialogFont[] = "MS UI Gothic";
constexpr int kDialogPointSize = 9;

// The four numbers in each entry are left, top, width and height. The button ends at 140 + 50 =
// 190 across and 77 + 14 = 91 down, which leaves a margin of 7 in the 197 × 98 box. A translation
// of the version text must keep its %1.
constexpr std::array kAboutControls = {
    ControlTemplate{IDC_STATIC, ControlKind::StaticIcon, nullptr, 14, 14, 18, 21, Visible,
                    IDR_MAINFRAME},
    ControlTemplate{IDC_STATIC, ControlKind::StaticText,
                    //: %1: the program's version, filled in when the box opens.
                    QT_TRANSLATE_NOOP("DialogTemplate", "Tessaly, Version %1"), 46, 14, 140, 8,
                    Visible},
    ControlTemplate{IDOK, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 140,
                    77, 50, 14, Visible | TabStop | DefPushButton},
};

// Lines are never wrapped: a long one scrolls sideways.
constexpr unsigned kResultEdit = Visible | Border | VScroll | HScroll | TabStop | MultiLine;

// The page's captions, icons and edit boxes lie inside the tab control's rectangle, which ends at
// 456 × 397 in the 463 × 404 dialog. The two hidden group boxes have the sizes of the IDD_FILEMODE
// and IDD_STRINGRESOURCEOPTION templates, 280 × 38 and 167 × 38, so a panel that is resized needs
// its box here changed too. Both boxes carry IDC_STATIC, so their number does not tell them apart.
constexpr std::array kMainControls = {
    ControlTemplate{IDC_TAB_PAGES, ControlKind::TabControl, nullptr, 7, 52, 449, 345,
                    Visible | TabStop},
    ControlTemplate{IDC_STATIC_LAYOUT_ICON, ControlKind::StaticIcon, nullptr, 20, 79, 20, 20,
                    Visible, IDI_XMLFILE},
    ControlTemplate{IDC_STATIC_LAYOUT_CAPTION, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "レイアウト XML(&Y)"), 42, 87, 41, 8,
                    Visible},
    ControlTemplate{IDC_EDIT_LAYOUT_RESULT, ControlKind::Edit, "", 20, 103, 421, 123, kResultEdit},
    ControlTemplate{IDC_STATIC_STRINGS_ICON, ControlKind::StaticIcon, nullptr, 20, 233, 20, 20,
                    Visible, IDI_XMLFILE},
    ControlTemplate{IDC_STATIC_STRINGS_CAPTION, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "String XML(&T)"), 42, 242, 33, 8, Visible},
    ControlTemplate{IDC_EDIT_STRINGS_RESULT, ControlKind::Edit, "", 21, 257, 421, 123, kResultEdit},
    // Where the two panels go; never shown.
    ControlTemplate{IDC_STATIC, ControlKind::GroupBox, "", 7, 7, 280, 38, 0},
    ControlTemplate{IDC_STATIC, ControlKind::GroupBox, "", 289, 7, 167, 38, 0},
};

// Both path boxes come before both browse buttons, so the focus visits the paths first. The boxes
// end at 61 + 190 = 251 and the buttons span 254 to 277, within the panel's 280. The ellipsis is
// left unmarked for translation.
constexpr std::array kFileModeControls = {
    ControlTemplate{IDC_STATIC_LAYOUT_LABEL, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "レイアウト XML(&L)"), 1, 4, 58, 8,
                    Visible},
    ControlTemplate{IDC_EDIT_LAYOUT_PATH, ControlKind::Edit, "", 61, 2, 190, 14,
                    Visible | Border | TabStop | AcceptFiles},
    ControlTemplate{IDC_STATIC_STRINGS_LABEL, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "String XML(&S)"), 1, 23, 58, 8, Visible},
    ControlTemplate{IDC_EDIT_STRINGS_PATH, ControlKind::Edit, "", 61, 21, 190, 14,
                    Visible | Border | TabStop | AcceptFiles},
    ControlTemplate{IDC_BUTTON_BROWSE_LAYOUT, ControlKind::PushButton, "\u2026", 254, 1, 23, 14,
                    Visible | TabStop},
    ControlTemplate{IDC_BUTTON_BROWSE_STRINGS, ControlKind::PushButton, "\u2026", 254, 21, 23, 14,
                    Visible | TabStop},
};

// The naming caption is listed last though it stands leftmost: each of the other labels is
// followed directly by its own edit box. It may reach only to 1 + 76 = 77, as those labels start
// at 78.
constexpr std::array kOptionControls = {
    //: Text put in front of every new resource name.
    ControlTemplate{IDC_STATIC, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "接頭辞(&P)"), 78, 4, 35, 8, Visible},
    ControlTemplate{IDC_EDIT_PREFIX, ControlKind::Edit, "", 115, 2, 48, 14,
                    Visible | Border | TabStop},
    //: Text put after every new resource name.
    ControlTemplate{IDC_STATIC, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "接尾辞(&U)"), 78, 23, 35, 8, Visible},
    ControlTemplate{IDC_EDIT_SUFFIX, ControlKind::Edit, "", 115, 21, 48, 14,
                    Visible | Border | TabStop},
    //: Caption of the naming options. U+200B marks where the label may break into two lines; a
    //: language with spaces between words needs no mark.
    ControlTemplate{IDC_STATIC, ControlKind::StaticText,
                    QT_TRANSLATE_NOOP("DialogTemplate", "Stringリソース\u200B生成オプション"), 1, 4,
                    76, 8, Visible},
};

// Templates are found by number, not by position, so each id may appear once. The number 135 is
// also IDR_MAINMENU, which does no harm because menus are not looked up here.
const std::array kTemplates = {
    DialogTemplate{IDD_ABOUTBOX, QT_TRANSLATE_NOOP("DialogTemplate", "バージョン情報 Tessaly"), 197,
                   98, kDialogFont, kDialogPointSize, kAboutControls},
    DialogTemplate{IDD_TESSALY_DIALOG, "Tessaly", 463, 404, kDialogFont, kDialogPointSize,
                   kMainControls},
    DialogTemplate{IDD_FILEMODE, "", 280, 38, kDialogFont, kDialogPointSize, kFileModeControls},
    DialogTemplate{IDD_STRINGRESOURCEOPTION, "", 167, 38, kDialogFont, kDialogPointSize,
                   kOptionControls},
};

}  // namespace

const platform::DialogTemplate* FindDialogTemplate(int id) {
    // The loop variable has to be a reference: the address returned is that of the table's own
    // entry, which lasts as long as the program, while a copy's would dangle.
    for (const DialogTemplate& dialog : kTemplates) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

platform::DialogBaseUnits BuildDialog(
    int id, QWidget* host,
    const std::function<QWidget*(const platform::ControlTemplate&, QWidget*)>& create) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    Q_ASSERT(dialog);
    // Q_ASSERT does nothing in a release build, so this test keeps an unknown id from being
    // dereferenced there; the host is then left untouched.
    if (!dialog) {
        return {};
    }
    platform::BuildOptions options;
    options.create = create;
    // Templates name icons only by number, such as IDI_XMLFILE; this hands the builder the
    // function that draws them.
    options.icon = &LoadIcon;
    return platform::BuildDialog(*dialog, host, options);
}

}  // namespace tessaly::res
