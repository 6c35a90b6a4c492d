// The clipboard's Unicode text, read within one call.
#pragma once

#include <QString>

namespace tessaly::platform {

// True when the clipboard holds text.
bool ClipboardHasText();
// Puts the clipboard's text, up to its first NUL, into `text`; leaves `text` as it was when the
// clipboard holds no text.
void ReadClipboardText(QString& text);

}  // namespace tessaly::platform
