#include "panels/DropEdit.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Files are only ever named, never moved: the drop is taken as a copy (or a link), so that a file
// manager cannot remove a file because it was dropped here.
bool AcceptAsCopy(QDropEvent* event) {
    if (CDropEdit::DroppedFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return false;
    }
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
    } else if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
    } else {
        event->ignore();
        return false;
    }
    event->accept();
    return true;
}

}  // namespace

CDropEdit::CDropEdit(QWidget* parent) : QLineEdit(parent) {
    // Drops are taken only where the dialog template asks for them.
    setAcceptDrops(false);
}

CDropEdit::~CDropEdit() = default;

QStringList CDropEdit::DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            files.append(QDir::toNativeSeparators(url.toLocalFile()));
        }
    }
    return files;
}

void CDropEdit::OnDropFiles(const QStringList& files) {
    if (files.isEmpty()) {
        return;
    }
    m_strDroppedPath = files.first();
    setText(m_strDroppedPath);
    emit pathDropped(m_strDroppedPath);
}

void CDropEdit::dragEnterEvent(QDragEnterEvent* event) {
    AcceptAsCopy(event);
}

void CDropEdit::dragMoveEvent(QDragMoveEvent* event) {
    AcceptAsCopy(event);
}

void CDropEdit::dropEvent(QDropEvent* event) {
    // The text field's own drop handling would insert the files' addresses as text at the
    // cursor; the path replaces the whole text instead.
    if (AcceptAsCopy(event)) {
        OnDropFiles(DroppedFiles(event->mimeData()));
    }
}
