// The window's folder mode through the real dialog: a res folder parsed into one list, a row
// renamed, the naming command, the layout chooser and Save, compared with what the command line
// writes on a copy of the same folder; and the folder's refusals and questions.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "core/ResFolders.h"
#include "core/RowsModel.h"
#include "core/StringsDocument.h"
#include "engine/AndroidRules.h"
#include "engine/ConversionRules.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "platform/MessageBox.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/engine/AaptSupport.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"
#include "tests/gui/TestSupport.h"
#include "tests/gui/VariantBuild.h"

using namespace tessaly::res;
using tessaly::core::RowsModel;
using tessaly::testing::CopyTree;
using tessaly::testing::EditCell;
using tessaly::testing::FilePanel;
using tessaly::testing::LayoutChooser;
using tessaly::testing::ReadBytes;
using tessaly::testing::Run;
using tessaly::testing::TypeInto;
using tessaly::testing::WriteBytes;

namespace {

using tessaly::testing::RecordingMessages;

void ClickTab(CTessalyDlg& dlg, int tab) {
    QTabBar* bar = dlg.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCOMPARE(dlg.Tabs()->currentIndex(), tab);
}

// `tessaly convert` on a folder, with no display; returns what it said when it failed.
QString Convert(const QString& folder) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(TESSALY_PROGRAM, {"convert", "."});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return QString::fromUtf8(process.readAllStandardError()) + "convert failed";
    }
    return {};
}

const QString kRes = QStringLiteral("src/main/res/");
const QStringList kFiles = {QStringLiteral("values/strings.xml"),
                            QStringLiteral("layout/activity_main.xml"),
                            QStringLiteral("layout-land/activity_main.xml")};

}  // namespace

