// tessaly convert and tessaly check through the real program, with no display in its
// environment, on real folders in a temporary place.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <set>
#include <memory>

#include "core/ResFolders.h"
#include "core/StringsDocument.h"
#include "engine/ConversionRules.h"
#include "tests/engine/AaptSupport.h"
#include "tests/gui/VariantBuild.h"
#include "tests/gui/TestSupport.h"

using tessaly::testing::CopyTree;
using tessaly::testing::ReadBytes;
using tessaly::testing::SmallDisk;
using tessaly::testing::WriteBytes;

namespace {

using Files = QMap<QString, QByteArray>;

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// A path as the program shows it: with the system's own separators (backslashes on Windows).
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Runs a program in `folder` with no display in its environment; status -1 when it did not end
// by itself within `seconds`. With `lang`, under that LANG and no other locale variable.
Run Execute(const QString& folder, const QString& program, const QStringList& arguments,
            int seconds = 300, const QString& lang = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!lang.isEmpty()) {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            env.remove(variable);
        }
        env.insert("LANG", lang);
    }
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Run Tessaly(const QString& folder, const QStringList& arguments, int seconds = 300) {
    return Execute(folder, TESSALY_PROGRAM, arguments, seconds);
}

Run Tessaly(const QString& folder, const QStringList& arguments, const QString& lang) {
    return Execute(folder, TESSALY_PROGRAM, arguments, 300, lang);
}

// Every file below a folder: relative path -> bytes.
std::map<QString, QByteArray> Contents(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadBytes(path);
    }
    return files;
}

// Why a program the test needs cannot run; empty when it can.
QString Missing(const QStringList& programs) {
    for (const QString& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            return program + QStringLiteral(" is not installed");
        }
    }
    return {};
}

// What one command of a documented session prints, run in `folder`: "tessaly …" with optional
// VARIABLE=value assignments in front and "; echo $?" behind, or "echo $?" alone, which prints
// `status`, the status of the command before. Words are split at spaces, as the docs need no
// quoting.
QString ReplayCommand(const QString& folder, QString command, int& status) {
    QString printed;
    const bool echoStatus = command.endsWith(QLatin1String("; echo $?"));
    command.chop(echoStatus ? 9 : 0);
    if (command != QLatin1String("echo $?")) {
        QStringList words = command.split(' ', Qt::SkipEmptyParts);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "DISPLAY",
                                     "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(variable);
        }
        env.insert("LANG", "ja_JP.UTF-8");
        while (!words.isEmpty() && words.front().contains('=')) {
            const QString assignment = words.takeFirst();
            env.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        }
        if (words.isEmpty() || words.takeFirst() != QLatin1String("tessaly")) {
            return QStringLiteral("not a tessaly command: ") + command;
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(TESSALY_PROGRAM, words);
        if (!process.waitForFinished(300 * 1000)) {
            process.kill();
            process.waitForFinished();
            return QStringLiteral("did not end: ") + command;
        }
        status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // A terminal shows no carriage return: the CR LF layout's patch lines read as the docs'.
        printed = QString::fromUtf8(process.readAllStandardError() +
                                    process.readAllStandardOutput())
                      .remove('\r');
    }
    if (echoStatus || command == QLatin1String("echo $?")) {
        printed += QString::number(status) + '\n';
    }
    return printed;
}

// Every file below a folder: relative path -> bytes and modification time.
struct Snapshot {
    std::map<QString, std::pair<QByteArray, QDateTime>> files;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const QString& folder) {
    Snapshot snapshot;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        snapshot.files[QDir(folder).relativeFilePath(path)] = {
            ReadBytes(path), QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
    }
    return snapshot;
}

const QString kRes = QStringLiteral("src/main/res");
const QString kMain = kRes + "/layout/activity_main.xml";
const QString kLand = kRes + "/layout-land/activity_main.xml";
const QString kStrings = kRes + "/values/strings.xml";


// A layout as Qt's XML reader reads it, independently of the program's scan: one line per token
// (start tag with its attributes in order, end tag, text, comment, CDATA, processing instruction,
// document type), and the values of lint's text attributes that are literals and not covered by
// tools:ignore, in order.
struct XmlReading {
    QStringList tokens;
    QList<QStringList> attributes;  // per start tag: name=value of each attribute
    QStringList literals;
    bool wellFormed = false;
};

bool IsLintTextAttribute(const QString& name) {
    static const QStringList kNames = {"android:text",   "android:contentDescription",
                                       "android:hint",   "android:label",
                                       "android:prompt", "android:title"};
    return kNames.contains(name);
}

// The texts a preference screen shows.
bool IsPreferenceTextAttribute(const QString& name) {
    static const QStringList kNames = {
        "android:title",          "android:summary",           "android:summaryOn",
        "android:summaryOff",     "android:dialogTitle",       "android:dialogMessage",
        "android:positiveButtonText", "android:negativeButtonText"};
    return kNames.contains(name);
}

// Whether a res folder's xml file is a preference screen: its root element says so.
bool IsPreferenceScreen(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    return reader.readNextStartElement() && reader.name().endsWith(u"PreferenceScreen");
}

