#include "core/ResFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tessaly::core {
namespace {

QFileInfoList Subfolders(const QString& folder) {
    // QDir leaves hidden entries out unless asked for them.
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void CollectResFolders(const QString& folder, QStringList& found) {
    if (IsResFolder(folder)) {
        found.append(folder);
        return;
    }
    for (const QFileInfo& sub : Subfolders(folder)) {
        if (sub.fileName() != QLatin1String("build")) {
            CollectResFolders(sub.filePath(), found);
        }
    }
}

}  // namespace

bool IsResFolder(const QString& folder) {
    const QFileInfoList subs = Subfolders(folder);
    return std::any_of(subs.begin(), subs.end(), [](const QFileInfo& sub) {
        return sub.fileName().startsWith(QLatin1String("layout"));
    });
}

QStringList FindResFolders(const QString& path) {
    QStringList found;
    if (QFileInfo(path).isDir()) {
        CollectResFolders(QDir::cleanPath(path), found);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace tessaly::core
