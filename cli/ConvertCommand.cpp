// tessaly convert: every layout of each res folder into its values/strings.xml, as one change
// per res folder.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cli/CommandSupport.h"
#include "cli/Patch.h"
#include "core/Conversion.h"
#include "core/Messages.h"
#include "core/ResFolders.h"
#include "core/UnitReading.h"
#include "engine/AndroidRules.h"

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

// The patch of one file, its paths as seen from the current folder (cli/Patch.h). The bytes
// written are UTF-8, so the text stream gives them back as they are. A file read as UTF-16 is
// saved as UTF-8: no text patch turns the one into the other, so it is named instead.
void PrintPatch(const Change& change, QTextStream& out, QTextStream& err) {
    if (change.oldBytes.startsWith("\xFF\xFE") || change.oldBytes.startsWith("\xFE\xFF") ||
        change.oldBytes.contains('\0')) {
        Complain(err, QCoreApplication::translate(
                          "CommandLine",
                          "%1: UTF-16 のファイルは UTF-8 で保存するため、パッチに含められません。")
                          .arg(DisplayPath(change.path)));
        return;
    }
    out << QString::fromUtf8(
        FilePatch(PatchPath(change.path), change.oldBytes, change.newBytes, change.isNew));
}

// "レイアウト 3 個中 2 個、メニュー 1 個中 1 個": the files of the unit and those it changes, menus
// (in a menu or menu-* folder) apart from layouts.
QString FilesChanged(const core::Conversion& conversion) {
    enum { kLayout, kMenu, kOtherXml, kCode };
    int counts[4][2] = {};  // [kind][changed?]
    for (std::size_t k = 0; k < conversion.layouts().size(); ++k) {
        const core::LayoutInput& file = conversion.layouts()[k];
        const QString folder = QFileInfo(file.path).dir().dirName();
        const int kind = core::IsCode(file.kind)                  ? kCode
                         : file.kind != core::FileKind::Layout    ? kOtherXml
                         : folder == u"menu" || folder.startsWith(u"menu-") ? kMenu
                                                                            : kLayout;
        ++counts[kind][0];
        counts[kind][1] += conversion.LayoutChanged(k) ? 1 : 0;
    }
    QString files;
    if (counts[kMenu][0] == 0) {
        //: %1 the layouts of the res folder, %2 those changed
        files = QCoreApplication::translate("CommandLine", "レイアウト %1 個中 %2 個")
                    .arg(counts[kLayout][0])
                    .arg(counts[kLayout][1]);
    } else {
        //: %1 the layouts of the res folder, %2 those changed; %3 its menus, %4 those changed
        files = QCoreApplication::translate("CommandLine",
                                            "レイアウト %1 個中 %2 個、メニュー %3 個中 %4 個")
                    .arg(counts[kLayout][0])
                    .arg(counts[kLayout][1])
                    .arg(counts[kMenu][0])
                    .arg(counts[kMenu][1]);
    }
    if (counts[kOtherXml][0] > 0) {
        //: Preference screens and the manifest: %1 of them, %2 changed
        files += QCoreApplication::translate("CommandLine", "、設定画面とマニフェスト %1 個中 %2 個")
                     .arg(counts[kOtherXml][0])
                     .arg(counts[kOtherXml][1]);
    }
    if (counts[kCode][0] > 0) {
        //: Kotlin and Java files: %1 of them, %2 changed
        files += QCoreApplication::translate("CommandLine", "、コード %1 個中 %2 個")
                     .arg(counts[kCode][0])
                     .arg(counts[kCode][1]);
    }
    return files;
}

// The texts of code apart: "（うちコードの文字列 5 個、変換しないコードの文字列 2 個）".
QString CodeTexts(const core::Conversion& conversion) {
    std::size_t converted = 0;
    for (const core::ConversionRow& row : conversion.rows()) {
        converted += row.codeText >= 0 ? 1 : 0;
    }
    if (converted == 0 && conversion.leftInCode().empty()) {
        return {};
    }
    //: %1 texts of code converted, %2 texts of code listed and left as they are
    return QCoreApplication::translate(
               "CommandLine", "（うちコードの文字列 %1 個、変換しないコードの文字列 %2 個）")
        .arg(converted)
        .arg(conversion.leftInCode().size());
}