bool IgnoresHardcodedText(const QString& value) {
    for (const QString& id : value.split(u',')) {
        if (id.trimmed().compare(u"HardcodedText", Qt::CaseInsensitive) == 0 ||
            id.trimmed().compare(u"all", Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

XmlReading ReadXml(const QByteArray& bytes, bool preferences = false) {
    const auto isText = preferences ? IsPreferenceTextAttribute : IsLintTextAttribute;
    XmlReading reading;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    std::vector<bool> ignored;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                QStringList attributes;
                bool ignores = !ignored.empty() && ignored.back();
                for (const QXmlStreamAttribute& a : reader.attributes()) {
                    attributes.append(a.qualifiedName().toString() + u'=' + a.value().toString());
                    ignores = ignores || (a.qualifiedName() == u"tools:ignore" &&
                                          IgnoresHardcodedText(a.value().toString()));
                }
                for (const QXmlStreamAttribute& a : reader.attributes()) {
                    const QString value = a.value().toString();
                    if (!ignores && isText(a.qualifiedName().toString()) &&
                        !value.isEmpty() && !value.startsWith(u'@') && !value.startsWith(u'?')) {
                        reading.literals.append(value);
                    }
                }
                ignored.push_back(ignores);
                reading.tokens.append(QStringLiteral("<") + reader.qualifiedName().toString());
                reading.attributes.append(attributes);
                break;
            }
            case QXmlStreamReader::EndElement:
                ignored.pop_back();
                reading.tokens.append(QStringLiteral("</") + reader.qualifiedName().toString());
                break;
            default:
                reading.tokens.append(reader.tokenString() + u' ' + reader.text().toString());
                break;
        }
    }
    reading.wellFormed = !reader.hasError();
    return reading;
}

// A value as check prints it, as XML reads an attribute value (entities decoded), with (on
// both sides of a comparison) line breaks and tabs as spaces.
QString Decoded(QString value) {
    return value.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
}

// The values check listed, per file (relative to folder).
std::map<QString, QStringList> ListedLiterals(const QString& checkOutput) {
    static const QRegularExpression kLine(
        QStringLiteral("^(.*):\\d+:\\d+: warning: 文字列リソースになっていない文字列 \"(.*)\" "
                       "\\[HardcodedText\\]$"));
    std::map<QString, QStringList> listed;
    for (const QString& line : checkOutput.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = kLine.match(line);
        if (match.hasMatch()) {
            listed[match.captured(1)].append(Decoded(match.captured(2)));
        }
    }
    return listed;
}

// What lint's HardcodedText reports in every layout and menu below folder, and the texts of
// every preference screen, as XML reads them.
std::map<QString, QStringList> LintLiterals(const QString& folder) {
    std::map<QString, QStringList> literals;
    for (const QString& res : tessaly::core::FindResFolders(folder)) {
        QStringList files = tessaly::core::FindLayoutFiles(res);
        QDirIterator xml(res, {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
        while (xml.hasNext()) {
            const QString path = xml.next();
            if (QFileInfo(path).dir().dirName().startsWith(u"xml")) {
                files.append(path);
            }
        }
        for (const QString& layout : files) {
            const QByteArray bytes = ReadBytes(layout);
            const bool preferences = QFileInfo(layout).dir().dirName().startsWith(u"xml");
            if (preferences && !IsPreferenceScreen(bytes)) {
                continue;
            }
            QStringList found = ReadXml(bytes, preferences).literals;
            for (QString& value : found) {
                value = value.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
            }
            if (!found.isEmpty()) {
                literals[QDir(folder).relativeFilePath(layout)] = found;
            }
        }
    }
    return literals;
}

// A converted layout read again: the same tokens, and the same attributes but where a literal of
// lint's set became "@string/NAME". Returns how many did; -1 (with a message) when anything else
// differs.
int ConvertedAttributes(const QByteArray& before, const QByteArray& after, QString& why,
                        QStringList& names) {
    const XmlReading old = ReadXml(before);
    const XmlReading now = ReadXml(after);
    if (!old.wellFormed || !now.wellFormed || old.tokens != now.tokens ||
        old.attributes.size() != now.attributes.size()) {
        why = QStringLiteral("tokens differ");
        return -1;
    }
    static const QRegularExpression kReference(QStringLiteral("^@string/[A-Za-z_][A-Za-z0-9_.]*$"));
    int converted = 0;
    for (qsizetype t = 0; t < old.attributes.size(); ++t) {
        if (old.attributes[t].size() != now.attributes[t].size()) {
            why = QStringLiteral("attributes differ: ") + old.attributes[t].join(u' ');
            return -1;
        }
        for (qsizetype a = 0; a < old.attributes[t].size(); ++a) {
            const QString& was = old.attributes[t][a];
            const QString& is = now.attributes[t][a];
            if (was == is) {
                continue;
            }
            const QString name = was.section(u'=', 0, 0);
            if (!(IsLintTextAttribute(name) || IsPreferenceTextAttribute(name)) ||
                is.section(u'=', 0, 0) != name ||
                !kReference.match(is.section(u'=', 1)).hasMatch()) {
                why = QStringLiteral("changed: ") + was + QStringLiteral(" -> ") + is;
                return -1;
            }
            names.append(is.section(u'=', 1).mid(8));
            ++converted;
        }
    }
    return converted;
}

// The build variants of each app of the corpus as Gradle layers them: each module's main
// source set, and each other source set of it over its main; a module named "app" over the main
// source sets of its app's other modules (its libraries).
std::vector<QStringList> CorpusVariants(const QString& corpus) {
    static const QRegularExpression kSourceSet(QStringLiteral("^(.*)/src/([^/]+)/res$"));
    std::map<QString, QStringList> resOfModule;
    for (const QString& res : tessaly::core::FindAllResFolders(corpus)) {
        const QString relative = QDir(corpus).relativeFilePath(res);
        const QRegularExpressionMatch match = kSourceSet.match(relative);
        resOfModule[match.hasMatch() ? match.captured(1) : relative].append(relative);
    }
    const auto mainOf = [&](const QString& module) {
        const QStringList& res = resOfModule.at(module);
        return res.contains(module + "/src/main/res") ? module + "/src/main/res" : res.first();
    };
    std::vector<QStringList> variants;
    for (const auto& [module, res] : resOfModule) {
        QStringList base;
        if (module.endsWith(QLatin1String("/app"))) {
            for (const auto& [other, unused] : resOfModule) {
                if (other.section(u'/', 0, 0) == module.section(u'/', 0, 0) &&
                    !other.endsWith(QLatin1String("/app"))) {
                    base.append(mainOf(other));
                }
            }
        }
        base.append(mainOf(module));
        variants.push_back(base);
        for (const QString& set : res) {
            if (set != base.last()) {
                variants.push_back(base + QStringList{set});
            }
        }
    }
    return variants;
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_app = m_tmp->filePath("app");
        CopyTree(QFINDTESTDATA("../data/app"), m_app);
        QVERIFY(QFileInfo::exists(m_app + u'/' + kMain));
    }

    // check lists each literal where it stands; --dry-run shows the change and touches nothing;
    // convert makes exactly that change, after which check finds nothing and a second convert
    // changes nothing.
    void checkThenConvertTheSmallTree() {
        const QString expectedLines =
            Shown(kMain) +
            ":6:56: warning: 文字列リソースになっていない文字列 \"Hello\" [HardcodedText]\n" +
            Shown(kMain) +
            ":7:27: warning: 文字列リソースになっていない文字列 \"Don't panic\" [HardcodedText]\n" +
            Shown(kMain) +
            ":7:68: warning: 文字列リソースになっていない文字列 \"Settings\" [HardcodedText]\n" +
            Shown(kLand) +
            ":3:29: warning: 文字列リソースになっていない文字列 \"Hello\" [HardcodedText]\n" +
            Shown(kLand) +
            ":3:50: warning: 文字列リソースになっていない文字列 \"Your name\" [HardcodedText]\n";
        // A hidden file is no layout, and a build's own copies and hidden folders are no units.
        const QByteArray literal("<A android:text=\"x\"/>");
        WriteBytes(m_app + "/src/main/res/layout/.activity_main.xml.swp.xml", literal);
        for (const char* folder : {"build/res/layout", ".cache/res/layout"}) {
            QVERIFY(QDir().mkpath(m_app + u'/' + folder));
            WriteBytes(m_app + u'/' + folder + "/a.xml", literal);
        }
        Run run = Tessaly(m_app, {"check", "."});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, expectedLines);

        const Snapshot before = Take(m_app);
        run = Tessaly(m_app, {"convert", "--dry-run", "."});
        QCOMPARE(run.status, 0);
        QCOMPARE(Take(m_app), before);
        for (const QString& path : {kStrings, kMain, kLand}) {
            QVERIFY2(run.out.contains("--- a/" + path + "\n+++ b/" + path + "\n"),
                     qPrintable(path));
        }
        QVERIFY(run.out.contains("\n+    <string name=\"don_t_panic\">Don\\'t panic</string>\n"));

        run = Tessaly(m_tmp->path(), {"convert", "app"});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("新しい項目 3 個、再利用した既存の項目 1 個"),
                 qPrintable(run.out));
        const QByteArray main = before.files.at(kMain).first;
        QCOMPARE(ReadBytes(m_app + u'/' + kMain),
                 QByteArray(main)
                     .replace("android:text=\"Hello\"", "android:text=\"@string/greeting\"")
                     .replace("\"Don't panic\"", "\"@string/don_t_panic\"")
                     .replace("\"Settings\"", "\"@string/settings\""));
        QCOMPARE(ReadBytes(m_app + u'/' + kLand),
                 QByteArray(before.files.at(kLand).first)
                     .replace("\"Hello\"", "\"@string/greeting\"")
                     .replace("\"Your name\"", "\"@string/your_name\""));
        QCOMPARE(ReadBytes(m_app + u'/' + kStrings),
                 QByteArray(before.files.at(kStrings).first)
                     .replace("</resources>",
                              "    <string name=\"greeting\">Hello</string>\n"
                              "    <string name=\"don_t_panic\">Don\\'t panic</string>\n"
                              "    <string name=\"your_name\">Your name</string>\n"
                              "</resources>"));

        run = Tessaly(m_app, {"check", kRes, kMain});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        const Snapshot after = Take(m_app);
        QCOMPARE(Tessaly(m_app, {"convert", "."}).status, 0);
        QCOMPARE(Take(m_app), after);
    }

    // Attributes are Android's by namespace, whatever the prefix; a literal that uses an entity
    // of the layout's own document type is listed as left, and convert leaves it with a warning.
    void namespacesAndEntitiesOfTheDocumentType() {
        WriteBytes(m_app + u'/' + kLand,
                   "<!DOCTYPE FrameLayout [<!ENTITY brand \"Tessaly\">]>\n"
                   "<FrameLayout xmlns:a=\"http://schemas.android.com/apk/res/android\"\n"
                   "    xmlns:t=\"http://schemas.android.com/tools\">\n"
                   "    <TextView a:text=\"&brand; app\" a:hint=\"Your name\" />\n"
                   "    <TextView xmlns:android=\"urn:other\" android:text=\"Other\" a:title=\"Logo\" />\n"
                   "    <LinearLayout t:ignore=\"HardcodedText\"><TextView a:text=\"x\" /></LinearLayout>\n"
                   "</FrameLayout>\n");
        Run run = Tessaly(m_app, {"check", kLand});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out,
                 Shown(kLand) +
                     ":4:23: warning: 文書型で宣言された実体を使っているため変換しない文字列 "
                     "\"&brand; app\" [HardcodedText]\n" +
                     Shown(kLand) +
                     ":4:44: warning: 文字列リソースになっていない文字列 \"Your name\" "
                     "[HardcodedText]\n" +
                     Shown(kLand) +
                     ":5:71: warning: 文字列リソースになっていない文字列 \"Logo\" [HardcodedText]\n");
        run = Tessaly(m_app, {"convert", kLand});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains(Shown(kLand) + ":4:23: warning: 文書型で宣言された実体を"),
                 qPrintable(run.err));
        const QByteArray converted = ReadBytes(m_app + u'/' + kLand);
        QVERIFY2(converted.contains("a:text=\"&brand; app\" a:hint=\"@string/your_name\"") &&
                     converted.contains("android:text=\"Other\" a:title=\"@string/logo\"") &&
                     converted.contains("a:text=\"x\""),
                 converted.constData());
    }

    // A unit that cannot be read is left whole and named; the other units go on.
    void refusedUnitStopsAloneWithStatus2() {
        const QString other = m_tmp->filePath("other");
        CopyTree(QFINDTESTDATA("../data/app"), other);
        WriteBytes(other + u'/' + kLand, "<FrameLayout android:text=\"x\">");
        WriteBytes(other + u'/' + kStrings, "<resources>");
        const Snapshot refused = Take(other);
        const Run run = Tessaly(m_tmp->path(), {"convert", "app", "other"});
        QCOMPARE(run.status, 2);
        // Every refused file of the unit is named, so that one run shows all there is to mend.
        QVERIFY2(run.err.contains(Shown("other/" + kLand) + ": 整形式の XML ではありません"),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(Shown("other/" + kStrings) + ": "), qPrintable(run.err));
        QCOMPARE(Take(other), refused);
        WriteBytes(other + u'/' + kStrings, "<resources></resources>");
        QCOMPARE(Tessaly(m_app, {"check", "."}).status, 0);
        // check refuses what convert refuses, a layout that is not well-formed or cannot be
        // decoded, with status 2, and still lists the layouts it can read.
        for (const QByteArray& bad : {QByteArray("<FrameLayout android:text=\"x\">"),
                                      QByteArray("Hello, not XML"),
                                      QByteArray("<A android:text=\"\xC3\x28\"/>")}) {
            WriteBytes(other + u'/' + kLand, bad);
            const Run check = Tessaly(other, {"check", "."});
            QCOMPARE(check.status, 2);
            QVERIFY2(check.err.contains(Shown(kLand) + ": 整形式の XML ではありません") ||
                         check.err.contains("UTF-8 として正しくないバイト"),
                     qPrintable(check.err));
            QVERIFY2(check.out.contains(Shown(kMain) + ":"), qPrintable(check.out));
        }
    }

    void exitStatusesOfTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("convert help") << QStringList{"convert", "--help"} << 0 << "--dry-run";
        QTest::newRow("check help") << QStringList{"check", "-h"} << 0 << "このヘルプを表示します";
        QTest::newRow("unknown option") << QStringList{"convert", "--bogus", "."} << 2 << "bogus";
        QTest::newRow("no path") << QStringList{"check"} << 2 << "PATH";
        QTest::newRow("missing path") << QStringList{"check", "nowhere"} << 2 << "見つかりません";
        QTest::newRow("no res folder") << QStringList{"convert", "src/main/res/values"} << 2
                                       << "res フォルダーが見つかりません";
        QTest::newRow("bad line ending")
            << QStringList{"convert", "--line-ending", "mac", "."} << 2 << "--line-ending";
        QTest::newRow("bad format")
            << QStringList{"check", "--format", "xml", "."} << 2 << "--format";
        // A prefix no name may hold is refused before anything is read.
        QTest::newRow("uuid names that would not build")
            << QStringList{"convert", "--names", "uuid", "--prefix", "my-", "."} << 2
            << "リソース名として使えない仮の名前 \"my-";
        // Nor is a prefix or suffix that makes no name, whatever names it would give.
        for (const QStringList& option : QList<QStringList>{{"--prefix", "2fa_"},
                                                            {"--prefix", "my-app_"},
                                                            {"--prefix", "ü_"},
                                                            {"--suffix", "-x"}}) {
            QTest::addRow("name %s", qPrintable(option.join(u' ')))
                << (QStringList{"convert"} + option + QStringList{"."}) << 2
                << "リソース名として使えない名前 \"";
        }
        // Neither a mistyped verb nor a missing display opens the window.
        QTest::newRow("unknown verb") << QStringList{"chek", "."} << 2
                                      << "tessaly: unknown command \"chek\"\ndid you mean "
                                         "\"check\"?\n";
        QTest::newRow("no verb near")
            << QStringList{"frobnicate"} << 2 << "unknown command \"frobnicate\"\ntessaly: 使い方:";
        QTest::newRow("window on a missing file")
            << QStringList{"nowhere.xml"} << 2 << "tessaly: nowhere.xml: 見つかりません。";
