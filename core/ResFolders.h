// Where an app's resources are: res folders, each with layout folders beside values/.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::core {

// True for a folder with at least one subfolder whose name starts with "layout" or "menu".
bool IsResFolder(const QString& folder);

// The path itself when it is a res folder; else every res folder below it, hidden folders and
// folders named "build" (a build's own copies) left out; sorted.
QStringList FindResFolders(const QString& path);

// The layout files of a res folder: every visible *.xml of its layout* and menu* subfolders (a
// build ignores hidden files), sorted by subfolder and then by name.
QStringList FindLayoutFiles(const QString& resFolder);

}  // namespace tessaly::core
