#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessaly::platform {

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

void ReadClipboardText(QString& text) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) {
        return;
    }
    QString clip = data->text();
    // Text from other programs may carry a terminator; nothing after it is text.
    const qsizetype nul = clip.indexOf(QChar(u'\0'));
    if (nul >= 0) {
        clip.truncate(nul);
    }
    text = std::move(clip);
}

}  // namespace tessaly::platform