#ifndef Q_OS_WIN
        // Windows always has a desktop to show the window on: no display to miss there.
        QTest::newRow("window without a display") << QStringList() << 2 << "ディスプレイがない";
        QTest::newRow("window on a layout without a display")
            << QStringList{kMain} << 2 << "ディスプレイがない";
#endif
    }
    void exitStatusesOfTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Snapshot before = Take(m_app);
        const Run run = Tessaly(m_app, arguments, 60);
        QCOMPARE(run.status, status);
        QVERIFY2((run.out + run.err).contains(says), qPrintable(run.out + run.err));
        QCOMPARE(Take(m_app), before);
    }

    // A layout file with --strings, a chosen line ending, and a strings file made new.
    void layoutFileIntoNewStringsFile() {
        const Run run = Tessaly(m_app, {"convert", "--line-ending", "lf", "--prefix", "p_",
                                        "--strings", "new/strings.xml", kLand});
        QCOMPARE(run.status, 0);
        QCOMPARE(ReadBytes(m_app + "/new/strings.xml"),
                 QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
                            "    <string name=\"p_hello\">Hello</string>\n"
                            "    <string name=\"p_your_name\">Your name</string>\n"
                            "</resources>\n"));
        QVERIFY(
            ReadBytes(m_app + u'/' + kLand).endsWith("\"@string/p_your_name\" />\n</FrameLayout>"));
    }

    // Each verb's help is its own: its usage names the verb, and the verb is no argument.
    void verbHelpShowsItsOwnUsage() {
        for (const QString verb : {"convert", "check"}) {
            const Run run = Tessaly(m_app, {verb, "--help"});
            QCOMPARE(run.status, 0);
            QVERIFY2(run.out.section(u'\n', 0, 0).contains(" " + verb + " ["), qPrintable(run.out));
            QVERIFY2(!run.out.contains(QRegularExpression("^ +" + verb + "\\b",
                                                          QRegularExpression::MultilineOption)),
                     qPrintable(run.out));
        }
    }

    // The dry run's patch, applied with git apply and with patch -p1 from the folder where the
    // command ran (from the root for an app outside it), gives byte for byte what convert writes.
    void dryRunPatchAppliesAsConvertWrites_data() {
        QTest::addColumn<Files>("files");
        QTest::addColumn<bool>("absolute");
        const QByteArray layout =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LinearLayout "
            "xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "    <TextView android:text=\"Hello\" />\n    <TextView android:text=\"Bye\" />\n"
            "</LinearLayout>";
        const QByteArray strings =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
            "    <string name=\"app_name\">A</string>\n</resources>";
        const QString l = kRes + "/layout/main.xml";
        const QString s = kStrings;
        const QByteArray bom = "\xEF\xBB\xBF";
        QTest::newRow("no final line break") << Files{{l, layout}, {s, strings}} << false;
        QTest::newRow("changed last line without a line break")
            << Files{{l,
                      "<TextView xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
                      "    android:text=\"Bye\" />"},
                     {s, strings + '\n'}}
            << false;
        QTest::newRow("CR LF") << Files{{l, QByteArray(layout).replace("\n", "\r\n") + "\r\n"},
                                        {s, QByteArray(strings).replace("\n", "\r\n") + "\r\n"}}
                               << false;
        QTest::newRow("byte-order mark")
            << Files{{l, bom + layout + '\n'}, {s, bom + strings + '\n'}} << false;
        QTest::newRow("new strings file") << Files{{l, layout + '\n'}} << false;
        QTest::newRow("end tag with a space")
            << Files{{l, layout + '\n'},
                     {s, QByteArray(strings).replace("</resources>", "</resources >\n")}}
            << false;
        QTest::newRow("a space in the path")
            << Files{{"my module/" + l, layout + '\n'}, {"my module/" + s, strings + '\n'}}
            << false;
        QTest::newRow("absolute path outside the current folder")
            << Files{{l, layout + '\n'}, {s, strings + '\n'}} << true;
    }
    void dryRunPatchAppliesAsConvertWrites() {
        QFETCH(Files, files);
        QFETCH(bool, absolute);
        if (const QString missing = Missing({"git", "patch"}); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        VerifyPatchesAsConvert(
            [&](const QString& folder) {
                for (auto it = files.cbegin(); it != files.cend(); ++it) {
                    QVERIFY(QDir().mkpath(QFileInfo(folder + "/app/" + it.key()).path()));
                    WriteBytes(folder + "/app/" + it.key(), it.value());
                }
            },
            "app", absolute);
    }

    void corpusPatchAppliesAsConvertWrites() {
        const QString corpus = qEnvironmentVariable("TESSALY_CORPUS");
        if (corpus.isEmpty() || !QFileInfo(corpus).isDir()) {
            QSKIP("no corpus (TESSALY_CORPUS names ../shared/corpus)");
        }
        if (const QString missing = Missing({"git", "patch"}); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        VerifyPatchesAsConvert([&](const QString& folder) { CopyTree(corpus, folder + "/corpus"); },
                               "corpus", false);
    }

    // --names uuid, with a prefix, a suffix or neither, writes names aapt2 builds, in the form
    // the help tells.
    void uuidNamesBuild() {
        const QList<QStringList> affixes = {{}, {"--prefix", "p_"}, {"--suffix", "_s"}};
        for (const QStringList& affix : affixes) {
            const QString app = m_tmp->filePath("uuid" + affix.join(u' '));
            CopyTree(QFINDTESTDATA("../data/app"), app);
            const Run run =
                Tessaly(app, QStringList{"convert", "--names", "uuid"} + affix + QStringList{"."});
            QVERIFY2(run.status == 0, qPrintable(run.err));
            const QString prefix = affix.value(0) == "--prefix" ? affix.value(1) : "u";
            const QString suffix = affix.value(0) == "--suffix" ? affix.value(1) : "";
            const QRegularExpression form(
                "^" + prefix + "[0-9a-f]{8}(_[0-9a-f]{4}){3}_[0-9a-f]{12}" + suffix + "$");
            int placeholders = 0;
            for (const auto& [name, content] : tessaly::core::ReadExistingStrings(
                     QString::fromUtf8(ReadBytes(app + u'/' + kStrings)))) {
                placeholders += form.match(QString::fromStdU16String(name)).hasMatch() ? 1 : 0;
            }
            QCOMPARE(placeholders, 5);  // one per literal: placeholders are never shared
            const QString said = CompileStrict(app + u'/' + kStrings);
            QVERIFY2(said.isEmpty(), qPrintable(said));
        }
    }

    // check --format json and sarif give what the lines give; the JSON parses and the SARIF log is
    // valid against the SARIF 2.1.0 schema.
    void checkFormatsForCi() {
        const Run text = Tessaly(m_app, {"check", "."});
        const Run json = Tessaly(m_app, {"check", "--format", "json", "."});
        const Run sarif = Tessaly(m_app, {"check", "--format", "sarif", "."});
        QCOMPARE(json.status, 1);
        QCOMPARE(sarif.status, 1);
        QJsonParseError error;
        const QJsonArray findings = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QString lines;
        QStringList attributes;
        for (const QJsonValue& value : findings) {
            const QJsonObject finding = value.toObject();
            lines += QStringLiteral(
                         "%1:%2:%3: warning: 文字列リソースになっていない文字列 \"%4\" [%5]\n")
                         .arg(finding["path"].toString())
                         .arg(finding["line"].toInt())
                         .arg(finding["column"].toInt())
                         .arg(finding["text"].toString(), finding["rule"].toString());
            attributes.append(finding["attribute"].toString());
        }
        QCOMPARE(lines, text.out);
        QCOMPARE(attributes,
                 QStringList({"android:text", "android:text", "android:contentDescription",
                              "android:text", "android:hint"}));

        const QJsonObject log = QJsonDocument::fromJson(sarif.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonObject run = log["runs"][0].toObject();
        QCOMPARE(run["tool"]["driver"]["rules"][0]["id"].toString(), QString("HardcodedText"));
        QVERIFY(!run["tool"]["driver"]["rules"][0]["help"]["text"].toString().isEmpty());
        const QJsonArray results = run["results"].toArray();
        QCOMPARE(results.size(), findings.size());
        for (qsizetype i = 0; i < results.size(); ++i) {
            const QJsonValue location = results[i]["locations"][0]["physicalLocation"];
            QCOMPARE(location["artifactLocation"]["uri"].toString(),
                     QDir::fromNativeSeparators(findings[i]["path"].toString()));
            QCOMPARE(location["region"]["startLine"].toInt(), findings[i]["line"].toInt());
            QCOMPARE(location["region"]["startColumn"].toInt(), findings[i]["column"].toInt());
            QCOMPARE(location["region"]["endColumn"].toInt(),
                     findings[i]["column"].toInt() + findings[i]["text"].toString().size());
        }

        const QString schema = qEnvironmentVariable("TESSALY_SARIF_SCHEMA");
        if (schema.isEmpty() || !QFileInfo::exists(schema)) {
            QSKIP("no SARIF 2.1.0 schema (npm package @microsoft/sarif-multitool-linux)");
        }
        if (Execute(m_app, "python3", {"-c", "import jsonschema"}).status != 0) {
            QSKIP("python3-jsonschema is not installed");
        }
        const QString logFile = m_tmp->filePath("check.sarif");
        WriteBytes(logFile, sarif.out.toUtf8());
        const Run validated =
            Execute(m_app, "python3",
                    {"-c",
                     "import json, sys, jsonschema\n"
                     "schema = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                     "log = json.load(open(sys.argv[2], encoding='utf-8'))\n"
                     "jsonschema.validators.validator_for(schema)(schema).validate(log)\n",
                     schema, logFile});
        QVERIFY2(validated.status == 0, qPrintable(validated.err));
    }

    // Each manual page, the English one and the Japanese one, renders without a warning from
    // troff and tells the verbs, options and exit statuses in its language.
    void manualPageRenders_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("English") << "tessaly.1" << QStringList{"EXIT STATUS", "EXAMPLES"};
        QTest::newRow("Japanese") << "ja/tessaly.1" << QStringList{"終了ステータス", "例"};
    }
    void manualPageRenders() {
        QFETCH(QString, page);
        QFETCH(QStringList, says);
        if (const QString missing = Missing({"man"}); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        QProcess man;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C.UTF-8");  // either page, Japanese too
        env.insert("MANWIDTH", "80");
        man.setProcessEnvironment(env);
        man.start("man", {"--warnings", "-l", QStringLiteral(TESSALY_MAN_DIR "/") + page});
        QVERIFY(man.waitForFinished(60000));
        const QString out = QString::fromUtf8(man.readAllStandardOutput());
        const QString err = QString::fromUtf8(man.readAllStandardError());
        QCOMPARE(man.exitCode(), 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        says << "tessaly convert" << "--dry-run" << "--format text|json|sarif"
             << "--names auto|uuid" << "git apply";
        for (const QString& text : says) {
            QVERIFY2(out.contains(text), qPrintable(text));
        }
        static const QRegularExpression japanese(
            QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}]"));
        QCOMPARE(out.contains(japanese), page.startsWith(u"ja/"));
    }

    // The sessions the docs show (```console blocks) replayed in a copy of tests/data/app: each
    // "$ " line is run as a user types it, in a Japanese locale unless it sets its own, and
    // what it prints (standard error, then standard output, as a terminal shows the account
    // before the patch) must be the lines below it.
    void documentedSessionsRunAsWritten_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("command line") << QStringLiteral("command-line.md");
        QTest::newRow("window") << QStringLiteral("window.md");
    }
    void documentedSessionsRunAsWritten() {
        QFETCH(QString, page);
#ifdef Q_OS_WIN
        QSKIP("The docs show sessions of a Unix shell, with its paths");
#endif
        const QStringList lines =
            QString::fromUtf8(ReadBytes(QStringLiteral(TESSALY_DOCS_DIR "/") + page)).split('\n');
        int sessions = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i] != QLatin1String("```console")) {
                continue;
            }
            const QString folder = m_tmp->filePath(page + QString::number(sessions++));
            CopyTree(QFINDTESTDATA("../data/app"), folder + "/app");
            int status = -1;
            for (++i; lines[i] != QLatin1String("```");) {
                QVERIFY2(lines[i].startsWith(u"$ "), qPrintable(lines[i]));
                const QString command = lines[i].mid(2);
                QString expected;
                for (++i; lines[i] != QLatin1String("```") && !lines[i].startsWith(u"$ "); ++i) {
                    expected += lines[i] + '\n';
                }
                QCOMPARE(ReplayCommand(folder, command, status), expected);
            }
        }
        QVERIFY(sessions > 0);
    }

    // A full disk stops the unit with every file wholly old; once there is room, the same
    // command finishes. A unit whose strings file took its entries while a layout did not is
    // finished by running again, without writing an entry twice.
    void fullDiskThenRunAgain() {
        const SmallDisk disk(m_tmp->filePath("disk"));
        if (!disk.skipReason.isEmpty()) {
            QSKIP(qPrintable(disk.skipReason));
        }
        const QString app = m_tmp->filePath("disk/app");
        CopyTree(QFINDTESTDATA("../data/app"), app);
        const Snapshot before = Take(app);
        disk.Fill();
        Run run = Tessaly(app, {"convert", "."});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("変更していないファイル"), qPrintable(run.err));
        QCOMPARE(Take(app), before);
        QVERIFY(QFile::remove(m_tmp->filePath("disk/filler")));

        QCOMPARE(Tessaly(app, {"convert", "."}).status, 0);
        const Snapshot done = Take(app);
        WriteBytes(app + u'/' + kLand, before.files.at(kLand).first);
        QCOMPARE(Tessaly(app, {"convert", "."}).status, 0);
        QCOMPARE(ReadBytes(app + u'/' + kStrings), done.files.at(kStrings).first);
        QCOMPARE(ReadBytes(app + u'/' + kLand), done.files.at(kLand).first);
    }

    // A two-module project with a debug source set, as the Android build merges it, converted
    // whole, res folder by res folder in runs of their own, or module by module in one run: no
    // name that another values file defines (values/extra.xml, an orphan translation, another
    // source set or module) or another res folder gives another text, reuse only of an entry that
    // no variant or language changes, docs/layout left alone, and every variant links showing
    // every converted text in every language.
    void multiModuleProjectShowsTheSameTextsInEveryVariant_data() {
        QTest::addColumn<QList<QStringList>>("runs");
        QTest::newRow("whole project") << QList<QStringList>{{"."}};
        QTest::newRow("res folder by res folder")
            << QList<QStringList>{{"app/src/main/res"}, {"lib/src/main/res"}, {"app/src/debug/res"}};
        QTest::newRow("modules in one run") << QList<QStringList>{{"lib", "app"}};
    }
    void multiModuleProjectShowsTheSameTextsInEveryVariant() {
        QFETCH(QList<QStringList>, runs);
        const QString original = QFINDTESTDATA("../data/multimodule");
        const QString project = m_tmp->filePath("multimodule");
        CopyTree(original, project);
        const Snapshot before = Take(project);
        for (const QStringList& paths : runs) {
            const Run run = Tessaly(project, QStringList{"convert"} + paths);
            QCOMPARE(run.status, 0);
            // "Title" equals screen_title, which German translates: kept apart, and counted.
            if (paths.contains("app/src/main/res") || paths.contains(".")) {
                QVERIFY2(run.out.contains(QRegularExpression(
                             QRegularExpression::escape(Shown("app/src/main/res")) +
                             ": [^\n]*再利用した既存の項目 1 個、既存の項目と同じ"
                             "文字列、ただし翻訳あり: 1")),
                         qPrintable(run.out));
            }
        }
        const Snapshot after = Take(project);
        QCOMPARE(after.files.at("docs/layout/example.xml"), before.files.at("docs/layout/example.xml"));
        QVERIFY(!QFileInfo::exists(project + "/docs/values"));
        const QByteArray main = ReadBytes(project + "/app/src/main/res/layout/activity_main.xml");
        QVERIFY(main.contains("\"@string/app_name\""));  // the same text in every language
        for (const char* name : {"@string/greeting\"", "@string/screen_title", "@string/farewell\""}) {
            QVERIFY2(!main.contains(name), name);
        }
        QCOMPARE(Tessaly(project, {"check", "."}).status, 0);

        const QString missing = tessaly::testing::VariantsMissingReason();
        if (!missing.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + missing));
        }
        const QString judged = tessaly::testing::JudgeFixtureVariants(original, project);
        QVERIFY2(judged.isEmpty(), qPrintable(judged));
        // The judge sees what the issue's own mistakes would do: the debug build overriding the
        // name of the main screen's "Main title".
        const QString titleName =
            QString::fromUtf8(main.mid(main.indexOf("id/title\""))).section(u'/', 2, 2).section(u'"', 0, 0);
        const QString debugStrings = project + "/app/src/debug/res/values/strings.xml";
        WriteBytes(debugStrings, ReadBytes(debugStrings).replace(
                                     "</resources>", "<string name=\"" + titleName.toUtf8() +
                                                         "\">Debug panel</string></resources>"));
        QVERIFY(tessaly::testing::JudgeFixtureVariants(original, project)
                    .contains("shows \"Debug panel\", not \"Main title\""));
    }

    // A values file anywhere in the project that is not well-formed stops every res folder of
    // that project (a new name could collide with what it defines), named once with its line
    // and column; nothing changes.
    void brokenValuesFileStopsTheProject() {
        const QString project = m_tmp->filePath("multimodule");
        CopyTree(QFINDTESTDATA("../data/multimodule"), project);
        const QString broken = "lib/src/main/res/values-de/strings.xml";
        QVERIFY(QDir().mkpath(project + "/lib/src/main/res/values-de"));
        WriteBytes(project + u'/' + broken, "<resources>\n<string name=\"x\">x</strin>\n");
        const Snapshot before = Take(project);
        const Run run = Tessaly(project, {"convert", "app/src/main/res"});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err.count(Shown(broken) + ": 整形式の XML ではありません（2 行"), 1);
        QVERIFY2(run.err.contains("変更していません: " + Shown("app/src/main/res")),
                 qPrintable(run.err));
        QCOMPARE(Take(project), before);
    }

    // Modules where the settings file puts them: a library beside the app's folder (projectDir)
    // and an included build. Converted from the app's folder, module by module, or by naming the
    // library's folder, no new name is one that a library gives another text in any language,
    // check then finds nothing in the whole project, and every build shows each text as its
    // literal did.
    void modulesOutsideTheFolderKeepTheirTexts_data() {
        QTest::addColumn<QList<QStringList>>("runs");  // each: the folder to run in, its paths
        QTest::newRow("whole project") << QList<QStringList>{{"App", "."}};
        QTest::newRow("module by module")
            << QList<QStringList>{{"App", "app"}, {"shared-lib", "."}};
        QTest::newRow("the library named by its path")
            << QList<QStringList>{{"App", "../shared-lib", "app"}};
    }
    void modulesOutsideTheFolderKeepTheirTexts() {
        QFETCH(QList<QStringList>, runs);
        const QString original = QFINDTESTDATA("../data/gradle/outside");
        const QString copy = m_tmp->filePath("outside");
        CopyTree(original, copy);
        for (const QStringList& run : runs) {
            const Run done = Tessaly(copy + u'/' + run.first(), QStringList{"convert"} + run.mid(1));
            QVERIFY2(done.status == 0, qPrintable(done.err));
        }
        const Run check = Tessaly(copy + "/App", {"check", "."});
        QVERIFY2(check.status == 0, qPrintable(check.out + check.err));
        const QByteArray main = ReadBytes(copy + "/App/app/src/main/res/layout/activity_main.xml");
        QVERIFY(!main.contains("\"@string/retry\"") && !main.contains("\"@string/title\""));
        const QString missing = tessaly::testing::VariantsMissingReason();
        if (!missing.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + missing));
        }
        const QString judged = tessaly::testing::JudgeVariants(
            original, copy,
            {{"shared-lib/src/main/res"},
             {"ui-kit/widgets/src/main/res"},
             {"shared-lib/src/main/res", "ui-kit/widgets/src/main/res", "App/app/src/main/res"}},
            false, true);
        QVERIFY2(judged.isEmpty(), qPrintable(judged));
    }

    // A git submodule with a settings file of its own, which the app's settings file includes:
    // converted by naming the submodule's folder, from inside it or one of its layouts, the
    // library's "Unknown" does not take the app's name `unknown`.
    void submoduleSeesTheIncludingApp_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("its folder") << "." << "extern/openpgp-api-lib";
        QTest::newRow("from inside") << "extern/openpgp-api-lib" << ".";
        QTest::newRow("one layout")
            << "." << "extern/openpgp-api-lib/openpgp-api/src/main/res/layout/openpgp_status.xml";
    }
    void submoduleSeesTheIncludingApp() {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        const QString original = QFINDTESTDATA("../data/gradle/submodule");
        const QString copy = m_tmp->filePath("submodule");
        CopyTree(original, copy);
        const Run done = Tessaly(copy + u'/' + folder, {"convert", path});
        QVERIFY2(done.status == 0, qPrintable(done.err));
        const QString library = "extern/openpgp-api-lib/openpgp-api/src/main/res";
        const QByteArray layout = ReadBytes(copy + u'/' + library + "/layout/openpgp_status.xml");
        QVERIFY2(layout.contains("\"@string/unknown_2\""), layout.constData());
        const QString missing = tessaly::testing::VariantsMissingReason();
        if (!missing.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + missing));
        }
        const QString judged = tessaly::testing::JudgeVariants(
            original, copy, {{library}, {library, "app/src/main/res"}}, false, true);
        QVERIFY2(judged.isEmpty(), qPrintable(judged));
    }

    // A source set with a second res folder of values alone (res.srcDirs in each form): a new
    // name is none that folder defines, which Gradle would refuse as a duplicate, and a text it
    // holds already is pointed at.
    void declaredResFoldersOfASourceSet_data() {
        QTest::addColumn<QString>("buildFile");
        QTest::addColumn<QString>("script");
        QTest::newRow("Groovy")
            << "build.gradle"
            << "android {\n    namespace 'com.example.srcdirs'\n    sourceSets {\n"
               "        main {\n            res.srcDirs = ['src/main/res', 'src/main/res-strings']\n"
               "        }\n    }\n}\n";
        QTest::newRow("Kotlin")
            << "build.gradle.kts"
            << "android {\n    namespace = \"com.example.srcdirs\"\n    sourceSets {\n"
               "        getByName(\"main\") {\n            res.srcDir(\"src/main/res-strings\")\n"
               "        }\n    }\n}\n";
    }
    void declaredResFoldersOfASourceSet() {
        QFETCH(QString, buildFile);
        QFETCH(QString, script);
        const QString original = QFINDTESTDATA("../data/gradle/srcdirs");
        const QString copy = m_tmp->filePath("srcdirs");
        CopyTree(original, copy);
        WriteBytes(copy + "/app/" + buildFile, script.toUtf8());
        const Run done = Tessaly(copy, {"convert", "."});
        QVERIFY2(done.status == 0, qPrintable(done.err));
        const QByteArray layout = ReadBytes(copy + "/app/src/main/res/layout/activity_main.xml");
        QVERIFY2(layout.contains("\"@string/welcome\"") && layout.contains("\"@string/welcome_2\""),
                 layout.constData());
        QCOMPARE(Tessaly(copy, {"check", "."}).status, 0);
        const QString missing = tessaly::testing::VariantsMissingReason();
        if (!missing.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + missing));
        }
        const QString judged = tessaly::testing::JudgeVariants(
            original, copy, {{"app/src/main/res+app/src/main/res-strings"}}, false, true);
        QVERIFY2(judged.isEmpty(), qPrintable(judged));
    }

    // check agrees with lint's settings in the build file and lint.xml (and reports everything
    // with --no-lint-config); abortOnError changes nothing; a value it cannot read is named with
    // its place and changes nothing either.
    void checkHonoursLintSettings_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("findings");
        QTest::addColumn<QString>("warning");
        QTest::newRow("Groovy lint block")
            << "build.gradle" << "android {\n    lint {\n        disable 'HardcodedText'\n    }\n}\n"
            << 0 << "";
        QTest::newRow("Groovy lintOptions")
            << "build.gradle" << "android { lintOptions { disable 'HardcodedText' } }" << 0 << "";
        QTest::newRow("Kotlin lint block")
            << "build.gradle.kts" << "android {\n    lint {\n        disable += \"HardcodedText\"\n    }\n}\n"
            << 0 << "";
        QTest::newRow("lint.xml")
            << "lint.xml" << "<lint>\n    <issue id=\"HardcodedText\" severity=\"ignore\" />\n</lint>\n"
            << 0 << "";
        QTest::newRow("abortOnError false")
            << "build.gradle.kts" << "android { lint { abortOnError = false } }" << 5 << "";
        QTest::newRow("a value it cannot read")
            << "build.gradle.kts" << "android {\n    lint { disable += libs.lint.ids }\n}\n" << 5
            << "build.gradle.kts:2:12: warning: disable の値を読めません。";
    }
    void checkHonoursLintSettings() {
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(int, findings);
        QFETCH(QString, warning);
        WriteBytes(m_app + "/settings.gradle", "rootProject.name = 'app'\n");
        WriteBytes(m_app + u'/' + file, content.toUtf8());
        const Run check = Tessaly(m_app, {"check", "."});
        QCOMPARE(check.status, findings == 0 ? 0 : 1);
        QCOMPARE(check.out.count(u'\n'), findings);
        QVERIFY2(warning.isEmpty() ? check.err.isEmpty() : check.err.startsWith(warning),
                 qPrintable(check.err));
        const Run all = Tessaly(m_app, {"check", "--no-lint-config", "."});
        QCOMPARE(all.status, 1);
        QCOMPARE(all.out.count(u'\n'), 5);
    }

    // A string the build file defines (resValue) holds its name as a values file's string does:
    // a new entry of that name would stop the build as a duplicate.
    void stringsTheBuildDefinesKeepTheirNames() {
        WriteBytes(m_app + "/settings.gradle", "rootProject.name = 'app'\n");
        WriteBytes(m_app + "/build.gradle",
                   "android {\n    defaultConfig {\n"
                   "        resValue \"string\", \"greeting\", \"Hello from the build\"\n    }\n}\n");
        const Run run = Tessaly(m_app, {"convert", "."});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray layout = ReadBytes(m_app + u'/' + kMain);
        QVERIFY2(!layout.contains("\"@string/greeting\"") && layout.contains("@string/greeting_2"),
                 layout.constData());
    }

    // check prints a text as lint shows it, entities read; JSON keeps it as written beside.
    void checkShowsTextsAsLintDoes() {
        const QString layout = m_app + "/src/main/res/layout/separators.xml";
        WriteBytes(layout,
                   "<TextView xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
                   "    android:text=\"&apos;,&apos; &amp; &#x3C;\" />\n");
        const Run text = Tessaly(m_app, {"check", "src/main/res/layout/separators.xml"});
        QCOMPARE(text.out, Shown("src/main/res/layout/separators.xml") +
                               ":2:19: warning: 文字列リソースになっていない文字列 \"',' & <\" "
                               "[HardcodedText]\n");
        const Run json =
            Tessaly(m_app, {"check", "--format", "json", "src/main/res/layout/separators.xml"});
        const QJsonObject finding = QJsonDocument::fromJson(json.out.toUtf8()).array()[0].toObject();
        QCOMPARE(finding["text"].toString(), QString("&apos;,&apos; &amp; &#x3C;"));
        QCOMPARE(finding["value"].toString(), QString("',' & <"));
    }

    // A layout without write permission bits is left as it is and named, also when the program
    // runs as root, whom the system would let write it; the rest of its unit waits with it.
    void readOnlyLayoutIsLeftAsItIs() {
        const QString layout = m_app + u'/' + kMain;
        QVERIFY(QFile::setPermissions(layout, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
        const Snapshot before = Take(m_app);
        const Run run = Tessaly(m_app, {"convert", "."});
        QCOMPARE(run.status, 2);
#ifdef Q_OS_WIN
        // Windows' reason is the read-only attribute, written in the console's code page.
        QVERIFY2(run.err.contains(Shown(kMain)), qPrintable(run.err));
#else
        QVERIFY2(run.err.contains(Shown(kMain)) && run.err.contains("権限がありません"),
                 qPrintable(run.err));
#endif
        QCOMPARE(Take(m_app), before);
        QVERIFY(QFile::setPermissions(layout, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    // An app whose texts are also in its code (Compose screens, Views activities in Kotlin and
    // Java), a preference screen and its manifest, with a module whose package differs from its
    // namespace and whose source set has no res folder yet: check lists exactly those texts (test
    // sources never), convert moves each it can and names the others with their reason, the
    // output compiles with kotlinc and javac against stubs of the Android and Compose signatures
    // it uses and the R classes aapt2 makes of the converted resources, and aapt2 shows each
    // moved text of code as the code showed it.
    void wholeAppWithCodeConvertsAndBuilds() {
        const QString app = m_tmp->filePath("codeapp");
        CopyTree(QFINDTESTDATA("../data/codeapp"), app);
        // The code of the code scan's own fixture app, in the app module.
        CopyTree(QFINDTESTDATA("../code/fixture/app/src/main/java"), app + "/app/src/main/java");
        const Run listed = Tessaly(app, {"check", "--format", "json", "."});
        QCOMPARE(listed.status, 1);
        std::map<QString, int> byRule;
        QStringList blocked;
        std::map<QString, QString> codeTexts;  // value -> message, of the texts code shows
        for (const QJsonValue& value : QJsonDocument::fromJson(listed.out.toUtf8()).array()) {
            const QJsonObject finding = value.toObject();
            ++byRule[finding["rule"].toString()];
            QVERIFY2(!finding["path"].toString().contains("/test/"), qPrintable(listed.out));
            if (finding["message"].toString().startsWith("変換しない")) {
                blocked << finding["value"].toString();
            } else if (finding["rule"] == "HardcodedCodeText") {
                codeTexts[finding["value"].toString()] = finding["message"].toString();
            }
        }
        // A layout's text, six of the preference screen and two labels; 31 texts of code.
        QCOMPARE(byRule, (std::map<QString, int>{{"HardcodedText", 9}, {"HardcodedCodeText", 31}}));
        blocked.sort();
        QCOMPARE(blocked, (QStringList{"Count: ", "Hi $name", "Settings icon", "Shout", "Title"}));

        const Run run = Tessaly(app, {"convert", "."});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err.count("[HardcodedCodeText]"), 5);
        QVERIFY2(run.out.contains("（うちコードの文字列 25 個、変換しないコードの文字列 5 個）"),
                 qPrintable(run.out));
        const Run after = Tessaly(app, {"check", "."});
        QCOMPARE(after.status, 1);
        QCOMPARE(after.out.count("変換しない文字列"), 5);
        QCOMPARE(after.out.count(u'\n'), 5);
        QVERIFY(QFileInfo::exists(app + "/feature/src/main/res/values/strings.xml"));
        const QByteArray feature =
            ReadBytes(app + "/feature/src/main/kotlin/com/example/feature/ui/FeatureScreen.kt");
        QVERIFY2(feature.contains("import com.example.feature.R\n") &&
                     feature.contains("Text(stringResource(R.string.feature_title))"),
                 feature.constData());

        if (const QString missing = tessaly::testing::VariantsMissingReason(); !missing.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + missing));
        }
        // Each text of code that moved shows in the built app as the code showed it (a template's
        // as its format text).
        std::set<QString> built;
        for (const char* res : {"app/src/main/res", "feature/src/main/res"}) {
            tessaly::testing::VariantStrings shown;
            QCOMPARE(tessaly::testing::LinkVariant(app, {QString(res)}, shown), QString());
            for (const auto& [name, configs] : shown) {
                built.insert(configs.at(QString()));
            }
        }
        for (const auto& [text, message] : codeTexts) {
            // aapt2's dump breaks a line break's line, which its reading here does not join: such
            // a text is looked for as strings.xml writes it.
            if (text.contains(u'\n')) {
                QVERIFY(ReadBytes(app + "/app/" + kStrings).contains(
                    QString(text).replace(u'\n', QStringLiteral("\\n")).toUtf8()));
            } else if (!text.contains(u'$')) {
                QVERIFY2(built.contains(text), qPrintable(text));
            }
        }
        QVERIFY(built.contains("Hi %1$s, you have %2$s new messages"));
        QVERIFY(built.contains("Now 50%% off for %1$s"));

        const QString kotlinc = TESSALY_KOTLINC;
        const QString javac = TESSALY_JAVAC;
        if (kotlinc.isEmpty() || kotlinc.endsWith("NOTFOUND") || javac.isEmpty() ||
            javac.endsWith("NOTFOUND")) {
            QSKIP("converted and linked; not compiled: kotlinc or javac is not installed");
        }
        const QString said = CompileConvertedCode(app, kotlinc, javac);
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }

    // Every app of the corpus: converted without a display, nothing left for check, no new name
    // a reviewer sends back (a default id or a widget word alone, a capital letter, more than 40
    // characters, a name that differs from another only in case), and every converted text shows
    // in the built app (aapt2) what its literal showed.
    void corpusConvertsAndShowsTheSameTexts() {
        const QString corpus = qEnvironmentVariable("TESSALY_CORPUS");
        if (corpus.isEmpty() || !QFileInfo(corpus).isDir()) {
            QSKIP("no corpus (TESSALY_CORPUS names ../shared/corpus)");
        }
        const QString copy = m_tmp->filePath("corpus");
        CopyTree(corpus, copy);
        const Snapshot before = Take(copy);
        VerifyConvertedAsLintReadsIt(copy, before);
        for (const QString& res : tessaly::core::FindResFolders(copy)) {
            CheckNewNames(before, copy, res);
        }

        const QString aapt = QString::fromStdString(tessaly::testing::AaptMissingReason());
        if (!aapt.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + aapt));
        }
        // Every build variant of every app links and shows each converted text in every language
        // as the layout's own source set does (its values: the corpus lacks the libraries that
        // its layouts' attributes come from).
        if (const QString missing = tessaly::testing::VariantsMissingReason(); missing.isEmpty()) {
            const QString judged =
                tessaly::testing::JudgeVariants(corpus, copy, CorpusVariants(copy), true, false);
            QVERIFY2(judged.isEmpty(), qPrintable(judged));
        } else {
            qWarning("variants not linked: %s", qPrintable(missing));
        }
        for (const QString& res : tessaly::core::FindResFolders(copy)) {
            const tessaly::ExistingStrings entries = tessaly::core::ReadExistingStrings(
                QString::fromUtf8(ReadBytes(res + "/values/strings.xml")));
            std::vector<tessaly::Text> values;
            std::vector<tessaly::Text> contents;
            for (const QString& layout : tessaly::core::FindLayoutFiles(res)) {
                const QString relative = QDir(copy).relativeFilePath(layout);
                PairLiterals(before.files.at(relative).first, ReadBytes(layout), entries, values,
                             contents);
            }
            const tessaly::testing::CompiledTexts built =
                tessaly::testing::CompileTexts(values, contents);
            QVERIFY2(built.built, built.log.c_str());
            QCOMPARE(built.attributes.size(), values.size());
            QCOMPARE(built.strings.size(), values.size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                QVERIFY2(built.attributes[i] == built.strings[i],
                         qPrintable(res + ": " + QString::fromStdU16String(values[i])));
            }
        }
    }

    // What real apps hold and the corpus lacks: data binding in single quotes, a commented-out
    // view, a theme reference, format texts, an empty hint, a spinner's prompt, a menu with a
    // suppressed item, a translated entry and a preference screen, whose texts convert too.
    void realAppConvertsAsLintReadsIt() {
        const QString app = m_tmp->filePath("realapp");
        CopyTree(QFINDTESTDATA("../data/realapp"), app);
        const Snapshot before = Take(app);
        const Run check = Tessaly(app, {"check", "."});
        QCOMPARE(check.status, 1);
        QCOMPARE(check.out.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({Shown(kRes + "/layout/activity_detail.xml") + ":25:27: warning: "
                                     "文字列リソースになっていない文字列 \"Name\" [HardcodedText]",
                              Shown(kRes + "/layout/activity_detail.xml") + ":34:27: warning: "
                                     "文字列リソースになっていない文字列 \"%s and %d\" [HardcodedText]",
                              Shown(kRes + "/layout/activity_detail.xml") + ":39:27: warning: "
                                     "文字列リソースになっていない文字列 \"设置70%的宽度，10%的高度\" "
                                     "[HardcodedText]",
                              Shown(kRes + "/layout/activity_detail.xml") + ":50:29: warning: "
                                     "文字列リソースになっていない文字列 \"Sort by\" [HardcodedText]",
                              Shown(kRes + "/menu/main.xml") + ":6:24: warning: "
                                     "文字列リソースになっていない文字列 \"Share\" [HardcodedText]",
                              Shown(kRes + "/menu/main.xml") + ":11:56: warning: "
                                     "文字列リソースになっていない文字列 \"OK\" [HardcodedText]",
                              Shown(kRes + "/xml/preferences.xml") + ":3:52: warning: "
                                     "文字列リソースになっていない文字列 \"About\" [HardcodedText]",
                              Shown(kRes + "/xml/preferences.xml") + ":3:76: warning: "
                                     "文字列リソースになっていない文字列 \"Version and licences\" "
                                     "[HardcodedText]"}));
        const Run run = VerifyConvertedAsLintReadsIt(app, before);
        QVERIFY2(run.out.contains(QStringLiteral("再利用した既存の項目 1 個、既存の項目と同じ文字列、ただし翻訳あり: 1")),
                 qPrintable(run.out));
        // Menus are counted as menus.
        QVERIFY2(run.out.contains(QStringLiteral("レイアウト 1 個中 1 個、メニュー 1 個中 1 個、"
                                                 "設定画面とマニフェスト 1 個中 1 個を変更")),
                 qPrintable(run.out));
        // "Name" is 名前 in Japanese: it gets an entry of its own; "OK" has no translation and
        // reuses the entry; the texts strict aapt2 reads as formats are marked.
        const QByteArray strings = ReadBytes(app + u'/' + kStrings);
        QVERIFY2(strings.contains("<string name=\"name_2\">Name</string>"), strings);
        QVERIFY2(strings.contains("<string name=\"progress\" formatted=\"false\">%s and %d</string>"),
                 strings);
        QVERIFY2(ReadBytes(app + "/" + kRes + "/menu/main.xml").contains("android:title='@string/ok'"),
                 strings);
        const QString said = CompileStrict(app + u'/' + kStrings);
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }

    // Japanese and Chinese texts without ids are named in English from their meaning, the
    // account counts them apart, and a text the glossary does not cover keeps its place name.
    void japaneseAndChineseTextsNamedFromTheirMeaning() {
        const QString app = m_tmp->filePath("cjkapp");
        CopyTree(QFINDTESTDATA("../data/cjkapp"), app);
        const Run run = Tessaly(app, {"convert", "."});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("（名前の元: ID 2、文字列 0、意味 8、場所 1、仮の名前 0）")),
                 qPrintable(run.out));
        const QByteArray strings = ReadBytes(app + u'/' + kStrings);
        for (const char* entry :
             {"<string name=\"sign_in\">登录</string>", "<string name=\"username\">用户名</string>",
              "<string name=\"password\">密码</string>", "<string name=\"cancel\">取消</string>",
              "<string name=\"loading\">加载中…</string>", "<string name=\"settings\">設定</string>",
              "<string name=\"cancel_2\">キャンセル</string>",
              "<string name=\"forgot_password\">忘记密码？</string>",
              "<string name=\"save\">保存</string>",
              "<string name=\"activity_login_text_7\">吾輩は猫である</string>"}) {
            QVERIFY2(strings.contains(entry), qPrintable(QString::fromUtf8(strings)));
        }
    }

    void speaksTheSystemsLanguage_data();
    void speaksTheSystemsLanguage();

