// tessaly convert: every layout of each res folder into its values/strings.xml, as one change
// per res folder.
#include <QCoreApplication>
#include <QDir>

#include <dtl/dtl.hpp>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandSupport.h"
#include "core/Conversion.h"
#include "core/Messages.h"
#include "core/UnitReading.h"

namespace tessaly::cli {
namespace {

struct ConvertOptions {
    QString strings;
    core::ConversionOptions conversion;
    bool placeholders = false;
    core::LineEndingChoice lineEnding = core::LineEndingChoice::OwnEach;
    bool dryRun = false;
};

// One file the unit changes.
struct Change {
    QString path;
    QByteArray oldBytes;  // empty for a new file
    QByteArray newBytes;
    bool isNew = false;
};

std::vector<std::string> Lines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    std::istringstream stream(bytes.toStdString());
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A unified diff of one file, made with the dtl library (Debian's libdtl-dev).
void PrintDiff(const Change& change, QTextStream& out) {
    const std::vector<std::string> before = Lines(change.oldBytes);
    const std::vector<std::string> after = Lines(change.newBytes);
    dtl::Diff<std::string, std::vector<std::string>> diff(before, after);
    diff.onHuge();
    diff.compose();
    diff.composeUnifiedHunks();
    std::ostringstream hunks;
    diff.printUnifiedFormat(hunks);
    // Forward slashes on every system, as patch and git apply read them.
    const QString path = QDir::fromNativeSeparators(DisplayPath(change.path));
    out << (change.isNew ? QStringLiteral("--- /dev/null") : QStringLiteral("--- a/") + path)
        << "\n+++ b/" << path << '\n'
        << QString::fromStdString(hunks.str());
}

// The account of one unit: "res: 2 個のレイアウトを変更 …".
QString Summary(const QString& name, const core::Conversion& conversion, int layoutsChanged) {
    std::map<Text, NameRule> ruleByName;
    // A name is counted under the first rule any of its rows explains it by.
    for (const core::ConversionRow& row : conversion.rows()) {
        const auto [at, added] = ruleByName.emplace(row.name, row.rule);
        if (!added && row.rule < at->second) {
            at->second = row.rule;
        }
    }
    std::map<NameRule, int> count;
    for (const auto& [name, rule] : ruleByName) {
        ++count[rule];
    }
    //: The account of one res folder after convert. %1 the folder, %2 layouts read, %3 layouts
    //: changed, %4 literals converted, %5 new entries, %6 existing entries reused, %7 texts kept
    //: apart from an equal entry that another language translates; then how many names came from
    //: an id (%8), the text (%9), the place (%10), or stayed placeholders (%11).
    return QCoreApplication::translate(
               "CommandLine",
               "%1: レイアウト %2 個中 %3 個を変更、文字列 %4 個を変換、新しい項目 "
               "%5 個、再利用した既存の項目 %6 個、既存の項目と同じ文字列、ただし翻訳あり: %7"
               "（名前の元: ID %8、文字列 %9、場所 %10、仮の名前 %11）")
        .arg(name)
        .arg(conversion.layouts().size())
        .arg(layoutsChanged)
        .arg(conversion.rows().size())
        .arg(conversion.EntriesToWrite().size())
        .arg(count[NameRule::Reused])
        .arg(conversion.TranslatedTextsKeptApart())
        .arg(count[NameRule::ElementId])
        .arg(count[NameRule::Text])
        .arg(count[NameRule::Place])
        .arg(count[NameRule::Placeholder]);
}

// The files a conversion changes, strings.xml first, with what they held.
std::vector<Change> ChangesOf(const core::Conversion& conversion, core::LineEndingChoice ending) {
    std::vector<Change> changes;
    for (core::Conversion::FileToSave& file : conversion.FilesToSave(ending)) {
        changes.push_back({file.path, file.read.bytes, std::move(file.bytes), file.isNew});
    }
    return changes;
}

// Saves the unit's changes; a file changed on disk since it was read is refused.
bool Save(core::Conversion& conversion, core::LineEndingChoice ending, QTextStream& err) {
    core::SaveRequest request;
    request.lineEnding = ending;
    request.displayPath = DisplayPath;
    const core::SaveOutcome outcome = conversion.Save(request);
    if (!outcome.ok()) {
        Complain(err, outcome.failure);
    }
    return outcome.ok();
}

// Converts one unit; false when it stopped.
bool ConvertUnit(const UnitPath& path, const ConvertOptions& options, QTextStream& out,
                 QTextStream& err) {
    core::UnitInputs unit;
    if (!ReadUnit(path, options.strings, true, unit, err)) {
        Complain(
            err,
            QCoreApplication::translate("CommandLine", "このため次のファイルは変更していません: %1")
                .arg(DisplayPath(path.resFolder.isEmpty() ? path.layoutFile : path.resFolder)));
        return false;
    }
    core::Conversion conversion(std::move(unit.layouts), std::move(unit.strings),
                                options.conversion);
    if (!options.placeholders) {
        conversion.ProposeNames();
    }
    int layoutsChanged = 0;
    for (std::size_t k = 0; k < conversion.layouts().size(); ++k) {
        layoutsChanged += conversion.LayoutChanged(k) ? 1 : 0;
    }
    const QString summary =
        Summary(DisplayPath(path.resFolder.isEmpty() ? path.layoutFile : path.resFolder),
                conversion, layoutsChanged);
    if (options.dryRun) {
        for (const Change& change : ChangesOf(conversion, options.lineEnding)) {
            PrintDiff(change, out);
        }
        err << summary << '\n';
        return true;
    }
    if (!Save(conversion, options.lineEnding, err)) {
        return false;
    }
    out << summary << '\n';
    return true;
}

}  // namespace

int RunConvertCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    AddHelpOption(parser);
    const QCommandLineOption strings(
        QStringLiteral("strings"),
        QCoreApplication::translate(
            "CommandLine",
            "レイアウト XML ファイルを指定したときの String XML ファイル（既定: "
            "../values/strings.xml）"),
        QStringLiteral("FILE"));
    const QCommandLineOption prefix(
        QStringLiteral("prefix"),
        QCoreApplication::translate("CommandLine", "名前の前に付ける文字列"),
        QStringLiteral("TEXT"));
    const QCommandLineOption suffix(
        QStringLiteral("suffix"),
        QCoreApplication::translate("CommandLine", "名前の後ろに付ける文字列"),
        QStringLiteral("TEXT"));
    const QCommandLineOption names(
        QStringLiteral("names"),
        QCoreApplication::translate(
            "CommandLine",
            "名前の付け方: auto（値から名前を付ける。既定）または uuid（仮の名前のまま）"),
        QStringLiteral("auto|uuid"), QStringLiteral("auto"));
    const QCommandLineOption lineEnding(
        QStringLiteral("line-ending"),
        QCoreApplication::translate("CommandLine",
                                    "書き込むファイルの改行コード（既定: ファイルごとに元のまま）"),
        QStringLiteral("crlf|lf|cr"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QCoreApplication::translate(
            "CommandLine", "ファイルを変更せず、変更内容を unified diff 形式で表示します"));
    parser.addOptions({strings, prefix, suffix, names, lineEnding, dryRun});
    const int parsed = ParseVerbLine(parser, arguments, out, err);
    if (parsed >= 0) {
        return parsed;
    }
    ConvertOptions options;
    options.strings = parser.value(strings);
    options.conversion.prefix = parser.value(prefix);
    options.conversion.suffix = parser.value(suffix);
    options.dryRun = parser.isSet(dryRun);
    const QString nameChoice = parser.value(names);
    const QString endingChoice = parser.value(lineEnding).toLower();
    const std::map<QString, core::LineEndingChoice> endings = {
        {QString(), core::LineEndingChoice::OwnEach},
        {QStringLiteral("crlf"), core::LineEndingChoice::CrLf},
        {QStringLiteral("lf"), core::LineEndingChoice::Lf},
        {QStringLiteral("cr"), core::LineEndingChoice::Cr}};
    if ((nameChoice != QLatin1String("auto") && nameChoice != QLatin1String("uuid")) ||
        !endings.contains(endingChoice)) {
        Complain(err, QCoreApplication::translate(
                          "CommandLine",
                          "--names には auto か uuid、--line-ending には crlf、lf、cr "
                          "のどれかを指定してください。"));
        return kExitFailure;
    }
    options.placeholders = nameChoice == QLatin1String("uuid");
    options.lineEnding = endings.at(endingChoice);

    bool failed = false;
    for (const UnitPath& path : UnitsOf(parser.positionalArguments().mid(1), err, failed)) {
        failed = !ConvertUnit(path, options, out, err) || failed;
    }
    return failed ? kExitFailure : 0;
}

}  // namespace tessaly::cli
