// A one-line text field that takes a file dropped on it from the desktop's file manager and
// shows that file's full path as its whole text. Apart from drops it is an ordinary text field.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>

class QMimeData;

class CDropEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CDropEdit(QWidget* parent = nullptr);
    ~CDropEdit() override;

    // Full path of the last file dropped on the field.
    QString m_strDroppedPath;

    // Takes a drop of `files`, full native paths in the order the file manager lists them: the
    // first becomes the field's whole text; the others are ignored. A drop without files changes
    // nothing.
    void OnDropFiles(const QStringList& files);

    // The local files a drag carries, as full native paths; empty when it carries none.
    static QStringList DroppedFiles(const QMimeData* data);

signals:
    // A drop has put `path` into the field.
    void pathDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