private:
    // check lists exactly what lint reports (as Qt's XML reader reads the files); convert changes
    // only those attributes, into references, and the strings file; check then finds nothing; no
    // reused entry shows another text in any language.
    // Compiles the converted code app: R of each module from its converted res folder and
    // manifest (aapt2 link --java), then its Kotlin with kotlinc and its Java with javac, against
    // the stubs of the code scan's tests. Empty when it built, else what failed.
    static QString CompileConvertedCode(const QString& app, const QString& kotlinc,
                                        const QString& javac) {
        const QString work = app + "/../codeapp-build";
        QDir().mkpath(work + "/gen");
        const std::pair<QString, QString> modules[] = {{"app", "com.example.app"},
                                                       {"feature", "com.example.feature"}};
        for (const auto& [module, ns] : modules) {
            const QString res = app + u'/' + module + "/src/main/res";
            const QString zip = work + u'/' + module + ".zip";
            // The module's own manifest where it has one, so that its labels resolve; the
            // namespace stands in it as the build puts it there.
            QByteArray manifest =
                "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\"/>";
            if (QFileInfo::exists(app + u'/' + module + "/src/main/AndroidManifest.xml")) {
                manifest = ReadBytes(app + u'/' + module + "/src/main/AndroidManifest.xml");
            }
            manifest.replace("<manifest ", "<manifest package=\"" + ns.toUtf8() + "\" ");
            WriteBytes(work + u'/' + module + "-manifest.xml", manifest);
            for (const QStringList& args :
                 {QStringList{"compile", "--legacy", "--dir", res, "-o", zip},
                  QStringList{"link", "-I", tessaly::testing::kFrameworkRes, "--manifest",
                              work + u'/' + module + "-manifest.xml", "--java", work + "/gen",
                              "-o", work + u'/' + module + ".apk", zip}}) {
                if (const QString failed = tessaly::testing::RunTool(work, "aapt2", args);
                    !failed.isEmpty()) {
                    return failed;
                }
            }
        }
        QStringList kotlin;
        QStringList java;
        for (const QString& folder : {app, QString(TESSALY_CODE_STUBS), work + "/gen"}) {
            QDirIterator it(folder, {"*.kt", "*.java"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // The stubs' own R stands in for the one aapt2 made, and tests are not built.
                if (path.contains("/stubs/com/example/") || path.contains("/src/test/")) {
                    continue;
                }
                (path.endsWith(".kt") ? kotlin : java) << path;
            }
        }
        if (const QString failed = tessaly::testing::RunTool(
                work, kotlinc, QStringList{"-nowarn", "-d", work + "/kotlin"} + kotlin + java);
            !failed.isEmpty()) {
            return failed;
        }
        return tessaly::testing::RunTool(
            work, javac, QStringList{"-nowarn", "-d", work + "/java", "-cp", work + "/kotlin"} + java);
    }

    static Run VerifyConvertedAsLintReadsIt(const QString& folder, const Snapshot& before) {
        const Run check = Tessaly(folder, {"check", "."});
        std::map<QString, QStringList> listed;
        for (const auto& [path, values] : ListedLiterals(check.out)) {
            listed[QDir::cleanPath(QDir::fromNativeSeparators(path))] = values;
        }
        const std::map<QString, QStringList> lint = LintLiterals(folder);
        [&] { QCOMPARE(listed, lint); }();
        const Run run = Tessaly(folder, {"convert", "."});
        [&] { QVERIFY2(run.status == 0, qPrintable(run.err)); }();
        const Run after = Tessaly(folder, {"check", "."});
        [&] { QVERIFY2(after.status == 0, qPrintable(after.out + after.err)); }();

        const Snapshot now = Take(folder);
        int converted = 0;
        int listedCount = 0;
        for (const auto& [path, values] : lint) {
            listedCount += static_cast<int>(values.size());
        }
        std::map<QString, QStringList> namesByRes;  // the names converted attributes now use
        for (const auto& [path, file] : before.files) {
            const QByteArray& bytes = now.files.at(path).first;
            if (bytes == file.first || path.endsWith(u"/values/strings.xml")) {
                continue;
            }
            QString why;
            const QString res = path.section(u'/', 0, -3);
            const int changed = ConvertedAttributes(file.first, bytes, why, namesByRes[res]);
            [&] { QVERIFY2(changed > 0, qPrintable(path + ": " + why)); }();
            converted += changed;
        }
        [&] { QCOMPARE(converted, listedCount); }();
        for (const auto& [res, names] : namesByRes) {
            CheckReusedEntriesShowTheSameText(folder + u'/' + res, names);
        }
        return run;
    }

    // Three copies made by `make`: the dry run's patch of `path` goes into the first with git
    // apply and into the second with patch -p1, and the third is converted; all three then hold
    // the same bytes. With `absolute`, each command runs in another folder on the absolute path,
    // and the patch is applied from the root.
    void VerifyPatchesAsConvert(const std::function<void(const QString&)>& make,
                                const QString& path, bool absolute) {
        for (const QString copy : {"git", "patch", "convert"}) {
            const QString folder = m_tmp->filePath(copy);
            QVERIFY(QDir().mkpath(folder + "/elsewhere"));
            make(folder);
            const QString from = absolute ? folder + "/elsewhere" : folder;
            const QString target = absolute ? folder + u'/' + path : path;
            const Run run =
                Tessaly(from, copy == "convert" ? QStringList{"convert", target}
                                                : QStringList{"convert", "--dry-run", target});
            QVERIFY2(run.status == 0, qPrintable(run.err));
            if (copy == "convert") {
                continue;
            }
            QVERIFY2(run.out.contains("\n+++ b/" + (absolute ? target.mid(1) : target) + u'/') &&
                         !run.out.contains("a//"),
                     qPrintable(run.out));
            const QString patch = m_tmp->filePath(copy + ".patch");
            WriteBytes(patch, run.out.toUtf8());
            const QString applyFrom = absolute ? QDir::rootPath() : folder;
            const Run applied = copy == "git"
                                    ? Execute(applyFrom, "git", {"apply", patch})
                                    : Execute(applyFrom, "patch", {"-p1", "--batch", "-i", patch});
            QVERIFY2(applied.status == 0, qPrintable(copy + ": " + applied.out + applied.err));
        }
        const std::map<QString, QByteArray> converted =
            Contents(m_tmp->filePath("convert/" + path));
        for (const QString copy : {"git", "patch"}) {
            const std::map<QString, QByteArray> applied =
                Contents(m_tmp->filePath(copy + u'/' + path));
            QCOMPARE(applied.size(), converted.size());
            for (const auto& [file, bytes] : converted) {
                QVERIFY2(applied.contains(file) && applied.at(file) == bytes,
                         qPrintable(copy + ": " + file));
            }
        }
    }

    // A name the strings file had before the conversion shows, in every other language that
    // defines it, the text the default language gives it.
    static void CheckReusedEntriesShowTheSameText(const QString& res, const QStringList& names) {
        const auto read = [&](const QString& path) {
            return tessaly::core::ReadExistingStrings(QString::fromUtf8(ReadBytes(path)));
        };
        const tessaly::ExistingStrings defaults = read(res + "/values/strings.xml");
        for (const QString& folder : QDir(res).entryList({"values-*"}, QDir::Dirs)) {
            const QString translation = res + u'/' + folder + "/strings.xml";
            if (!QFileInfo::exists(translation)) {
                continue;
            }
            const tessaly::ExistingStrings other = read(translation);
            for (const QString& name : names) {
                const auto found = other.find(name.toStdU16String());
                if (found != other.end()) {
                    QVERIFY2(defaults.count(found->first) != 0 &&
                                 found->second == defaults.at(found->first),
                             qPrintable(translation + ": " + name));
                }
            }
        }
    }

    // What aapt2 says compiling a strings file strictly and as a build does (--legacy); empty
    // when both accept it.
    QString CompileStrict(const QString& strings) {
        if (!tessaly::testing::AaptMissingReason().empty()) {
            return {};
        }
        QString said;
        for (const QStringList& mode : {QStringList(), QStringList("--legacy")}) {
            QProcess aapt2;
            aapt2.setProcessChannelMode(QProcess::MergedChannels);
            aapt2.start("aapt2", QStringList("compile") + mode + QStringList{"-o", m_tmp->path(), strings});
            if (!aapt2.waitForFinished(60000) || aapt2.exitCode() != 0) {
                said += QString::fromUtf8(aapt2.readAll());
            }
        }
        return said;
    }

    // The names a conversion added to a res folder's strings file: none is an id the layout editor
    // gives by itself (a widget's class name with a number, one letter repeated), has a capital
    // letter, or differs from another name of the file only in case.
    static void CheckNewNames(const Snapshot& before, const QString& copy, const QString& res) {
        static const QRegularExpression defaultId(
            QStringLiteral("^(text_?view|button|text|edit_?text|image_?view|image_?button|"
                           "check_?box|radio_?button|switch|spinner|view|layout|tv|txt|btn|bt|"
                           "et|edt|iv|img|cb|rb|sw|([a-z])\\2*)_?[0-9]*(_[0-9]+)?$"),
            QRegularExpression::CaseInsensitiveOption);
        const QString strings = res + "/values/strings.xml";
        const auto old = before.files.find(QDir(copy).relativeFilePath(strings));
        const tessaly::ExistingStrings existing = tessaly::core::ReadExistingStrings(
            old == before.files.end() ? QString() : QString::fromUtf8(old->second.first));
        std::map<QString, QString> spellingByFolded;
        for (const auto& [name, content] : tessaly::core::ReadExistingStrings(
                 QString::fromUtf8(ReadBytes(strings)))) {
            const QString spelt = QString::fromStdU16String(name);
            const auto [held, added] = spellingByFolded.emplace(spelt.toLower(), spelt);
            if (existing.contains(name)) {
                continue;
            }
            QVERIFY2(!defaultId.match(spelt).hasMatch(), qPrintable(res + ": " + spelt));
            QVERIFY2(spelt == spelt.toLower(), qPrintable(res + ": " + spelt));
            QVERIFY2(spelt.size() <= 40, qPrintable(res + ": " + spelt));
            QVERIFY2(added, qPrintable(res + ": " + spelt + " and " + held->second));
        }
    }

    // Each literal of a layout as it was, with the content of the entry that the converted
    // layout names in its place. The texts before each literal are equal, so the converted
    // layout's reference stands where the literal stood, shifted by the earlier replacements.
    static void PairLiterals(const QByteArray& original, const QByteArray& converted,
                             const tessaly::ExistingStrings& entries,
                             std::vector<tessaly::Text>& values,
                             std::vector<tessaly::Text>& contents) {
        const std::u16string old = QString::fromUtf8(original).toStdU16String();
        const std::u16string now = QString::fromUtf8(converted).toStdU16String();
        std::ptrdiff_t shift = 0;
        for (const tessaly::LiteralRecord& literal :
             tessaly::ExtractStringResources(old, tessaly::LiteralSet::Lint)) {
            if (literal.ignored) {
                continue;
            }
            const tessaly::LiteralSpan span = literal.span;
            const std::size_t at =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.begin) + shift);
            QVERIFY(now.compare(at, 8, u"@string/") == 0);
            const std::size_t end = now.find(old[span.begin - 1], at);
            const std::u16string name = now.substr(at + 8, end - at - 8);
            QVERIFY2(entries.contains(name), qPrintable(QString::fromStdU16String(name)));
            values.push_back(old.substr(span.begin, span.end - span.begin));
            contents.push_back(entries.at(name));
            shift += static_cast<std::ptrdiff_t>(end - at) -
                     static_cast<std::ptrdiff_t>(span.end - span.begin);
        }
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_app;
};

