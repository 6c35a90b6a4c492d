// tessaly check: every literal that convert would move, as lines in the format compilers and CI
// annotators read (text), as a JSON array, or as a SARIF 2.1.0 log for code scanning.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cli/CommandSupport.h"
#include "core/Messages.h"
#include "core/ResFolders.h"
#include "core/UnitReading.h"
#include "gradle/LintSettings.h"
#include "code/CodeScan.h"
#include "core/Conversion.h"
#include "engine/Engine.h"

namespace tessaly::cli {
namespace {

const QString kRule = QStringLiteral("HardcodedText");
// The texts of Kotlin and Java code, converted or listed with the reason they are not.
const QString kCodeRule = QStringLiteral("HardcodedCodeText");

// One literal found: where it stands and what it says.
struct Finding {
    QString path;  // as DisplayPath shows it
    std::size_t line = 1;
    std::size_t column = 1;  // in characters, a surrogate pair being one
    std::size_t endLine = 1;
    std::size_t endColumn = 1;  // the character after the value
    QString attribute;
    QString text;     // as the layout writes it
    QString value;    // as XML reads it and lint shows it
    QString message;  // what the line says of it, on one line
    QString rule = kRule;
};

// Moves (line, column) on over `text`, counting lines at LF and columns in characters.
void MoveOver(const QString& text, std::size_t& line, std::size_t& column) {
    for (const QChar c : text) {
        if (c == u'\n') {
            ++line;
            column = 1;
        } else if (!c.isLowSurrogate()) {
            ++column;
        }
    }
}

// The call or property a text of code stands in, as the code writes it.
QString CallOf(code::CodeTextKind kind) {
    switch (kind) {
        case code::CodeTextKind::ComposeText: return QStringLiteral("Text");
        case code::CodeTextKind::ComposeContentDescription:
        case code::CodeTextKind::ContentDescriptionProperty:
            return QStringLiteral("contentDescription");
        case code::CodeTextKind::SetText: return QStringLiteral("setText");
        case code::CodeTextKind::TextProperty: return QStringLiteral("text");
        case code::CodeTextKind::SetHint: return QStringLiteral("setHint");
        case code::CodeTextKind::HintProperty: return QStringLiteral("hint");
        case code::CodeTextKind::SetTitle: return QStringLiteral("setTitle");
        case code::CodeTextKind::TitleProperty: return QStringLiteral("title");
        case code::CodeTextKind::SetMessage: return QStringLiteral("setMessage");
        case code::CodeTextKind::SetPositiveButton: return QStringLiteral("setPositiveButton");
        case code::CodeTextKind::SetNegativeButton: return QStringLiteral("setNegativeButton");
        case code::CodeTextKind::SetNeutralButton: return QStringLiteral("setNeutralButton");
        case code::CodeTextKind::ToastMakeText: return QStringLiteral("Toast.makeText");
        case code::CodeTextKind::SnackbarMake: return QStringLiteral("Snackbar.make");
        case code::CodeTextKind::SetContentDescription:
            return QStringLiteral("setContentDescription");
    }
    return {};
}

// The findings of one code file, in the order of its text: each text it shows, with why convert
// leaves it where it does; a file the parser cannot read, at its first error.
void FindInCode(const core::LayoutInput& file, gradle::LintSettings* lint,
                std::vector<Finding>& findings) {
    const QByteArray utf8 = file.text.toUtf8();
    const code::CodeScan scan = code::ScanCode(std::string_view(utf8.constData(), utf8.size()),
                                               file.kind == core::FileKind::Java
                                                   ? code::SourceLanguage::Java
                                                   : code::SourceLanguage::Kotlin);
    const QString path = DisplayPath(file.path);
    const QString absolute = QDir::cleanPath(QFileInfo(file.path).absoluteFilePath());
    if (scan.hasError) {
        code::CodeText where;
        where.line = scan.errorLine;
        where.column = scan.errorColumn;
        const auto line = static_cast<std::size_t>(where.line);
        const auto column = static_cast<std::size_t>(where.column);
        findings.push_back({path, line, column, line, column, {}, {}, {},
                            core::LeftCodeTextWarning(
                                {0, where, core::LeftCodeText::Reason::Unreadable}),
                            kCodeRule});
        return;
    }
    for (const code::CodeText& text : scan.texts) {
        const QString shown = QString::fromStdU16String(text.text);
        if (lint && !lint->Reports(kCodeRule, absolute, shown)) {
            continue;
        }
        const QString literal =
            QString::fromUtf8(utf8.mid(static_cast<qsizetype>(text.begin),
                                       static_cast<qsizetype>(text.end - text.begin)));
        const qsizetype quotes = literal.startsWith(QLatin1String("\"\"\"")) ? 3 : 1;
        Finding finding{path, static_cast<std::size_t>(text.line),
                        static_cast<std::size_t>(text.column), static_cast<std::size_t>(text.line),
                        static_cast<std::size_t>(text.column), CallOf(text.kind),
                        literal.mid(quotes, literal.size() - 2 * quotes), shown, {}, kCodeRule};
        MoveOver(finding.text, finding.endLine, finding.endColumn);
        const bool blocked = text.blocker != code::Blocker::None;
        finding.message =
            blocked || file.resourceNamespace.isEmpty()
                ? core::LeftCodeTextWarning({0, text,
                                             blocked ? core::LeftCodeText::Reason::Blocked
                                                     : core::LeftCodeText::Reason::NoNamespace})
                : core::CodeTextWarning(text);
        findings.push_back(std::move(finding));
    }
}

// The findings of one layout, in the order of its text, those lint is told to leave out passed
// over (without `lint`, every one is reported).
void FindInLayout(const core::LayoutInput& layout, gradle::LintSettings* lint,
                  std::vector<Finding>& findings) {
    // The engine reads the layout's own characters; QChar and char16_t are the same UTF-16 unit.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(layout.text.utf16()),
                                   static_cast<std::size_t>(layout.text.size()));
    const QString path = DisplayPath(layout.path);
    const QString absolute = QDir::cleanPath(QFileInfo(layout.path).absoluteFilePath());
    const LiteralSet set = layout.kind == core::FileKind::Preferences ? LiteralSet::Preferences
                           : layout.kind == core::FileKind::Manifest  ? LiteralSet::Manifest
                                                                      : LiteralSet::Lint;
    for (const LiteralRecord& literal : ExtractStringResources(text, set)) {
        const QString value = core::ShownValue(layout.text, literal);
        if (literal.ignored || (lint && !lint->Reports(kRule, absolute, value))) {
            continue;
        }
        Finding finding{
            path, literal.line, literal.column, literal.line, literal.column,
            QString::fromStdU16String(AttributeName(literal.attribute)),
            layout.text.mid(static_cast<qsizetype>(literal.span.begin),
                            static_cast<qsizetype>(literal.span.end - literal.span.begin)),
            value,
            // One that uses an entity of the layout's own document type is listed as left as it
            // is, since convert leaves it.
            literal.usesOwnEntity ? core::OwnEntityWarning(layout.text, literal)
                                  : core::HardcodedTextWarning(layout.text, literal)};
        // Where the value ends, counted as the engine counts lines (at LF) and columns.
        MoveOver(finding.text, finding.endLine, finding.endColumn);
        findings.push_back(std::move(finding));
    }
}

// One line per literal.
void WriteText(const std::vector<Finding>& findings, QTextStream& out) {
    for (const Finding& finding : findings) {
        out << finding.path << ':' << finding.line << ':' << finding.column
            << ": warning: " << finding.message << " [" << finding.rule << "]\n";
    }
}

void WriteJson(const std::vector<Finding>& findings, QTextStream& out) {
    QJsonArray array;
    for (const Finding& finding : findings) {
        array.append(QJsonObject{{"path", finding.path},
                                 {"line", static_cast<qint64>(finding.line)},
                                 {"column", static_cast<qint64>(finding.column)},
                                 {"attribute", finding.attribute},
                                 {"text", finding.text},
                                 {"value", finding.value},
                                 {"message", finding.message},
                                 {"rule", finding.rule}});
    }
    out << QString::fromUtf8(QJsonDocument(array).toJson());
}

// A path as a SARIF location names it: a relative URI reference, or a file: URI.
QString Uri(const QString& path) {
    const QString slashed = QDir::fromNativeSeparators(path);
    if (QDir::isAbsolutePath(slashed)) {
        return QUrl::fromLocalFile(slashed).toString(QUrl::FullyEncoded);
    }
    QUrl url;
    url.setPath(slashed);
    return url.toString(QUrl::FullyEncoded);
}

QJsonObject SarifRule() {
    return {
        {"id", kRule},
        {"shortDescription",
         QJsonObject{{"text", QCoreApplication::translate(
                                  "CommandLine", "String リソースになっていないリテラル文字列")}}},
        {"help", QJsonObject{{"text", QCoreApplication::translate(
                                          "CommandLine",
                                          "画面に出る文字列をレイアウトに直接書くと、翻訳できま"
                                          "せん。values/strings.xml の String リソースにして "
                                          "\"@string/名前\" で参照します。tessaly convert PATH "
                                          "でまとめて移せます。")}}},
        {"defaultConfiguration", QJsonObject{{"level", "warning"}}}};
}

QJsonObject SarifCodeRule() {
    return {
        {"id", kCodeRule},
        {"shortDescription",
         QJsonObject{{"text", QCoreApplication::translate(
                                  "CommandLine", "String リソースになっていないコードの文字列")}}},
        {"help",
         QJsonObject{{"text", QCoreApplication::translate(
                                  "CommandLine",
                                  "Kotlin や Java のコードで画面に出す文字列（Compose の Text、"
                                  "setText、Toast など）を直接書くと、翻訳できません。"
                                  "stringResource(R.string.名前) や R.string.名前 で参照します。"
                                  "tessaly convert PATH で移せるものはまとめて移せます。")}}},
        {"defaultConfiguration", QJsonObject{{"level", "warning"}}}};
}

QJsonObject SarifResult(const Finding& finding) {
    const QJsonObject region{{"startLine", static_cast<qint64>(finding.line)},
                             {"startColumn", static_cast<qint64>(finding.column)},
                             {"endLine", static_cast<qint64>(finding.endLine)},
                             {"endColumn", static_cast<qint64>(finding.endColumn)}};
    const QJsonObject location{
        {"physicalLocation",
         QJsonObject{{"artifactLocation", QJsonObject{{"uri", Uri(finding.path)}}},
                     {"region", region}}}};
    return {{"ruleId", finding.rule},
            {"ruleIndex", finding.rule == kRule ? 0 : 1},
            {"level", "warning"},
            {"message", QJsonObject{{"text", finding.message}}},
            {"locations", QJsonArray{location}}};
}

void WriteSarif(const std::vector<Finding>& findings, QTextStream& out) {
    QJsonArray results;
    for (const Finding& finding : findings) {
        results.append(SarifResult(finding));
    }
    const QJsonObject driver{{"name", "tessaly"},
                             {"version", QCoreApplication::applicationVersion()},
                             {"rules", QJsonArray{SarifRule(), SarifCodeRule()}}};
    const QJsonObject run{{"tool", QJsonObject{{"driver", driver}}},
                          {"columnKind", "unicodeCodePoints"},
                          {"results", results}};
    const QJsonObject log{{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                          {"version", "2.1.0"},
                          {"runs", QJsonArray{run}}};
    out << QString::fromUtf8(QJsonDocument(log).toJson());
}

// A project's Gradle files and what they tell lint.
struct ProjectLint {
    explicit ProjectLint(gradle::Project project) : build(std::move(project)), lint(build) {}
    gradle::Project build;
    gradle::LintSettings lint;
};

}  // namespace

int RunCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    AddHelpOption(parser);
    const QCommandLineOption format(
        QStringLiteral("format"),
        QCoreApplication::translate("CommandLine",
                                    "出力の形式: text（1 件 1 行。既定）、json（1 件 1 "
                                    "オブジェクトの配列）、sarif（SARIF 2.1.0）"),
        QStringLiteral("text|json|sarif"), QStringLiteral("text"));
    parser.addOption(format);
    const QCommandLineOption noLintConfig(
        QStringLiteral("no-lint-config"),
        QCoreApplication::translate(
            "CommandLine",
            "lint の設定（build.gradle の lint ブロック、lint.xml）で外された文字列も表示します"));
    parser.addOption(noLintConfig);
    const int parsed = ParseVerbLine(parser, arguments, out, err);
    if (parsed >= 0) {
        return parsed;
    }
    const QString formatChoice = parser.value(format);
    if (formatChoice != u"text" && formatChoice != u"json" && formatChoice != u"sarif") {
        Complain(err, QCoreApplication::translate(
                          "CommandLine",
                          "--format には text、json、sarif のどれかを指定してください。"));
        return kExitFailure;
    }
    bool failed = false;
    std::vector<Finding> findings;
    // Each project's Gradle files and lint settings, read once.
    std::map<QString, std::unique_ptr<ProjectLint>> projects;
    std::map<QString, QString> rootOfNamed;
    std::set<QString> said;
    for (const UnitPath& path : UnitsOf(parser.positionalArguments(), err, failed)) {
        // Every unit a path names is of that path's project.
        QString& root = rootOfNamed[path.named];
        if (root.isEmpty()) {
            root = core::FindProjectRoot(path.named);
        }
        std::unique_ptr<ProjectLint>& project = projects[root];
        if (!project) {
            // A folder no settings file declares has no Gradle picture: each res folder's
            // module is read where its unit is.
            gradle::Project build;
            build.root = root;
            if (!gradle::SettingsFileIn(root).isEmpty()) {
                build = gradle::ReadProject(root);
            }
            project = std::make_unique<ProjectLint>(std::move(build));
            WarnOfUnreadDeclarations(project->build.warnings, err, said);
        }
        core::UnitInputs unit;
        // The files that could be read are listed all the same; each one that could not is
        // named, and the exit status says so.
        failed = !ReadUnit(path, QString(), false, unit, err, nullptr, nullptr, &project->build) ||
                 failed;
        gradle::LintSettings* lint = parser.isSet(noLintConfig) ? nullptr : &project->lint;
        for (const core::LayoutInput& file : unit.layouts) {
            core::IsCode(file.kind) ? FindInCode(file, lint, findings)
                                    : FindInLayout(file, lint, findings);
        }
        WarnOfUnreadDeclarations(project->lint.warnings(), err, said);
    }
    formatChoice == u"json"    ? WriteJson(findings, out)
    : formatChoice == u"sarif" ? WriteSarif(findings, out)
                               : WriteText(findings, out);
    return failed ? kExitFailure : !findings.empty() ? 1 : 0;
}

}  // namespace tessaly::cli
