/*
 * Takes a verb from its raw arguments to loaded files: ParseVerbLine checks the line and leaves
 * the paths in the parser, UnitsOf turns those paths into units, and ReadUnit loads one unit and
 * reports what it could not read. Problems are written to `err` as they are met and signalled by a
 * return value or the caller's `failed` flag, so a run can go on past a bad path. The sets that
 * keep a message from being repeated belong to the caller.
 */
#include "cli/CommandSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "cli/Verbs.h"
#include "core/Messages.h"
#include "core/ResFolders.h"

namespace tessaly::cli {

// ParseVerbLine looks this option up by the name "help", so a verb adds it before parsing.
void AddHelpOption(QCommandLineParser& parser) {
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QCoreApplication::translate("CommandLine", "このヘルプを表示します。")));
}

// The verb's help: Qt's, whose usage line names the program only, with the verb after it.
QString VerbHelp(const QCommandLineParser& parser, const QString& program, const QString& verb) {
    QString help = parser.helpText();
    const qsizetype at = help.indexOf(program);
    // The usage line comes first in the text, so the first match is the one in it: "tessaly
    // [options]" becomes "tessaly check [options]".
    return at < 0 ? help : help.insert(at + program.size(), u' ' + verb);
}

int ParseVerbLine(QCommandLineParser& parser, const QStringList& arguments, QTextStream& out,
                  QTextStream& err) {
    const Verb* verb = VerbOf(arguments);
    Q_ASSERT(verb);
    parser.setApplicationDescription(Description(*verb));
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QCoreApplication::translate(
            "CommandLine", "レイアウト XML ファイル、res フォルダー、またはそれを含むフォルダー"),
        QStringLiteral("PATH..."));
    // The verb is no argument of its own: the positional arguments are the paths alone.
    QStringList line = arguments;
    // parse() skips index 0 as the program name, so {"tessaly", "check", "res"} has to become
    // {"tessaly", "res"}.
    line.removeAt(1);
    if (!parser.parse(line)) {
        Complain(err, parser.errorText());
        return kExitFailure;
    }
    // Tested before the paths are, so that --help without a PATH still succeeds.
    if (parser.isSet(QStringLiteral("help"))) {
        out << VerbHelp(parser, arguments.constFirst(), verb->name.toString());
        return 0;
    }
    if (parser.positionalArguments().isEmpty()) {
        Complain(err, QCoreApplication::translate("CommandLine", "PATH を指定してください。"));
        return kExitFailure;
    }
    return -1;
}

std::vector<UnitPath> UnitsOf(const QStringList& paths, QTextStream& err, bool& failed) {
    std::vector<UnitPath> units;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isFile()) {
            // The empty resFolder is what later tells ReadUnit that this is a single file.
            units.push_back({QString(), path, path});
            continue;
        }
        const QStringList folders = core::FindResFolders(path);
        if (folders.isEmpty()) {
            Complain(err,
                     (info.exists()
                          ? QCoreApplication::translate("CommandLine",
                                                        "%1: layout フォルダーのある res フォル"
                                                        "ダーが見つかりません。")
                          : QCoreApplication::translate("CommandLine", "%1: 見つかりません。"))
                         .arg(path));
            // Only ever set, never cleared, so a later good path does not hide this one.
            failed = true;
        }
        for (const QString& folder : folders) {
            units.push_back({folder, QString(), path});
        }
    }
    return units;
}

QString DisplayPath(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // From /a/b, /a/b/res/x.xml shows as res/x.xml, but /a/c/x.xml would be ../c/x.xml and is
    // shown absolute.
    const QString relative = QDir::current().relativeFilePath(absolute);
    // In the system's own separators: backslashes on Windows, as the user types them there.
    return QDir::toNativeSeparators(relative.startsWith(QLatin1String("../")) ? absolute
                                                                              : relative);
}

void WarnOfUnreadDeclarations(const std::vector<gradle::Warning>& warnings, QTextStream& err,
                              std::set<QString>& said) {
    for (const gradle::Warning& warning : warnings) {
        const QString place = DisplayPath(warning.file) + u':' + QString::number(warning.line) +
                              u':' + QString::number(warning.column);
        // The place alone is the key: a second warning at the same file, line and column is
        // dropped even if its text differs.
        if (said.insert(place).second) {
            err << place << ": warning: " << core::UnreadDeclarationWarning(warning.written)
                << (warning.written.isEmpty() ? " [LintConfig]\n" : " [GradleDeclaration]\n");
        }
    }
}

void Complain(QTextStream& err, const QString& message) {
    err << "tessaly: " << message << '\n';
}

bool ReadUnit(const UnitPath& path, const QString& strings, bool forConversion,
              core::UnitInputs& unit, QTextStream& err,
              std::shared_ptr<const core::ProjectStrings> project, std::set<QString>* named,
              const gradle::Project* build) {
    core::UnitFailures failures;
    // Just one branch runs, so `project` is moved once. `strings` matters only to a layout file,
    // `build` only to a res folder.
    path.resFolder.isEmpty()
        ? core::ReadLayoutFileUnit(path.layoutFile, strings, forConversion, unit, failures,
                                   std::move(project))
        : core::ReadResFolderUnit(path.resFolder, forConversion, unit, failures, QString(),
                                  std::move(project), build);
    ComplainOfFailures(failures, err, named);
    // False even when every failure was already in `named` and nothing was printed.
    return failures.empty();
}

void ComplainOfFailures(const core::UnitFailures& failures, QTextStream& err,
                        std::set<QString>* named) {
    for (const core::UnitFailure& failure : failures) {
        // The key is the cleaned absolute path, so res/a.xml and ./res/a.xml count as one file.
        if (named == nullptr ||
            named->insert(QDir::cleanPath(QFileInfo(failure.path).absoluteFilePath())).second) {
            Complain(err, DisplayPath(failure.path) + QStringLiteral(": ") + failure.reason);
        }
    }
}

}  // namespace tessaly::cli