// The account of one unit: "res: レイアウト 2 個中 2 個を変更 …".
QString Summary(const QString& name, const core::Conversion& conversion) {
    std::map<Text, NameRule> ruleByName;
    // A name is counted under the first rule any of its rows explains it by. No one renames a row
    // on the command line: a renamed row is a placeholder written in the form that builds.
    for (const core::ConversionRow& row : conversion.rows()) {
        const NameRule rule = row.rule == NameRule::Renamed ? NameRule::Placeholder : row.rule;
        const auto [at, added] = ruleByName.emplace(row.name, rule);
        if (!added && rule < at->second) {
            at->second = rule;
        }
    }
    std::map<NameRule, int> count;  // of names, by rule
    for (const auto& [name, rule] : ruleByName) {
        ++count[rule];
    }
    //: The account of one res folder after convert. %1 the folder, %2 the files changed, %3
    //: literals converted, %4 new entries, %5 existing entries reused, %6 texts kept apart from
    //: an equal entry that another language translates; then how many names came from an id
    //: (%7), the text (%8), its meaning (%9), the place (%10), or stayed placeholders (%11).
    return QCoreApplication::translate(
               "CommandLine",
               "%1: %2を変更、文字列 %3 個を変換、新しい項目 "
               "%4 個、再利用した既存の項目 %5 個、既存の項目と同じ文字列、ただし翻訳あり: %6"
               "（名前の元: ID %7、文字列 %8、意味 %9、場所 %10、仮の名前 %11）")
        // One pass over the text, so that a path holding "%5" stays as it is.
        .arg(name, FilesChanged(conversion), QString::number(conversion.rows().size()),
             QString::number(conversion.EntriesToWrite().size()),
             QString::number(count[NameRule::Reused]),
             QString::number(conversion.TranslatedTextsKeptApart()),
             QString::number(count[NameRule::ElementId]), QString::number(count[NameRule::Text]),
             QString::number(count[NameRule::Meaning]), QString::number(count[NameRule::Place]),
             QString::number(count[NameRule::Placeholder])) +
           CodeTexts(conversion);
}

// A placeholder (prefix + UUID + suffix) in the form aapt2 builds: '_' for each '-' of the UUID,
// and "u" before it when no prefix stands there, as a name begins with a letter.
Text BuildablePlaceholder(const Text& generated, const QString& prefix, const QString& suffix) {
    const auto prefixSize = static_cast<std::size_t>(prefix.size());
    Text uuid = generated.substr(
        prefixSize, generated.size() - prefixSize - static_cast<std::size_t>(suffix.size()));
    std::replace(uuid.begin(), uuid.end(), u'-', u'_');
    return prefix.toStdU16String() + (prefix.isEmpty() ? u"u" : u"") + uuid +
           suffix.toStdU16String();
}

