// Where an app's resources are: res folders, each with layout folders beside values/, as the
// project's Gradle files declare them (gradle/GradleProject.h) or, in a folder no settings file
// declares, as they are found below it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "gradle/GradleProject.h"

namespace tessaly::core {

// A res folder of the project, with the module and source set whose resources it holds.
struct ProjectResFolder {
    QString path;    // absolute and clean
    int module = -1;  // index into ProjectFolders::build.modules
    QString sourceSet;
};

// The project's res folders: every existing res folder of every source set of every module the
// settings file includes; without a settings file, every res folder below the root, each
// "M/src/<set>/res" of the module M and set <set>, any other its own module's "main".
struct ProjectFolders {
    gradle::Project build;
    std::vector<ProjectResFolder> resFolders;
};

// The project a folder or file belongs to (see gradle::ReadProject) with its res folders.
ProjectFolders ReadProjectFolders(const QString& named);
// The res folders of a project read already.
ProjectFolders FoldersOf(gradle::Project build);

// The project's folder: the settings file's, or the folder itself when none declares it.
QString FindProjectRoot(const QString& named);

// Android's res folders: a folder named "res", or one that holds a values* folder beside its
// layout* or menu* folders (so a "docs/layout" of examples is none).
bool IsResFolder(const QString& folder);

// The one rule for what a folder the user names stands for, on the command line, in the folder
// field and at Parse: the folder itself when it has layout* or menu* folders (a folder named is
// taken as given); else the res folders of its project (ReadProjectFolders) at or below it with
// files to convert (HasFilesToConvert), and for the project's own folder all of them, a module
// outside it included (a source set with code and no res folder counts with the res folder it
// would have); else every res folder below it with files to convert, hidden folders and folders
// named "build" (a build's own copies) left out. Sorted.
// None for an empty path (never the working folder), a file or a path that names nothing. The
// callers differ only in what they do with none, one or several.
QStringList FindResFolders(const QString& path);

// Whether a res folder's unit has anything to convert: layouts or menus, preference screens, or
// its source set's manifest or code (see UnitSources.h).
bool HasFilesToConvert(const QString& resFolder, const gradle::Project& build);

// Every res folder at or below `root`, with layouts or not (a debug source set or a library may
// hold values alone), hidden folders and "build" left out; sorted.
QStringList FindAllResFolders(const QString& root);

// The layout files of a res folder: every visible *.xml of its layout* and menu* subfolders (a
// build ignores hidden files), sorted by subfolder and then by name.
QStringList FindLayoutFiles(const QString& resFolder);

}  // namespace tessaly::core
