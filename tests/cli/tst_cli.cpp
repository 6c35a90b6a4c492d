// tessaly convert and tessaly check through the real program, with no display in its
// environment, on real folders in a temporary place.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

#include "core/ResFolders.h"
#include "core/StringsDocument.h"
#include "engine/ConversionRules.h"
#include "tests/engine/AaptSupport.h"
#include "tests/gui/TestSupport.h"

using tessaly::testing::CopyTree;
using tessaly::testing::ReadBytes;
using tessaly::testing::SmallDisk;
using tessaly::testing::WriteBytes;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run Tessaly(const QString& folder, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(TESSALY_PROGRAM, arguments);
    if (!process.waitForFinished(300000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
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
            kMain +
            ":6:56: warning: 文字列リソースになっていない文字列 \"Hello\" [HardcodedText]\n" +
            kMain +
            ":7:27: warning: 文字列リソースになっていない文字列 \"Don't panic\" [HardcodedText]\n" +
            kMain +
            ":7:68: warning: 文字列リソースになっていない文字列 \"Settings\" [HardcodedText]\n" +
            kLand +
            ":3:29: warning: 文字列リソースになっていない文字列 \"Hello\" [HardcodedText]\n" +
            kLand +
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
        QVERIFY2(run.err.contains("other/" + kLand + ": 整形式の XML ではありません"),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains("other/" + kStrings + ": "), qPrintable(run.err));
        QCOMPARE(Take(other), refused);
        WriteBytes(other + u'/' + kStrings, "<resources></resources>");
        QCOMPARE(Tessaly(m_app, {"check", "."}).status, 0);
        // check reads what the scan can read, well-formed or not, and stops only at what it
        // cannot decode.
        QCOMPARE(Tessaly(other, {"check", "."}).status, 1);
        WriteBytes(other + u'/' + kLand, "<A android:text=\"\xC3\x28\"/>");
        const Run check = Tessaly(other, {"check", "."});
        QCOMPARE(check.status, 2);
        QVERIFY2(check.err.contains("UTF-8 として正しくないバイト"), qPrintable(check.err));
        // The layouts that can be read are still listed.
        QVERIFY2(check.out.contains(kMain + ":"), qPrintable(check.out));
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
    }
    void exitStatusesOfTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Snapshot before = Take(m_app);
        const Run run = Tessaly(m_app, arguments);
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
                 QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n\n"
                            "    <string name=\"p_hello\">Hello</string>\n"
                            "    <string name=\"p_your_name\">Your name</string>\n"
                            "</resources>\n"));
        QVERIFY(
            ReadBytes(m_app + u'/' + kLand).endsWith("\"@string/p_your_name\" />\n</FrameLayout>"));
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

    // Every app of the corpus: converted without a display, nothing left for check, no new name
    // a reviewer sends back (a default id, a capital letter, a name that differs from another only
    // in case), and every converted text shows in the built app (aapt2) what its literal showed.
    void corpusConvertsAndShowsTheSameTexts() {
        const QString corpus = qEnvironmentVariable("TESSALY_CORPUS");
        if (corpus.isEmpty() || !QFileInfo(corpus).isDir()) {
            QSKIP("no corpus (TESSALY_CORPUS names ../shared/corpus)");
        }
        const QString copy = m_tmp->filePath("corpus");
        CopyTree(corpus, copy);
        const Snapshot before = Take(copy);
        QCOMPARE(Tessaly(copy, {"check", "."}).status, 1);
        const Run run = Tessaly(copy, {"convert", "."});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const Run after = Tessaly(copy, {"check", "."});
        QVERIFY2(after.status == 0, qPrintable(after.out + after.err));
        for (const QString& res : tessaly::core::FindResFolders(copy)) {
            CheckNewNames(before, copy, res);
        }

        const QString aapt = QString::fromStdString(tessaly::testing::AaptMissingReason());
        if (!aapt.isEmpty()) {
            QSKIP(qPrintable("converted; not built: " + aapt));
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

private:
    // The names a conversion added to a res folder's strings file: none is an id the layout editor
    // gives by itself (a widget's class name with a number, one letter repeated), has a capital
    // letter, or differs from another name of the file only in case.
    static void CheckNewNames(const Snapshot& before, const QString& copy, const QString& res) {
        static const QRegularExpression defaultId(
            QStringLiteral("^(text_?view|button|text|edit_?text|image_?view|image_?button|"
                           "check_?box|radio_?button|switch|spinner|view|([a-z])\\2*)_?[0-9]*"
                           "(_[0-9]+)?$"),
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
        const std::vector<tessaly::LiteralSpan> spans = tessaly::FindLiterals(old);
        const std::vector<bool> ignored = tessaly::FindIgnoredLiterals(old, spans);
        std::ptrdiff_t shift = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (ignored[i]) {
                continue;
            }
            const std::size_t at =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(spans[i].begin) + shift);
            QVERIFY(now.compare(at, 8, u"@string/") == 0);
            const std::size_t end = now.find(u'"', at);
            const std::u16string name = now.substr(at + 8, end - at - 8);
            QVERIFY2(entries.contains(name), qPrintable(QString::fromStdU16String(name)));
            values.push_back(old.substr(spans[i].begin, spans[i].end - spans[i].begin));
            contents.push_back(entries.at(name));
            shift += static_cast<std::ptrdiff_t>(end - at) -
                     static_cast<std::ptrdiff_t>(spans[i].end - spans[i].begin);
        }
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_app;
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_cli.moc"
