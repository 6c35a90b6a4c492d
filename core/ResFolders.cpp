#include "core/ResFolders.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly::core {
namespace {

// The folders whose files hold an app's user-interface texts, as lint reads them: layouts and
// menus, with any qualifiers (layout-land, menu-v21 …).
QStringList LayoutFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("layout*"), QStringLiteral("menu*")},
                                  QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void CollectResFolders(const QString& folder, QStringList& found) {
    if (IsResFolder(folder)) {
        found.append(folder);
        return;
    }
    for (const QString& name :
         QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name != QLatin1String("build")) {
            CollectResFolders(folder + u'/' + name, found);
        }
    }
}

}  // namespace

bool IsResFolder(const QString& folder) {
    return QFileInfo(folder).isDir() && !LayoutFolders(folder).isEmpty();
}

QStringList FindResFolders(const QString& path) {
    QStringList found;
    const QString folder = QDir::fromNativeSeparators(path);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        CollectResFolders(QDir::cleanPath(folder), found);
    }
    found.sort();
    return found;
}

QStringList FindLayoutFiles(const QString& resFolder) {
    QStringList files;
    for (const QString& folder : LayoutFolders(resFolder)) {
        const QString path = resFolder + u'/' + folder;
        for (const QString& name :
             QDir(path).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            files.append(path + u'/' + name);
        }
    }
    return files;
}

}  // namespace tessaly::core