// The first name of the unit that would not build; empty when every one does.
QString InvalidName(const core::Conversion& conversion) {
    for (const core::ConversionRow& row : conversion.rows()) {
        if (!IsValidResourceName(row.name)) {
            return QString::fromStdU16String(row.name);
        }
    }
    return {};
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

void ComplainUnchanged(const UnitPath& path, QTextStream& err) {
    Complain(
        err,
        QCoreApplication::translate("CommandLine", "このため次のファイルは変更していません: %1")
            .arg(DisplayPath(path.resFolder.isEmpty() ? path.layoutFile : path.resFolder)));
}

// The res folder a unit converts into, as its project knows it: empty for a strings file in no
// values folder, which stands alone.
QString ResFolderOf(const UnitPath& path, const QString& strings) {
    if (!path.resFolder.isEmpty()) {
        return path.resFolder;
    }
    return core::ResFolderOfStrings(strings.isEmpty() ? QFileInfo(path.layoutFile).path() +
                                                            QStringLiteral("/../values/strings.xml")
                                                      : strings);
}

// One project's string resources for every unit of the run in it, read once.
struct UnitProject {
    std::shared_ptr<core::ProjectStrings> strings;
    bool refused = false;  // a values file of the project could not be read
};

// Each unit's project: the one of the folder named (see core::FindProjectRoot), read once for
// all the units in it, with their res folders. A refused values file is named once.
std::vector<std::shared_ptr<UnitProject>> ReadProjects(const std::vector<UnitPath>& units,
                                                       const QString& strings, QTextStream& err,
                                                       std::set<QString>& named) {
    std::set<QString> said;
    std::map<QString, QStringList> resFoldersOfRoot;
    std::vector<QString> roots;
    std::map<QString, QString> rootOfNamed;  // every res folder a folder names is of its project
    for (const UnitPath& path : units) {
        const QString res = ResFolderOf(path, strings);
        if (!res.isEmpty() && !path.resFolder.isEmpty() && !rootOfNamed.contains(path.named)) {
            rootOfNamed[path.named] = core::FindProjectRoot(path.named);
        }
        roots.push_back(res.isEmpty()                ? QString()
                        : path.resFolder.isEmpty() ? core::FindProjectRoot(QDir::cleanPath(res))
                                                   : rootOfNamed.at(path.named));
        if (!res.isEmpty()) {
            resFoldersOfRoot[roots.back()].append(res);
        }
    }
    std::map<QString, std::shared_ptr<UnitProject>> projects;
    for (const auto& [root, resFolders] : resFoldersOfRoot) {
        auto project = std::make_shared<UnitProject>();
        core::UnitFailures failures;
        project->strings = core::ReadProjectOf(root, resFolders, failures);
        project->refused = !project->strings;
        ComplainOfFailures(failures, err, &named);
        if (project->strings) {
            WarnOfUnreadDeclarations(project->strings->build.warnings, err, said);
        }
        projects.emplace(root, project);
    }
    std::vector<std::shared_ptr<UnitProject>> ofUnit;
    for (const QString& root : roots) {
        ofUnit.push_back(root.isEmpty() ? std::make_shared<UnitProject>() : projects.at(root));
    }
    return ofUnit;
}

// Converts one unit; false when it stopped.
// The unit's own refused files are named too (each file once in a run), so that one run shows
// all there is to mend.
bool ConvertUnit(const UnitPath& path, UnitProject& project, const ConvertOptions& options,
                 std::set<QString>& named, QTextStream& out, QTextStream& err) {
    core::UnitInputs unit;
    const bool read = ReadUnit(path, options.strings, true, unit, err, project.strings, &named);
    if (project.refused || !read) {
        ComplainUnchanged(path, err);
        return false;
    }
    core::Conversion conversion(std::move(unit.layouts), std::move(unit.strings),
                                options.conversion);
    const QString unitName =
        DisplayPath(path.resFolder.isEmpty() ? path.layoutFile : path.resFolder);
    if (options.placeholders) {
        for (std::size_t r = 0; r < conversion.rows().size(); ++r) {
            conversion.SetName(
                r, BuildablePlaceholder(conversion.rows()[r].generatedName,
                                        options.conversion.prefix, options.conversion.suffix));
        }
    } else {
        conversion.ProposeNames();
    }
    // Nothing is written under a name the build refuses.
    if (const QString invalid = InvalidName(conversion); !invalid.isEmpty()) {
        Complain(err, QCoreApplication::translate(
                          "CommandLine",
                          "%1: リソース名として使えない名前 \"%2\" になるため、変更していません。")
                          .arg(unitName, invalid));
        return false;
    }
    for (const core::LeftLiteral& left : conversion.leftWithOwnEntities()) {
        const core::LayoutInput& layout = conversion.layouts()[left.layout];
        err << DisplayPath(layout.path) << ':' << left.literal.line << ':' << left.literal.column
            << ": warning: " << core::OwnEntityWarning(layout.text, left.literal) << '\n';
    }
    for (const core::LeftCodeText& left : conversion.leftInCode()) {
        err << DisplayPath(conversion.layouts()[left.layout].path) << ':' << left.text.line << ':'
            << left.text.column << ": warning: " << core::LeftCodeTextWarning(left)
            << " [HardcodedCodeText]\n";
    }
    // The next res folders give these names to no other text, written or (in a dry run) not.
    if (project.strings) {
        conversion.NoteEntriesGiven(*project.strings);
    }
    const QString summary = Summary(unitName, conversion);
    if (options.dryRun) {
        for (const Change& change : ChangesOf(conversion, options.lineEnding)) {
            PrintPatch(change, out, err);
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
            "名前の付け方: auto（値から名前を付ける。既定）または uuid（仮の名前のまま。"
            "UUID の '-' は '_' にし、--prefix がなければ前に u を付けます: "
            "u3f2504e0_4f89_41d3_9a0c_0305e82c3301）"),
        QStringLiteral("auto|uuid"), QStringLiteral("auto"));
    const QCommandLineOption lineEnding(
        QStringLiteral("line-ending"),
        QCoreApplication::translate("CommandLine",
                                    "書き込むファイルの改行コード（既定: ファイルごとに元のまま）"),
        QStringLiteral("crlf|lf|cr"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QCoreApplication::translate(
            "CommandLine",
            "ファイルを変更せず、変更内容を unified diff 形式で表示します（実行したフォル"
            "ダーで git apply または patch -p1 で当てられます）"));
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
    // Every placeholder has the prefix's and the suffix's characters around hexadecimal digits
    // and '_': when one does not build, none does, and nothing is read.
    const Text sample = BuildablePlaceholder(
        (options.conversion.prefix + QStringLiteral("00000000-0000-4000-8000-000000000000") +
         options.conversion.suffix)
            .toStdU16String(),
        options.conversion.prefix, options.conversion.suffix);
    if (options.placeholders && !IsValidResourceName(sample)) {
        Complain(err, QCoreApplication::translate(
                          "CommandLine",
                          "--prefix と --suffix では、リソース名として使えない仮の名前 \"%1\" "
                          "になります。")
                          .arg(QString::fromStdU16String(sample)));
        return kExitFailure;
    }
    // Every name is the prefix, words of letters, digits and '_', and the suffix: when a name of
    // one such word does not build, none does.
    const QString anyName = options.conversion.prefix + QStringLiteral("name") +
                            options.conversion.suffix;
    if (!IsValidResourceName(anyName.toStdU16String())) {
        Complain(err, QCoreApplication::translate(
                          "CommandLine",
                          "--prefix と --suffix では、リソース名として使えない名前 \"%1\" "
                          "になります。")
                          .arg(anyName));
        return kExitFailure;
    }

    bool failed = false;
    const std::vector<UnitPath> units = UnitsOf(parser.positionalArguments(), err, failed);
    std::set<QString> named;  // the refused files named so far
    const std::vector<std::shared_ptr<UnitProject>> projects =
        ReadProjects(units, options.strings, err, named);
    for (std::size_t u = 0; u < units.size(); ++u) {
        failed = !ConvertUnit(units[u], *projects[u], options, named, out, err) || failed;
    }
    return failed ? kExitFailure : 0;
}

}  // namespace tessaly::cli