void TestCommandLine::speaksTheSystemsLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("english");
    QTest::newRow("C") << "C" << true;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << true;
    QTest::newRow("ja_JP.UTF-8") << "ja_JP.UTF-8" << false;
}

// check, convert, help and errors in the system's language: English in lint's own words, or the
// Japanese texts of the code; in English no Japanese at all, Qt's own texts included.
void TestCommandLine::speaksTheSystemsLanguage() {
    QFETCH(QString, lang);
    QFETCH(bool, english);
    const auto expect = [english](const char* japanese, const char* inEnglish) {
        return QString::fromUtf8(english ? inEnglish : japanese);
    };
    QList<Run> runs;
    const auto run = [&](const QStringList& arguments) {
        runs.append(Tessaly(m_tmp->path(), arguments, lang));
        return runs.back();
    };

    const Run check = run({"check", "app"});
    QCOMPARE(check.status, 1);
    QCOMPARE(
        check.out.section(u'\n', 0, 0),
        Shown("app/" + kMain) +
            expect(":6:56: warning: 文字列リソースになっていない文字列 \"Hello\" [HardcodedText]",
                   ":6:56: warning: Hardcoded string \"Hello\", should use @string resource "
                   "[HardcodedText]"));
    // The machine-readable reports carry the same message, and SARIF its rule's texts.
    const Run json = run({"check", "--format", "json", "app"});
    QVERIFY(json.out.contains(expect("文字列リソースになっていない文字列 \\\"Hello\\\"",
                                     "Hardcoded string \\\"Hello\\\", should use @string")));
    const Run sarif = run({"check", "--format", "sarif", "app"});
    QVERIFY(sarif.out.contains(
        expect("String リソースになっていないリテラル文字列", "Hardcoded text")));
    QVERIFY(sarif.out.contains(expect("翻訳できません", "cannot be translated")));
    const QString summary =
        Shown("app/" + kRes) +
        expect(
            ": レイアウト 2 個中 2 個を変更、文字列 5 個を変換、新しい項目 3 "
            "個、再利用した既存の項目 "
            "1 個、既存の項目と同じ文字列、ただし翻訳あり: 0（名前の元: ID 1、文字列 2、意味 0、"
            "場所 0、仮の名前 0）\n",
            ": changed 2 of 2 layouts, strings converted: 5, new entries: 3, existing entries "
            "reused: 1, same text as an existing entry but translated: 0 (names from id: 1, "
            "text: 2, meaning: 0, place: 0, placeholder: 0)\n");
    const Run dryRun = run({"convert", "--dry-run", "app"});
    QCOMPARE(dryRun.status, 0);
    QCOMPARE(dryRun.err, summary);
    const Run convert = run({"convert", "app"});
    QCOMPARE(convert.status, 0);
    QCOMPARE(convert.out, summary);

    const Run wrongFormat = run({"check", "--format", "xml", "app"});
    QCOMPARE(wrongFormat.err,
             expect("tessaly: --format には text、json、sarif のどれかを指定してください。\n",
                    "tessaly: --format must be text, json or sarif.\n"));
    const Run unknownVerb = run({"lint"});
    QVERIFY2(unknownVerb.err.contains(expect("ウィンドウを開きます", "to open the window")),
             qPrintable(unknownVerb.err));

    const Run help = run({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.contains(
                 expect("Android レイアウト XML のリテラル文字列を String リソースに移します。",
                        "Moves the hardcoded strings of Android layout XML into "
                        "string resources.")),
             qPrintable(help.out));
    QVERIFY(help.out.contains(expect("このヘルプを表示します。", "Displays this help.")));
    // Qt's own words in the same language.
    QVERIFY(
        help.out.contains(expect("バージョン情報を表示する。", "Displays version information.")));
    const Run convertHelp = run({"convert", "--help"});
    QVERIFY(convertHelp.out.contains(
        expect("ファイルを変更せず、変更内容を unified diff 形式で表示します",
               "Changes no file; prints the changes as a unified")));
    const Run checkHelp = run({"check", "--help"});
    QVERIFY(checkHelp.out.contains(expect("見つかったときの終了コードは 1", "Exit code 1 when")));

    const Run noPath = run({"convert"});
    QCOMPARE(noPath.status, 2);
    QCOMPARE(noPath.err,
             expect("tessaly: PATH を指定してください。\n", "tessaly: PATH is missing.\n"));
    const Run missing = run({"check", "nowhere"});
    QCOMPARE(missing.err,
             expect("tessaly: nowhere: 見つかりません。\n", "tessaly: nowhere: not found.\n"));
    const Run wrongOption = run({"convert", "--bogus", "app"});
    QCOMPARE(wrongOption.err, expect("tessaly: 'bogus' は未知のオプションです。\n",
                                     "tessaly: Unknown option 'bogus'.\n"));

    if (english) {
        static const QRegularExpression japanese(
            QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}]"));
        for (const Run& r : runs) {
            QVERIFY2(!(r.out + r.err).contains(japanese), qPrintable(r.out + r.err));
        }
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_cli.moc"
