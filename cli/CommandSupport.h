// What the verbs share: their command line, the units named by their paths, and paths as a
// terminal shows them; and each verb's run function, in a file of its own.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <set>
#include <vector>

#include "core/UnitReading.h"
#include "gradle/GradleProject.h"

namespace tessaly::cli {

inline constexpr int kExitFailure = 2;

int RunConvertCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int RunCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// One unit to read: a res folder, or a single layout file.
struct UnitPath {
    QString resFolder;
    QString layoutFile;
    QString named;  // the PATH it came from
};

// -h and --help. Not Qt's own, whose description Debian's translation of Qt leaves in English.
void AddHelpOption(QCommandLineParser& parser);

// Parses the command line `arguments` of the verb at index 1, whose own options are already
// added; its description comes from the table of verbs. Help and errors are answered here.
// Returns -1 to go on, else the exit status.
int ParseVerbLine(QCommandLineParser& parser, const QStringList& arguments, QTextStream& out,
                  QTextStream& err);

// Reads the unit (core/UnitReading.h); `strings` is the strings file given for a layout file.
// Each refused file is named on standard error; true when there is none.
// `project` holds the string resources of the unit's project, if any (else `build` places the
// res folder's other files); a file named already (in `named`, when given) is not named again.
bool ReadUnit(const UnitPath& path, const QString& strings, bool forConversion,
              core::UnitInputs& unit, QTextStream& err,
              std::shared_ptr<const core::ProjectStrings> project = nullptr,
              std::set<QString>* named = nullptr, const gradle::Project* build = nullptr);

// Names each refused file on standard error, once: those in `named` (when given) are passed
// over, and the others added to it.
void ComplainOfFailures(const core::UnitFailures& failures, QTextStream& err,
                        std::set<QString>* named = nullptr);

// The units the verb's PATH arguments name; a path that names none is reported and sets
// `failed`.
std::vector<UnitPath> UnitsOf(const QStringList& paths, QTextStream& err, bool& failed);

// Names each declaration of the Gradle files that was not read (and each lint.xml that is not
// well-formed) on standard error as a warning line, once a run: those in `said` are passed over.
void WarnOfUnreadDeclarations(const std::vector<gradle::Warning>& warnings, QTextStream& err,
                              std::set<QString>& said);

// A path as the user would type it from the current folder.
QString DisplayPath(const QString& path);

// "tessaly: " and a message, on standard error.
void Complain(QTextStream& err, const QString& message);

}  // namespace tessaly::cli
