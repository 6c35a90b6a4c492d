// Where an app's resources are: res folders, each with layout folders beside values/.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::core {

// Android's res folders: a folder named "res", or one that holds a values* folder beside its
// layout* or menu* folders (so a "docs/layout" of examples is none).
bool IsResFolder(const QString& folder);

// The one rule for what a folder the user names stands for, on the command line, in the folder
// field and at Parse: the folder itself when it has layout* or menu* folders (a folder named is
// taken as given), or, for a module folder or any folder above res folders, every res folder
// below it with layouts or menus to convert, hidden folders and folders named "build" (a build's
// own copies) left out; sorted. None for an empty path (never the working folder), a file or a
// path that names nothing. The callers differ only in what they do with none, one or several.
QStringList FindResFolders(const QString& path);

// Every res folder at or below `root`, with layouts or not (a debug source set or a library may
// hold values alone), hidden folders and "build" left out; sorted.
QStringList FindAllResFolders(const QString& root);

// The layout files of a res folder: every visible *.xml of its layout* and menu* subfolders (a
// build ignores hidden files), sorted by subfolder and then by name.
QStringList FindLayoutFiles(const QString& resFolder);

}  // namespace tessaly::core