class TestFolderMode : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_app = m_tmp->filePath("app");
        CopyTree(QFINDTESTDATA("../data/app"), m_app);
        m_messages = std::make_unique<RecordingMessages>();
        m_scope = std::make_unique<Scope>(tessaly::platform::MessageRunnerSlot(), m_messages.get());
        m_window = std::make_unique<tessaly::testing::DialogWindow>();
        QVERIFY(m_window->Show());
    }

    void cleanup() {
        m_window.reset();
        m_scope.reset();
        m_messages.reset();
        m_tmp.reset();
    }

    // Parse lists every converted literal of both layout folders with its file; a row renamed
    // by hand, the naming command for the others, the chooser showing a row's layout; Save
    // writes what the command line writes with the same names, and the saved tree builds.
    void parseNameAndSaveAsTheCommandLine() {
        CTessalyDlg& dlg = m_window->dlg;
        CListCtrlEx* list = dlg.List();
        ParseFolder(m_app);
        QCOMPARE(m_messages->Log(), QStringList());
        ClickTab(dlg, 1);
        const QStringList values = {"Hello", "Don't panic", "Settings", "Hello", "Your name"};
        const QStringList files = {"layout/activity_main.xml", "layout/activity_main.xml",
                                   "layout/activity_main.xml", "layout-land/activity_main.xml",
                                   "layout-land/activity_main.xml"};
        QCOMPARE(list->GetItemCount(), int(values.size()));
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QCOMPARE(list->GetItemText(row, 1), values[row]);
            QCOMPARE(list->GetItemText(row, RowsModel::kFileColumn), files[row]);
        }

        // The naming command by its shortcut, then one row renamed by hand.
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        const QString proposed = list->GetItemText(1, 0);
        QVERIFY(!proposed.isEmpty());
        QCOMPARE(list->GetItemText(2, 0), QStringLiteral("settings"));  // the existing entry
        QCOMPARE(list->GetItemText(3, 0), list->GetItemText(0, 0));     // one name per text
        EditCell(list, 1, 0, QStringLiteral("calm_down"));
        QCOMPARE(list->GetCellWarning(1, 0), QString());

        // Every path shows whole.
        QVERIFY(list->header()->sectionSize(RowsModel::kFileColumn) >=
                list->fontMetrics().horizontalAdvance(files[4]) + 4);

        // The land layout's row brings its layout to "変換", with the names as they are now.
        list->setCurrentIndex(list->model()->index(4, 0));
        ClickTab(dlg, 0);
        QVERIFY(LayoutChooser(dlg)->isVisible());
        QCOMPARE(LayoutChooser(dlg)->count(), 2);
        QCOMPARE(LayoutChooser(dlg)->currentText(), files[4]);
        const QString shownLand = dlg.LayoutResult()->toPlainText();
        QVERIFY(shownLand.contains("@string/" + list->GetItemText(4, 0)));
        LayoutChooser(dlg)->setFocus();
        QTest::keyClick(LayoutChooser(dlg), Qt::Key_Up);
        QCOMPARE(LayoutChooser(dlg)->currentText(), files[0]);
        QVERIFY(dlg.LayoutResult()->toPlainText().contains("@string/calm_down"));

        QTest::keyClick(&dlg, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_messages->Log(), QStringList());
        QVERIFY(dlg.windowTitle().endsWith(QStringLiteral(" — 保存しました")));

        // The command line on a copy of the same tree, with the hand-made name put in its place.
        const QString copy = m_tmp->filePath("copy");
        CopyTree(QFINDTESTDATA("../data/app"), copy);
        QCOMPARE(Convert(copy), QString());
        for (const QString& file : kFiles) {
            QByteArray expected = ReadBytes(copy + u'/' + kRes + file);
            expected.replace("\"" + proposed.toUtf8() + "\"", "\"calm_down\"");
            expected.replace("@string/" + proposed.toUtf8() + "\"", "@string/calm_down\"");
            QCOMPARE(QString::fromUtf8(ReadBytes(m_app + u'/' + kRes + file)),
                     QString::fromUtf8(expected));
        }
        QCOMPARE(shownLand.trimmed(),
                 QString::fromUtf8(ReadBytes(m_app + u'/' + kRes + kFiles[2])).trimmed());

        // A second Save asks nothing: the window knows the files it wrote.
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log(), QStringList());

        // Each reference written in a literal's place names an entry that shows, built by aapt2
        // as an app's build does, what the literal showed.
        const tessaly::ExistingStrings entries = tessaly::core::ReadExistingStrings(
            QString::fromUtf8(ReadBytes(m_app + u'/' + kRes + kFiles[0])));
        std::vector<tessaly::Text> literals;
        std::vector<tessaly::Text> contents;
        static const QRegularExpression reference(
            QStringLiteral("android:(text|hint|contentDescription)=\"@string/([^\"]*)\""));
        for (const QString& file : {kFiles[1], kFiles[2]}) {
            const QString layout = QString::fromUtf8(ReadBytes(m_app + u'/' + kRes + file));
            for (const QRegularExpressionMatch& m : reference.globalMatch(layout)) {
                if (m.captured(1) == QLatin1String("hint") && m.captured(2) == "settings") {
                    continue;  // a reference before the conversion
                }
                const auto entry = entries.find(m.captured(2).toStdU16String());
                QVERIFY(entry != entries.end());
                QVERIFY(literals.size() < std::size_t(values.size()));
                literals.push_back(values[int(literals.size())].toStdU16String());
                contents.push_back(entry->second);
            }
        }
        QCOMPARE(literals.size(), std::size_t(values.size()));
        if (const std::string missing = tessaly::testing::AaptMissingReason(); !missing.empty()) {
            QSKIP(missing.c_str());
        }
        const tessaly::testing::CompiledTexts built =
            tessaly::testing::CompileTexts(literals, contents);
        QVERIFY2(built.built, built.log.c_str());
        QCOMPARE(built.strings, built.attributes);
    }

    // Back on "変換" from a row deep in a long layout, the layout is scrolled to that row's line
    // and its reference is selected, wherever the references before it on the line moved it.
    // A path too long for half the list is elided in its middle and whole in its tooltip.
    void rowChosenOnTheListIsShownInItsLayout() {
        const QString res = m_tmp->filePath("res");
        const QString longPath = "layout-sw600dp-land/" + QString(120, u'x') + ".xml";
        QByteArray layout =
            "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">\n";
        const QByteArray views = QByteArray("<View/>\n").repeated(150);
        layout += views + "<TextView android:text=\"A\" android:hint=\"Second on the line\"/>\n" +
                  views + "</LinearLayout>\n";
        QVERIFY(QDir().mkpath(res + "/layout-sw600dp-land") && QDir().mkpath(res + "/values"));
        WriteBytes(res + u'/' + longPath, layout);
        WriteBytes(res + "/values/strings.xml", "<resources>\n</resources>\n");
        CTessalyDlg& dlg = m_window->dlg;
        CListCtrlEx* list = dlg.List();
        Run(dlg, ID_IMPORT_FOLDER);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, res);
        FilePanel(dlg)->m_editStringsPath->setFocus();
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(m_messages->Log(), QStringList());
        QCOMPARE(list->GetItemCount(), 2);
        QCOMPARE(list->header()->sectionSize(RowsModel::kFileColumn), list->width() / 2);
        QVERIFY(list->model()
                    ->index(1, RowsModel::kFileColumn)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(longPath + u':'));

        ClickTab(dlg, 1);
        EditCell(list, 0, 0, QStringLiteral("a_rather_long_name_for_a"));
        list->setCurrentIndex(list->model()->index(1, 0));
        ClickTab(dlg, 0);
        QPlainTextEdit* shown = dlg.LayoutResult();
        QCOMPARE(shown->textCursor().selectedText(), "@string/" + list->GetItemText(1, 0));
        QCOMPARE(shown->textCursor().blockNumber(), 151);
        QVERIFY(shown->verticalScrollBar()->value() > 0);
        QVERIFY(shown->viewport()->rect().contains(shown->cursorRect()));
    }

    // A layout that is not well-formed stops the Parse with a warning naming it and why; the
    // list, the results and the files stay as they were.
    void refusedLayoutChangesNothing() {
        CTessalyDlg& dlg = m_window->dlg;
        ParseFolder(m_app);
        const QString strings = dlg.StringsResult()->toPlainText();
        const QString land = m_app + u'/' + kRes + kFiles[2];
        WriteBytes(land,
                   "<FrameLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">"
                   "\n<TextView android:text=\"Open\"/>\n");
        // A second refused file: one warning names both, so one look shows all there is to mend.
        const QString main = m_app + u'/' + kRes + kFiles[1];
        const QByteArray undecodable = "<A android:text=\"\xC3\x28\"/>";
        WriteBytes(main, undecodable);
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(m_messages->Log().size(), 1);
        const QString warning = m_messages->Log().first();
        QVERIFY2(
            warning.startsWith(QStringLiteral("ファイル読み込みエラー|ファイルを読み込めません\n")),
            qPrintable(warning));
        QVERIFY2(warning.contains(QDir::toNativeSeparators(QDir::cleanPath(land)) +
                                  QStringLiteral("\n整形式の XML ではありません")),
                 qPrintable(warning));
        QVERIFY2(warning.contains(QDir::toNativeSeparators(QDir::cleanPath(main)) +
                                  QStringLiteral("\nUTF-8 として正しくないバイト")),
                 qPrintable(warning));
        QCOMPARE(dlg.List()->GetItemCount(), 5);
        QCOMPARE(dlg.StringsResult()->toPlainText(), strings);
        QCOMPARE(ReadBytes(m_app + u'/' + kRes + kFiles[0]),
                 ReadBytes(QFINDTESTDATA("../data/app/" + kRes + kFiles[0])));
        QCOMPARE(ReadBytes(main), undecodable);
    }

    // A file another program changed after Parse is overwritten only when the user says so;
    // "No" leaves every file as it is.
    void fileChangedOnDiskBringsTheQuestion() {
        CTessalyDlg& dlg = m_window->dlg;
        ParseFolder(m_app);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        const QString land = m_app + u'/' + kRes + kFiles[2];
        const QByteArray changed = ReadBytes(land) + "<!-- changed -->\n";
        WriteBytes(land, changed);
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log().size(), 1);
        QVERIFY(m_messages->Log().first().startsWith(
            QStringLiteral("ファイル変更の確認|解析の後で、ほかのプログラムがファイルを変更"
                           "しています\n") +
            QDir::toNativeSeparators(QDir::cleanPath(land)) + u'\n'));
        QCOMPARE(ReadBytes(land), changed);
        QCOMPARE(ReadBytes(m_app + u'/' + kRes + kFiles[0]),
                 ReadBytes(QFINDTESTDATA("../data/app/" + kRes + kFiles[0])));

        m_messages->answer = true;
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log().size(), 2);
        QVERIFY(!ReadBytes(land).contains("changed"));
        QVERIFY(ReadBytes(land).contains("@string/"));
    }

    // A full disk stops Save before any file changes, and the message names every file as
    // unchanged; with room again, the same Save goes through.
    void fullDiskChangesNoFile() {
        const tessaly::testing::SmallDisk disk(m_tmp->filePath("disk"));
        if (!disk.skipReason.isEmpty()) {
            QSKIP(qPrintable(disk.skipReason));
        }
        const QString res = m_tmp->filePath("disk/res");
        CopyTree(QFINDTESTDATA("../data/app/" + kRes), res);
        CTessalyDlg& dlg = m_window->dlg;
        Run(dlg, ID_IMPORT_FOLDER);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, res);
        FilePanel(dlg)->m_editStringsPath->setFocus();
        Run(dlg, ID_FILE_PARSE);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        disk.Fill();
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log().size(), 1);
        const QString text = m_messages->Log().first();
        QVERIFY2(text.startsWith(QStringLiteral("ファイル保存エラー|ファイルを保存できません")),
                 qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(text));
        QVERIFY2(
            text.contains(QStringLiteral("変更していないファイル：\n  ") + res + u'/' + kFiles[0] +
                          "\n  " + res + u'/' + kFiles[1] + "\n  " + res + u'/' + kFiles[2]),
            qPrintable(text));
        for (const QString& file : kFiles) {
            QCOMPARE(ReadBytes(res + u'/' + file),
                     ReadBytes(QFINDTESTDATA("../data/app/" + kRes + file)));
        }
        QVERIFY(QFile::remove(m_tmp->filePath("disk/filler")));
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log().size(), 1);
        QVERIFY(ReadBytes(res + u'/' + kFiles[2]).contains("@string/"));
    }

    // What a named folder stands for, by the one rule the command line, the folder field and
    // Parse share: the folder itself when it holds layouts (given), or every res folder below it
    // with layouts to convert, except in hidden folders and "build"; nothing for a file, a missing
    // path or an empty name. Below the folder named, a res folder is Android's: named "res", or
    // holding values beside its layouts ("docs/layout" alone is none). `all` is every res folder
    // of the tree, layouts or not, whose values a conversion reads.
    void resFoldersOfANamedFolder_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("found");
        const QString res = QStringLiteral("app/src/main/res");
        QTest::newRow("res folder") << res << QStringList{res};
        QTest::newRow("module folder") << "app" << QStringList{res};
        QTest::newRow("trailing slash") << "app/" << QStringList{res};
        QTest::newRow("folder above several")
            << "." << QStringList{res, "lib/res", "sample"};
        QTest::newRow("layouts without values named") << "docs" << QStringList{"docs"};
        QTest::newRow("res folder of values alone") << "app/src/debug/res" << QStringList();
        QTest::newRow("hidden res folder named") << ".hidden/res" << QStringList{".hidden/res"};
        QTest::newRow("build folder named") << "build" << QStringList{"build/res"};
        QTest::newRow("file") << res + "/values/strings.xml" << QStringList();
        QTest::newRow("missing") << "missing" << QStringList();
        QTest::newRow("empty name") << QString() << QStringList();
    }
    void resFoldersOfANamedFolder() {
        QFETCH(QString, named);
        QFETCH(QStringList, found);
        const QString tree = m_tmp->filePath("tree");
        for (const char* folder : {"app/src/main/res/layout", "app/src/main/res/values",
                                   "app/src/debug/res/values", "lib/res/menu", "docs/layout",
                                   "sample/layout-land", "sample/values-de", ".hidden/res/layout",
                                   "build/res/layout"}) {
            QVERIFY(QDir().mkpath(tree + u'/' + QLatin1String(folder)));
        }
        WriteBytes(tree + "/app/src/main/res/values/strings.xml", "<resources/>");
        // The working folder holds res folders that an empty name must not find.
        const QString working = QDir::currentPath();
        QDir::setCurrent(tree);
        const QStringList result =
            tessaly::core::FindResFolders(named.isEmpty() ? named : tree + u'/' + named);
        QDir::setCurrent(working);
        QStringList expected;
        for (const QString& folder : found) {
            expected.append(tree + u'/' + folder);
        }
        QCOMPARE(result, expected);
        QCOMPARE(tessaly::core::FindAllResFolders(tree),
                 QStringList({tree + "/app/src/debug/res", tree + "/app/src/main/res",
                              tree + "/lib/res", tree + "/sample"}));
    }

    // A folder with no res folder below it, or with several, is named in a warning.
    void folderWithoutOneResFolder_data() {
        QTest::addColumn<QStringList>("resFolders");
        QTest::addColumn<QString>("warning");
        QTest::newRow("none") << QStringList() << QStringLiteral("res フォルダーが見つかりません");
        QTest::newRow("empty field")
            << QStringList{"res"} << QStringLiteral("res フォルダーが見つかりません");
        QTest::newRow("several") << QStringList{"a/res", "b/res"}
                                 << QStringLiteral("res フォルダーが複数あります");
    }
    void folderWithoutOneResFolder() {
        QFETCH(QStringList, resFolders);
        QFETCH(QString, warning);
        const bool emptyField = QByteArray(QTest::currentDataTag()) == "empty field";
        const QString folder = emptyField ? QString() : m_tmp->filePath("module");
        // The working folder holds a res folder that an empty field must not find.
        QVERIFY(QDir().mkpath(m_tmp->filePath("module")));
        const QString working = QDir::currentPath();
        QDir::setCurrent(m_tmp->filePath("module"));
        for (const QString& res : resFolders) {
            QVERIFY(QDir().mkpath(m_tmp->filePath("module") + u'/' + res + "/layout"));
        }
        ParseFolder(folder, false);
        QDir::setCurrent(working);
        QCOMPARE(m_messages->Log().size(), 1);
        QVERIFY2(m_messages->Log().first().contains(u'|' + warning + u'\n' + folder),
                 qPrintable(m_messages->Log().first()));
        QVERIFY(!m_window->dlg.FindCommand(ID_FILE_SAVE)->isEnabled());
    }

    // Save writes the res folder Parse read: with another folder in the field it asks, naming
    // both, and "キャンセル" writes nothing in either; "保存" writes the parsed one alone. In
    // clipboard mode the folder's list is not saved at all.
    void saveWritesTheFolderParseRead() {
        CTessalyDlg& dlg = m_window->dlg;
        const QString other = m_tmp->filePath("other");
        CopyTree(QFINDTESTDATA("../data/app"), other);
        ParseFolder(m_app);
        QVERIFY(dlg.windowTitle().contains(QDir::toNativeSeparators(m_app + u'/' + kRes)
                                               .chopped(1)));
        const auto unchanged = [](const QString& app) {
            for (const QString& file : kFiles) {
                if (ReadBytes(app + u'/' + kRes + file) !=
                    ReadBytes(QFINDTESTDATA("../data/app/" + kRes + file))) {
                    return false;
                }
            }
            return true;
        };
        TypeInto(FilePanel(dlg)->m_editLayoutPath, other);
        FilePanel(dlg)->m_editStringsPath->setFocus();  // takes the other folder's strings file
        m_messages->answer = true;
        m_messages->answers[QStringLiteral("保存先の確認")] = false;
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->AskedCaptions(), QStringList{QStringLiteral("保存先の確認")});
        QVERIFY(m_messages->asked.first().text.contains(QDir::toNativeSeparators(other)));
        QVERIFY(unchanged(m_app) && unchanged(other));

        m_messages->Clear();
        Run(dlg, ID_IMPORT_CLIPBOARD);
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->shown.size(), 1);
        QVERIFY(unchanged(m_app) && unchanged(other));

        Run(dlg, ID_IMPORT_FOLDER);
        m_messages->answers[QStringLiteral("保存先の確認")] = true;
        Run(dlg, ID_FILE_SAVE);
        QVERIFY(!unchanged(m_app));
        QVERIFY(unchanged(other));
    }

    // After a folder, the file mode parses and saves one layout with its strings file as ever:
    // the same literals as folder mode (the one tools:ignore covers stays), and the pair alone
    // is written.
    void backToFileMode() {
        CTessalyDlg& dlg = m_window->dlg;
        ParseFolder(m_app);
        Run(dlg, ID_IMPORT_FILE);
        QVERIFY(dlg.FindCommand(ID_LINEENDING_ORIGINAL)->isChecked());
        TypeInto(FilePanel(dlg)->m_editLayoutPath, m_app + u'/' + kRes + kFiles[1]);
        TypeInto(FilePanel(dlg)->m_editStringsPath, m_app + u'/' + kRes + kFiles[0]);
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(m_messages->Log(), QStringList());
        QCOMPARE(dlg.List()->model()->columnCount(), 2);
        QCOMPARE(dlg.List()->GetItemCount(), 3);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        QCOMPARE(dlg.LayoutResult()->toPlainText(),
                 QString::fromStdU16String(dlg.CurrentConversion()->LayoutOutput(0))
                     .replace("\r\n", "\n"));
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log(), QStringList());
        // "元のまま", chosen with folder mode, keeps this file's CR LF.
        QCOMPARE(QString::fromUtf8(ReadBytes(m_app + u'/' + kRes + kFiles[1])),
                 QString::fromStdU16String(dlg.CurrentConversion()->LayoutOutput(0)));
        QCOMPARE(ReadBytes(m_app + u'/' + kRes + kFiles[2]),
                 ReadBytes(QFINDTESTDATA("../data/app/" + kRes + kFiles[2])));
    }

    // The same res folder of one layout saved in file mode and in folder mode with "元のまま":
    // each file keeps its byte-order mark, line ending and final line break, and the bytes are
    // the same, a new entry included.
    void fileAndFolderModeSaveTheSameBytes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("newEntry");
        QTest::newRow("text of an existing entry") << QByteArray("Hello") << false;
        QTest::newRow("new text") << QByteArray("Fresh") << true;
    }

    void fileAndFolderModeSaveTheSameBytes() {
        QFETCH(QByteArray, text);
        QFETCH(bool, newEntry);
        const QByteArray layout =
            "\xEF\xBB\xBF<L xmlns:android=\"http://schemas.android.com/apk/res/android\">\r\n"
            "<T android:text=\"" + text + "\"/>\r\n</L>";
        const QByteArray strings =
            "\xEF\xBB\xBF<resources>\n    <string name=\"hello\">Hello</string>\n</resources>";
        QByteArray saved[2][2];  // [file mode, folder mode][strings, layout]
        CTessalyDlg& dlg = m_window->dlg;
        for (const bool folderMode : {false, true}) {
            const QString res = m_tmp->filePath(folderMode ? "folder" : "file") + u'/' + kRes;
            QVERIFY(QDir().mkpath(res + "layout") && QDir().mkpath(res + "values"));
            WriteBytes(res + "layout/main.xml", layout);
            WriteBytes(res + kFiles[0], strings);
            if (folderMode) {
                ParseFolder(m_tmp->filePath("folder"));
            } else {
                Run(dlg, ID_IMPORT_FILE);
                Run(dlg, ID_LINEENDING_ORIGINAL);
                TypeInto(FilePanel(dlg)->m_editLayoutPath, res + "layout/main.xml");
                TypeInto(FilePanel(dlg)->m_editStringsPath, res + kFiles[0]);
                Run(dlg, ID_FILE_PARSE);
            }
            Run(dlg, ID_FILE_NAME_FROM_VALUES);
            Run(dlg, ID_FILE_SAVE);
            QCOMPARE(m_messages->Log(), QStringList());
            saved[folderMode][0] = ReadBytes(res + kFiles[0]);
            saved[folderMode][1] = ReadBytes(res + "layout/main.xml");
        }
        const QByteArray name = newEntry ? "fresh" : "hello";
        QCOMPARE(saved[1][1], QByteArray(layout).replace("\"" + text + "\"",
                                                         "\"@string/" + name + "\""));
        QCOMPARE(saved[0][1], saved[1][1]);
        if (!newEntry) {
            QCOMPARE(saved[1][0], strings);
            QCOMPARE(saved[0][0], strings);
            return;
        }
        QCOMPARE(saved[1][0], QByteArray(strings).replace(
                                  "</resources>",
                                  "    <string name=\"fresh\">Fresh</string>\n</resources>"));
        QCOMPARE(saved[0][0], saved[1][0]);
    }

    // One rule in every mode: file, clipboard and folder mode and the command line convert the
    // same literals of one layout, and leave an empty text and one tools:ignore covers as they
    // are.
    void oneRuleInEveryMode() {
        const struct {
            QByteArray element;
            bool converts;
        } cases[] = {
            {"<TextView android:text=\"Hello\"/>", true},
            {"<TextView android:text=\"\"/>", false},
            {"<TextView android:hint=''/>", false},
            {"<LinearLayout tools:ignore=\"HardcodedText\"><TextView android:text=\"Kept\"/>"
             "</LinearLayout>", false},
            {"<Button android:text=\"Go\" tools:ignore=\"all\"/>", false},
            {"<EditText android:hint=\"Your name\" tools:ignore=\"Autofill\"/>", true},
            {"<Spinner android:prompt=\"Pick one\"/>", true},
        };
        QByteArray layout =
            "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\""
            " xmlns:tools=\"http://schemas.android.com/tools\">\n";
        for (const auto& c : cases) {
            layout += "    " + c.element + "\n";
        }
        layout += "</LinearLayout>\n";
        const QString root = m_tmp->filePath("rules");
        const QString res = root + u'/' + kRes;
        QVERIFY(QDir().mkpath(res + "layout") && QDir().mkpath(res + "values"));
        WriteBytes(res + "layout/main.xml", layout);
        WriteBytes(res + kFiles[0], "<resources>\n</resources>\n");

        CTessalyDlg& dlg = m_window->dlg;
        m_messages->saveAnswer = tessaly::platform::SaveAnswer::DontSave;
        const auto named = [&dlg] {
            Run(dlg, ID_FILE_NAME_FROM_VALUES);
            return QString::fromStdU16String(dlg.CurrentConversion()->LayoutOutput(0));
        };
        QHash<QString, QString> outputs;
        Run(dlg, ID_IMPORT_FILE);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, res + "layout/main.xml");
        TypeInto(FilePanel(dlg)->m_editStringsPath, res + kFiles[0]);
        Run(dlg, ID_FILE_PARSE);
        outputs["file"] = named();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(layout));
        Run(dlg, ID_IMPORT_CLIPBOARD);
        Run(dlg, ID_FILE_PARSE);
        outputs["clipboard"] = named();
        ParseFolder(root);
        outputs["folder"] = named();
        QCOMPARE(m_messages->Texts(), QStringList());
        QCOMPARE(Convert(root), QString());
        outputs["command line"] = QString::fromUtf8(ReadBytes(res + "layout/main.xml"));
        for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
            for (const auto& c : cases) {
                QVERIFY2(
                    it.value().contains(QString::fromUtf8(c.element)) != c.converts,
                    qPrintable(it.key() + QStringLiteral(": ") + QString::fromUtf8(c.element)));
            }
            QCOMPARE(QString(it.value()).replace("\r\n", "\n"), outputs["command line"]);
        }
    }

    // The multi-module project in the window: file mode on the library's layout and folder mode
    // on each of the app's res folders read the whole project's strings as the command line
    // does. A typed name that another values file defines with another text is marked, and its
    // tooltip names that file (in another module, or an orphan translation); the project saved
    // step by step links in every build variant with every text as its literal showed it.
    void multiModuleProjectInFileAndFolderMode() {
        CTessalyDlg& dlg = m_window->dlg;
        CListCtrlEx* list = dlg.List();
        const QString original = QFINDTESTDATA("../data/multimodule");
        const QString project = m_tmp->filePath("multimodule");
        CopyTree(original, project);
        // The marks follow an edit once the window's queued check has run.
        const auto markOf = [&](int row, const QString& name) {
            EditCell(list, row, 0, name);
            QCoreApplication::processEvents();
            return list->GetCellWarning(row, 0);
        };

        // A values file of another module that is not well-formed stops the Parse, named with
        // its line and column.
        const QString broken = project + "/app/src/main/res/values-fr/broken.xml";
        WriteBytes(broken, "<resources>\n<string name=\"x\">");
        Run(dlg, ID_IMPORT_FILE);
        TypeInto(FilePanel(dlg)->m_editLayoutPath,
                 project + "/lib/src/main/res/layout/lib_screen.xml");
        TypeInto(FilePanel(dlg)->m_editStringsPath, project + "/lib/src/main/res/values/strings.xml");
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(m_messages->LogTexts().size(), 1);
        QVERIFY2(m_messages->LogTexts().first().contains(QDir::toNativeSeparators(broken) +
                                                         "\n整形式の XML ではありません（3 行"),
                 qPrintable(m_messages->LogTexts().first()));
        QVERIFY(!dlg.FindCommand(ID_FILE_SAVE)->isEnabled());
        QVERIFY(QFile::remove(broken));
        m_messages->Clear();
        Run(dlg, ID_FILE_PARSE);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        ClickTab(dlg, 1);
        QCOMPARE(list->GetItemText(1, 1), QStringLiteral("Hello"));
        const QString hello = list->GetItemText(1, 0);
        QVERIFY2(hello != "greeting", qPrintable(hello));  // the app's values/extra.xml has it
        QVERIFY(markOf(1, "greeting").contains(QDir::toNativeSeparators("app/src/main/res/values/extra.xml")));
        QCOMPARE(markOf(1, hello), QString());
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log(), QStringList());

        for (const QString& res : {QStringLiteral("app/src/main/res"), QStringLiteral("app/src/debug/res")}) {
            Run(dlg, ID_IMPORT_FOLDER);
            TypeInto(FilePanel(dlg)->m_editLayoutPath, project + u'/' + res);
            FilePanel(dlg)->m_editStringsPath->setFocus();
            Run(dlg, ID_FILE_PARSE);
            Run(dlg, ID_FILE_NAME_FROM_VALUES);
            ClickTab(dlg, 1);
            QCOMPARE(m_messages->Log(), QStringList());
            if (res.contains("main")) {
                QCOMPARE(list->GetItemText(3, 1), QStringLiteral("Bye"));
                const QString bye = list->GetItemText(3, 0);
                QVERIFY2(bye != "farewell", qPrintable(bye));
                QVERIFY(markOf(3, "farewell").contains(QDir::toNativeSeparators("app/src/main/res/values-fr/strings.xml")));
                QVERIFY(markOf(3, "lib_name").contains(QDir::toNativeSeparators("lib/src/main/res/values/strings.xml")));
                QCOMPARE(markOf(3, bye), QString());
                QCOMPARE(list->GetItemText(4, 0), QStringLiteral("app_name"));  // the same in French
                QVERIFY(list->GetItemText(2, 0) != "screen_title");  // German translates it
            }
            Run(dlg, ID_FILE_SAVE);
            QCOMPARE(m_messages->Log(), QStringList());
        }
        QCOMPARE(ReadBytes(project + "/docs/layout/example.xml"),
                 ReadBytes(original + "/docs/layout/example.xml"));
        if (const QString missing = tessaly::testing::VariantsMissingReason(); !missing.isEmpty()) {
            QSKIP(qPrintable("saved; not built: " + missing));
        }
        const QString judged = tessaly::testing::JudgeFixtureVariants(original, project);
        QVERIFY2(judged.isEmpty(), qPrintable(judged));
    }

    // The window reads the project as its Gradle files declare it, as the command line does: a
    // library kept beside the app's folder, named in folder mode, knows the included build's
    // `title`; a submodule's layout, in file mode, knows the including app's `unknown`.
    void libraryBesideTheAppKnowsTheIncludedBuild() {
        CTessalyDlg& dlg = m_window->dlg;
        CListCtrlEx* list = dlg.List();
        const QString outside = m_tmp->filePath("outside");
        CopyTree(QFINDTESTDATA("../data/gradle/outside"), outside);
        Run(dlg, ID_IMPORT_FOLDER);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, outside + "/shared-lib");
        FilePanel(dlg)->m_editStringsPath->setFocus();
        Run(dlg, ID_FILE_PARSE);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        ClickTab(dlg, 1);
        QCOMPARE(m_messages->Log(), QStringList());
        QCOMPARE(list->GetItemText(0, 1), QStringLiteral("Library screen"));
        QVERIFY2(list->GetItemText(0, 0) != "title", qPrintable(list->GetItemText(0, 0)));
        EditCell(list, 0, 0, "title");
        QCoreApplication::processEvents();
        QVERIFY2(list->GetCellWarning(0, 0).contains(
                     QDir::toNativeSeparators("ui-kit/widgets/src/main/res/values/strings.xml")),
                 qPrintable(list->GetCellWarning(0, 0)));
    }
    void submoduleLayoutKnowsTheIncludingApp() {
        CTessalyDlg& dlg = m_window->dlg;
        CListCtrlEx* list = dlg.List();
        const QString submodule = m_tmp->filePath("submodule");
        CopyTree(QFINDTESTDATA("../data/gradle/submodule"), submodule);
        const QString res = submodule + "/extern/openpgp-api-lib/openpgp-api/src/main/res";
        Run(dlg, ID_IMPORT_FILE);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, res + "/layout/openpgp_status.xml");
        TypeInto(FilePanel(dlg)->m_editStringsPath, res + "/values/strings.xml");
        Run(dlg, ID_FILE_PARSE);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        ClickTab(dlg, 1);
        QCOMPARE(m_messages->Log(), QStringList());
        QCOMPARE(list->GetItemText(0, 1), QStringLiteral("Unknown"));
        QCOMPARE(list->GetItemText(0, 0), QStringLiteral("unknown_2"));
    }

    // A module with texts in its code, a preference screen and a manifest: folder mode lists them
    // all with their files (code and manifest named from their source set's folder), and Save
    // writes the same bytes as the command line's convert of the same module.
    void codeTextsAreRowsWithTheirFiles() {
        CTessalyDlg& dlg = m_window->dlg;
        CListCtrlEx* list = dlg.List();
        const QString app = m_tmp->filePath("codeapp");
        CopyTree(QFINDTESTDATA("../data/codeapp"), app);
        // The code of the code scan's own fixture app, in the app module.
        CopyTree(QFINDTESTDATA("../code/fixture/app/src/main/java"), app + "/app/src/main/java");
        Run(dlg, ID_IMPORT_FOLDER);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, app + "/app");
        FilePanel(dlg)->m_editStringsPath->setFocus();
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(m_messages->Log(), QStringList());
        ClickTab(dlg, 1);
        QStringList files;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            files << list->GetItemText(row, RowsModel::kFileColumn);
        }
        files.removeDuplicates();
        QCOMPARE(files, (QStringList{"layout/activity_main.xml", "xml/preferences.xml",
                                     "AndroidManifest.xml",
                                     "java/com/example/app/MainActivity.kt",
                                     "java/com/example/app/settings/SettingsActivity.java",
                                     "java/com/example/app/ui/ProfileScreen.kt",
                                     "java/com/example/app/ui/SettingsScreen.kt"}));
        QCOMPARE(list->GetItemCount(), 34);
        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        list->setCurrentIndex(list->model()->index(20, 0));
        SaveScreenshot(dlg, "window-code.png");
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(m_messages->Log(), QStringList());

        const QString copy = m_tmp->filePath("copy");
        CopyTree(QFINDTESTDATA("../data/codeapp"), copy);
        // The code of the code scan's own fixture app, in the app module.
        CopyTree(QFINDTESTDATA("../code/fixture/app/src/main/java"), copy + "/app/src/main/java");
        QCOMPARE(Convert(copy + "/app"), QString());
        for (const char* file :
             {"src/main/res/values/strings.xml", "src/main/AndroidManifest.xml",
              "src/main/res/xml/preferences.xml", "src/main/java/com/example/app/ui/ProfileScreen.kt",
              "src/main/java/com/example/app/settings/SettingsActivity.java"}) {
            QCOMPARE(QString::fromUtf8(ReadBytes(app + "/app/" + file)),
                     QString::fromUtf8(ReadBytes(copy + "/app/" + file)));
        }
    }

    // A real app's res folder: all its texts in one list with their files, named in one
    // command and saved in one step, as the command line converts a copy of it.
    void corpusAppAsTheCommandLine() {
        const QString corpus = qEnvironmentVariable("TESSALY_CORPUS");
        const QString app = corpus + QStringLiteral("/TeamNewPipe_NewPipe/app/src/main/res");
        if (corpus.isEmpty() || !QFileInfo(app).isDir()) {
            QSKIP("no corpus (TESSALY_CORPUS names ../shared/corpus)");
        }
        const QString res = m_tmp->filePath("window/res");
        const QString copy = m_tmp->filePath("cli/res");
        CopyTree(app, res);
        CopyTree(app, copy);
        CTessalyDlg& dlg = m_window->dlg;
        Run(dlg, ID_IMPORT_FOLDER);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, res);
        FilePanel(dlg)->m_editStringsPath->setFocus();
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(m_messages->Log(), QStringList());
        ClickTab(dlg, 1);
        CListCtrlEx* list = dlg.List();
        QVERIFY(list->GetItemCount() > 10);
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        list->setCurrentIndex(list->model()->index(0, 0));
        SaveScreenshot(dlg, "window-folder.png");
        ClickTab(dlg, 0);
        QCOMPARE(LayoutChooser(dlg)->currentText(), list->GetItemText(0, RowsModel::kFileColumn));
        m_messages->answer = true;  // names the build would reject are the command line's too
        Run(dlg, ID_FILE_SAVE);
        QVERIFY(dlg.windowTitle().endsWith(QStringLiteral(" — 保存しました")));

        QCOMPARE(Convert(m_tmp->filePath("cli")), QString());
        QDirIterator it(copy, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(copy).relativeFilePath(path);
            QVERIFY2(ReadBytes(res + u'/' + relative) == ReadBytes(path), qPrintable(relative));
            ++files;
        }
        QVERIFY(files > 100);
    }

