#include "cli/CommandSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "cli/Verbs.h"
#include "core/ResFolders.h"

namespace tessaly::cli {

void AddHelpOption(QCommandLineParser& parser) {
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QCoreApplication::translate("CommandLine", "このヘルプを表示します。")));
}

int ParseVerbLine(QCommandLineParser& parser, const QStringList& arguments, QTextStream& out,
                  QTextStream& err) {
    const Verb* verb = VerbOf(arguments);
    Q_ASSERT(verb);
    parser.setApplicationDescription(Description(*verb));
    const QString name = verb->name.toString();
    parser.addPositionalArgument(name, QString(), name);
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QCoreApplication::translate(
            "CommandLine", "レイアウト XML ファイル、res フォルダー、またはそれを含むフォルダー"),
        QStringLiteral("PATH..."));
    if (!parser.parse(arguments)) {
        Complain(err, parser.errorText());
        return kExitFailure;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    if (parser.positionalArguments().size() < 2) {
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
            units.push_back({QString(), path});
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
            failed = true;
        }
        for (const QString& folder : folders) {
            units.push_back({folder, QString()});
        }
    }
    return units;
}

QString DisplayPath(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString relative = QDir::current().relativeFilePath(absolute);
    // In the system's own separators: backslashes on Windows, as the user types them there.
    return QDir::toNativeSeparators(relative.startsWith(QLatin1String("../")) ? absolute
                                                                               : relative);
}

void Complain(QTextStream& err, const QString& message) {
    err << "tessaly: " << message << '\n';
}

bool ReadUnit(const UnitPath& path, const QString& strings, bool forConversion,
              core::UnitInputs& unit, QTextStream& err) {
    core::UnitFailures failures;
    path.resFolder.isEmpty()
        ? core::ReadLayoutFileUnit(path.layoutFile, strings, forConversion, unit, failures)
        : core::ReadResFolderUnit(path.resFolder, forConversion, unit, failures);
    for (const core::UnitFailure& failure : failures) {
        Complain(err, DisplayPath(failure.path) + QStringLiteral(": ") + failure.reason);
    }
    return failures.empty();
}

}  // namespace tessaly::cli
