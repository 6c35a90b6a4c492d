// Reading one unit of conversion from the disk: the layouts and the strings file they share,
// every file read completely and checked before anything of the unit is converted.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/Conversion.h"
#include "core/ProjectStrings.h"

namespace tessaly::core {

struct UnitInputs {
    QString resFolder;  // empty for a single layout file
    std::vector<LayoutInput> layouts;
    StringsInput strings;
};

// Empty when the text is well-formed XML, else why not (with its line and column).
QString WellFormedProblem(const QString& text);
// The same for text that may be a fragment of a layout (elements copied from one, several at
// the top, prefixes declared elsewhere), unless it starts with an XML declaration.
QString FragmentWellFormedProblem(const QString& text);

// A file that stops a unit, and why.
struct UnitFailure {
    QString path;
    QString reason;
};
using UnitFailures = std::vector<UnitFailure>;

// Reads every layout of the res folder and its values/strings.xml, or `stringsPath` when given
// (which may not exist yet); the conversion knows the rest of the project's strings from
// `project` (see ReadProjectOf), where the res folder is one of its res folders.
// Every file is read; each refused one is added to `failures` with its reason, and the unit is
// usable (true) only when there is none. The layouts read are in `unit` either way. Refused: one
// that cannot be read or decoded (as the window refuses it), a file that is not well-formed XML,
// a strings file without "</resources>". Without `forConversion` (listing literals only) no
// strings file is read, and a layout is kept as decoded (its lines not joined, no identity or
// form).
// Beside the layouts and menus, the unit holds the res folder's preference screens and its
// source set's manifest and code (core/UnitSources.h), placed by `project`'s Gradle picture, else
// by `build`, else by the project read from the res folder.
bool ReadResFolderUnit(const QString& resFolder, bool forConversion, UnitInputs& unit,
                       UnitFailures& failures, const QString& stringsPath = QString(),
                       std::shared_ptr<const ProjectStrings> project = nullptr,
                       const gradle::Project* build = nullptr);

// One layout file with its strings file (stringsPath empty: ../values/strings.xml from the
// layout's folder); the res folder in `project` is the one around the strings file.
bool ReadLayoutFileUnit(const QString& layoutPath, const QString& stringsPath, bool forConversion,
                        UnitInputs& unit, UnitFailures& failures,
                        std::shared_ptr<const ProjectStrings> project = nullptr);

// The res folder around a strings file: the folder above its values* folder; empty when the
// file is in no values* folder (then it stands alone).
QString ResFolderOfStrings(const QString& stringsPath);

// The string resources of the project of the folder `named` (FindProjectRoot), with the res
// folders the user named (taken as res folders whatever the project's rule says); null when a
// values file was refused (each added to `failures`, with its line and column where it is not
// well-formed).
std::shared_ptr<ProjectStrings> ReadProjectOf(const QString& named, const QStringList& resFolders,
                                              UnitFailures& failures);

}  // namespace tessaly::core
