// Where an app's resources are: res folders, each with layout folders beside values/.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::core {

// True for a folder with at least one subfolder whose name starts with "layout" or "menu".
bool IsResFolder(const QString& folder);

// The one rule for what a folder the user names stands for, on the command line, in the folder
// field and at Parse: the res folder itself, or, for a module folder or any folder above res
// folders, every res folder below it, hidden folders and folders named "build" (a build's own
// copies) left out; sorted. None for an empty path (never the working folder), a file or a path
// that names nothing. The callers differ only in what they do with none, one or several.
QStringList FindResFolders(const QString& path);

// The layout files of a res folder: every visible *.xml of its layout* and menu* subfolders (a
// build ignores hidden files), sorted by subfolder and then by name.
QStringList FindLayoutFiles(const QString& resFolder);

}  // namespace tessaly::core
