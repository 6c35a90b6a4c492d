// Where a project's res folders are: the folders whose layouts and strings file belong together.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::core {

// A res folder is a folder with at least one "layout*" subfolder.
bool IsResFolder(const QString& folder);

// `path` itself when it is a res folder; else every res folder below it, skipping hidden
// folders and folders named "build" (a build's copies are not the project's), sorted.
QStringList FindResFolders(const QString& path);

}  // namespace tessaly::core
