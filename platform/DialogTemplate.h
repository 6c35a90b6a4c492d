// Dialog templates as data, and the builder that turns one into the widgets of a dialog.
//
// A template lists its controls in order, each with its number, kind, text, rectangle in dialog
// units and the styles that change how it behaves. The builder creates them in that order, which
// is also their focus order, and marks each with its number so that it can be found again.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <span>

#include "platform/DialogUnits.h"

namespace tessaly::platform {

enum class ControlKind {
    StaticText,  // a label, left-aligned, breaking lines between words
    StaticIcon,  // an icon at the system's icon size, whatever the rectangle
    Edit,        // a one-line text field, or a plain-text editor when MultiLine is set
    PushButton,
    GroupBox,
    TabControl,  // tabs over a framed page area; the pages' controls lie above it
};

// Styles that matter to behaviour. The others a template may have (grouping, transparency, no
// prefix on labels whose texts hold no '&') change nothing here and are left out.
enum ControlStyle : std::uint32_t {
    Visible = 1u << 0,
    Disabled = 1u << 1,
    TabStop = 1u << 2,
    Border = 1u << 3,
    VScroll = 1u << 4,
    HScroll = 1u << 5,
    MultiLine = 1u << 6,
    AcceptFiles = 1u << 7,    // takes files dropped from the desktop's file manager
    DefPushButton = 1u << 8,  // the button Enter presses
};

struct ControlTemplate {
    int id;  // -1 for controls the program never addresses
    ControlKind kind;
    const char* text;  // UTF-8, in Japanese; for StaticIcon unused (see iconId)
    int x, y, cx, cy;  // dialog units
    std::uint32_t style;
    int iconId = 0;
};

struct DialogTemplate {
    int id;
    const char* caption;  // UTF-8, in Japanese; empty for child panels
    int cx, cy;           // size of the client area in dialog units
    const char* fontFace;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

struct BuildOptions {
    // Creates the widget of one control when the caller needs a class of its own there (a drop
    // target, a list); returning nullptr leaves the ordinary widget of the kind.
    std::function<QWidget*(const ControlTemplate&, QWidget* parent)> create;
    // The image of an icon resource.
    std::function<QIcon(int iconId)> icon;
};

// A template's texts and caption are the program's Japanese source texts, each marked for Qt's
// translation tools where it is written: QT_TRANSLATE_NOOP("DialogTemplate", "…"). The builder
// shows each in the language the program chose (DialogText).
QString DialogText(const char* text);

// The property that carries a control's number.
inline constexpr char kControlIdProperty[] = "tessalyControlId";

// Sets the template's font on `host`, creates the controls as its children, in template order,
// at their rectangles converted with the font's base units, and returns those base units. The
// host itself is resized to the template's size; its caption and window frame are left to the
// caller. A label followed directly by a text field in template order names that field: it
// becomes the field's buddy, which is also what a screen reader announces for it.
DialogBaseUnits BuildDialog(const DialogTemplate& dialog, QWidget* host,
                            const BuildOptions& options = {});

// Marks `widget` as control number `id` (for controls created outside a template).
// A label's text as it is read aloud: without its mnemonic, whether written "(&L)" after the
// text, as Japanese labels have it, or "&" inside it ("&&" stands for "&").
QString WithoutMnemonic(const QString& text);

void SetControlId(QWidget* widget, int id);
int ControlId(const QWidget* widget);

// The first control numbered `id` among the descendants of `root`, in creation order.
QWidget* FindControl(const QWidget* root, int id);

template <typename T>
T* GetDlgItem(const QWidget* root, int id) {
    return qobject_cast<T*>(FindControl(root, id));
}

}  // namespace tessaly::platform
