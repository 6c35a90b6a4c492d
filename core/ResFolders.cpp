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

bool HasValuesFolder(const QString& folder) {
    return !QDir(folder).entryList({QStringLiteral("values*")}, QDir::Dirs | QDir::NoDotAndDotDot)
                .isEmpty();
}

// Every res folder at or below `folder`, hidden folders (QDir lists none without QDir::Hidden)
// and build output left out; none is looked for inside a res folder, whose subfolders are its
// resource types.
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
    const QFileInfo info(folder);
    return info.isDir() && (info.fileName() == QLatin1String("res") ||
                            (HasValuesFolder(folder) && !LayoutFolders(folder).isEmpty()));
}

QStringList FindResFolders(const QString& path) {
    QStringList found;
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (path.isEmpty() || !QFileInfo(folder).isDir()) {
        return found;
    }
    // The folder named is taken at its word when it holds layouts, whatever it is called.
    if (!LayoutFolders(folder).isEmpty()) {
        return {folder};
    }
    CollectResFolders(folder, found);
    found.removeIf([](const QString& res) { return LayoutFolders(res).isEmpty(); });
    found.sort();
    return found;
}

QStringList FindAllResFolders(const QString& root) {
    QStringList found;
    if (!root.isEmpty() && QFileInfo(root).isDir()) {
        CollectResFolders(QDir::cleanPath(QDir::fromNativeSeparators(root)), found);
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