private:
    // With TESSALY_SCREENSHOTS naming a folder (scripts/screenshots), the window as the test
    // leaves it is saved there for README and docs/window.md.
    static void SaveScreenshot(QWidget& window, const char* name) {
        const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QVERIFY(window.grab().save(folder + u'/' + QLatin1String(name)));
        }
    }

    // Folder mode with `folder` typed into its field (the strings file filled in on leaving
    // it), then Parse.
    void ParseFolder(const QString& folder, bool succeeds = true) {
        CTessalyDlg& dlg = m_window->dlg;
        Run(dlg, ID_IMPORT_FOLDER);
        TypeInto(FilePanel(dlg)->m_editLayoutPath, folder);
        FilePanel(dlg)->m_editStringsPath->setFocus();
        if (succeeds) {
            QCOMPARE(FilePanel(dlg)->m_editStringsPath->text(),
                     QDir::toNativeSeparators(folder + u'/' + kRes + kFiles[0]));
        }
        Run(dlg, ID_FILE_PARSE);
        QCOMPARE(dlg.FindCommand(ID_FILE_SAVE)->isEnabled(), succeeds);
    }

    using Scope = tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*>;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_app;
    std::unique_ptr<RecordingMessages> m_messages;
    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<tessaly::testing::DialogWindow> m_window;
};

QTEST_MAIN(TestFolderMode)
#include "tst_foldermode.moc"
