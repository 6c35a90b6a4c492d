// The window on a 1366 × 768 laptop screen and when resized, the command line, what a killed run
// leaves behind, and where the open-file dialog starts in a new run. Runs on an offscreen screen
// of 1366 × 768 pixels.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <memory>

#include "app/TessalyApp.h"
#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "res/Resources.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/TestSupport.h"

using tessaly::testing::ControlOf;
using tessaly::testing::FilePanel;
using tessaly::testing::OptionPanel;
using tessaly::testing::WhenModal;

namespace {

struct Window : tessaly::testing::DialogWindow {
    // The controls of the current page and the panels, as the user sees them.
    QWidgetList VisibleControls() const {
        QWidgetList controls;
        for (QWidget* widget : dlg.Tabs()->parentWidget()->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->focusPolicy() != Qt::NoFocus &&
                !qobject_cast<QTabWidget*>(widget)) {
                controls << widget;
            }
        }
        return controls;
    }
};

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

enum class Shell { OffscreenDisplay, NoDisplay };  // where the program is started

Run RunProgram(const QString& program, const QStringList& arguments,
               const QString& folder = QString(), Shell display = Shell::OffscreenDisplay) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display == Shell::OffscreenDisplay) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // A terminal with no display at all: no X server, no Wayland, no chosen platform.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            env.remove(QLatin1String(name));
        }
    }
    process.setProcessEnvironment(env);
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace

Q_DECLARE_METATYPE(Shell)

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void opensWithinALaptopScreen();
    void extraRoomGoesToTheResultsAndTheList();
    void openingSize_data();
    void openingSize();
    void qtOwnTextsAreJapanese();
    void testsLeaveTheUsersSettingsAlone();
    void commandLineFillsThePaths();
    void commandLineFolderOpensFolderMode();
    void commandLineOptions_data();
    void commandLineOptions();
    void killedRunLeavesNothingBehind();
    void openDialogStartsWhereTheUserLastBrowsed();
};

void TestDesktop::opensWithinALaptopScreen() {
    Window w;
    CTessalyDlg& dlg = w.dlg;
    QVERIFY(w.Show());
    const QRect screen = dlg.screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1366, 768));
    QVERIFY2(screen.contains(dlg.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(dlg.frameGeometry().x())
                            .arg(dlg.frameGeometry().y())
                            .arg(dlg.frameGeometry().width())
                            .arg(dlg.frameGeometry().height())));

    // The panels keep their places; the result edits gave up height but still show lines.
    const tessaly::platform::DialogBaseUnits& units = dlg.BaseUnits();
    QCOMPARE(FilePanel(dlg)->geometry(), units.MapDialogRect(7, 7, 287, 45));
    QCOMPARE(OptionPanel(dlg)->geometry(), units.MapDialogRect(289, 7, 456, 45));
    for (const QPlainTextEdit* edit : {dlg.LayoutResult(), dlg.StringsResult()}) {
        QVERIFY(edit->height() < units.MapY(123));
        QVERIFY(edit->viewport()->height() >= 3 * edit->fontMetrics().lineSpacing());
    }
    QVERIFY(dlg.LayoutResult()->geometry().bottom() <
            ControlOf(dlg, tessaly::res::IDC_STATIC_STRINGS_CAPTION)->geometry().top());

    // On both pages, in file mode and in folder mode, every control lies wholly inside the
    // window, and Tab reaches each one.
    const QRect client = dlg.Tabs()->parentWidget()->rect();
    const std::pair<int, int> views[] = {{tessaly::res::ID_IMPORT_FILE, 0},
                                         {tessaly::res::ID_IMPORT_FILE, 1},
                                         {tessaly::res::ID_IMPORT_FOLDER, 0},
                                         {tessaly::res::ID_IMPORT_FOLDER, 1}};
    for (const auto& [method, page] : views) {
        dlg.FindCommand(method)->trigger();
        dlg.Tabs()->setCurrentIndex(page);
        const QWidgetList controls = w.VisibleControls();
        QVERIFY(controls.size() >= 8);
        for (QWidget* control : controls) {
            const QRect rect(control->mapTo(dlg.Tabs()->parentWidget(), QPoint(0, 0)),
                             control->size());
            QVERIFY2(client.contains(rect) && !rect.isEmpty(), qPrintable(control->objectName()));
        }
        QSet<QWidget*> reached;
        FilePanel(dlg)->m_editLayoutPath->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 2 * controls.size(); ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* control : controls) {
            QVERIFY2(reached.contains(control) || !(control->focusPolicy() & Qt::TabFocus),
                     qPrintable(control->objectName()));
        }
    }
}

void TestDesktop::extraRoomGoesToTheResultsAndTheList() {
    Window w;
    CTessalyDlg& dlg = w.dlg;
    QVERIFY(w.Show());
    const tessaly::platform::DialogBaseUnits& units = dlg.BaseUnits();
    QWidget* client = dlg.Tabs()->parentWidget();
    const QSize templateSize = units.MapSize(463, 404);
    const QSize chrome = dlg.size() - client->size();

    // At the template's size every control is where the template puts it.
    dlg.resize(templateSize + chrome);
    QTRY_COMPARE(client->size(), templateSize);
    QCOMPARE(dlg.LayoutResult()->geometry(), units.MapControlRect(20, 103, 421, 123));
    QCOMPARE(dlg.StringsResult()->geometry(), units.MapControlRect(21, 257, 421, 123));
    QCOMPARE(dlg.List()->geometry(), units.MapDialogRect(20, 80, 441, 381));
    const QRect stringsCaption =
        ControlOf(dlg, tessaly::res::IDC_STATIC_STRINGS_CAPTION)->geometry();
    const QRect layoutCaption = ControlOf(dlg, tessaly::res::IDC_STATIC_LAYOUT_CAPTION)->geometry();
    const int nameColumn = dlg.List()->header()->sectionSize(0);
    const int valueColumn = dlg.List()->header()->sectionSize(1);

    // Wider and taller: the list and the tabs take it all, the results share the height.
    dlg.resize(templateSize + chrome + QSize(200, 101));
    QTRY_COMPARE(client->size(), templateSize + QSize(200, 101));
    QCOMPARE(dlg.LayoutResult()->geometry(),
             units.MapControlRect(20, 103, 421, 123).adjusted(0, 0, 200, 50));
    QCOMPARE(dlg.StringsResult()->geometry(),
             units.MapControlRect(21, 257, 421, 123).adjusted(0, 50, 200, 101));
    QCOMPARE(ControlOf(dlg, tessaly::res::IDC_STATIC_STRINGS_CAPTION)->geometry(),
             stringsCaption.translated(0, 50));
    QCOMPARE(ControlOf(dlg, tessaly::res::IDC_STATIC_LAYOUT_CAPTION)->geometry(), layoutCaption);
    QCOMPARE(dlg.List()->geometry(),
             units.MapDialogRect(20, 80, 441, 381).adjusted(0, 0, 200, 101));
    QCOMPARE(dlg.Tabs()->geometry(),
             units.MapControlRect(7, 52, 449, 345).adjusted(0, 0, 200, 101));
    // The path fields grow with the window, and the option panel keeps its place at their
    // right.
    QCOMPARE(FilePanel(dlg)->geometry(), units.MapDialogRect(7, 7, 287, 45).adjusted(0, 0, 200, 0));
    QCOMPARE(OptionPanel(dlg)->geometry(), units.MapDialogRect(289, 7, 456, 45).translated(200, 0));
    for (const QWidget* field :
         {FilePanel(dlg)->m_editLayoutPath, FilePanel(dlg)->m_editStringsPath}) {
        QCOMPARE(field->width(), units.MapControlRect(61, 2, 190, 14).width() + 200);
    }
    // The value column takes the list's new width.
    QCOMPARE(dlg.List()->header()->sectionSize(0), nameColumn);
    QCOMPARE(dlg.List()->header()->sectionSize(1), valueColumn + 200);

    // No smaller than the panels across, nor than a few lines per result down.
    dlg.resize(100, 100);
    QTRY_COMPARE(dlg.size(), dlg.minimumSize());
    QCOMPARE(client->width(), templateSize.width());
    QVERIFY(dlg.LayoutResult()->height() >= units.MapY(40));
    QVERIFY(dlg.StringsResult()->geometry().bottom() < dlg.Tabs()->geometry().bottom());
}

void TestDesktop::openingSize_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    // The window wants 811 × 882 with a frame of 10 × 40, and needs at least 811 × 560.
    QTest::newRow("roomy screen") << QSize(1920, 1080) << QSize(811, 882);
    QTest::newRow("exactly enough") << QSize(821, 922) << QSize(811, 882);
    QTest::newRow("laptop") << QSize(1366, 768) << QSize(811, 728);
    QTest::newRow("laptop with a panel") << QSize(1366, 720) << QSize(811, 680);
    QTest::newRow("too small for the minimum") << QSize(800, 500) << QSize(811, 560);
}

void TestDesktop::openingSize() {
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    QCOMPARE(OpeningSize(QSize(811, 882), QSize(811, 560), QSize(10, 40), available), expected);
}

void TestDesktop::qtOwnTextsAreJapanese() {
    CTessalyApp app;
    app.InitApplication();
    // The context menu of a result edit (read-only: copying and selecting)...
    Window w;
    std::unique_ptr<QMenu> menu(w.dlg.LayoutResult()->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text().section(u'\t', 0, 0);  // without the shortcut
    }
    QVERIFY2(texts.contains(QStringLiteral("すべてを選択")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("コピー(&C)")), qPrintable(texts.join(u'|')));
    // ...and Qt's own open-file dialog.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("アドレス:"));
}

// Qt's file dialog records the folder it showed when it closes. In a test program that record
// goes to Qt's test location, so a test run leaves the user's next real run as it found it.
void TestDesktop::testsLeaveTheUsersSettingsAlone() {
    const QString config =
        qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    const QString users = config + QStringLiteral("/QtProject.conf");
    const QByteArray before = tessaly::testing::ReadBytes(users);
    QTemporaryDir shown;
    QVERIFY(shown.isValid());
    {
        QFileDialog dialog(nullptr, QString(), shown.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    QCOMPARE(settings.value(QStringLiteral("FileDialog/lastVisited")).toUrl(),
             QUrl::fromLocalFile(shown.path()));
    QVERIFY2(!settings.fileName().startsWith(config), qPrintable(settings.fileName()));
    QCOMPARE(tessaly::testing::ReadBytes(users), before);
}

void TestDesktop::commandLineFillsThePaths() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    CTessalyApp app;
    app.ParseCommandLine({QStringLiteral("tessaly"), QStringLiteral("res/layout/main.xml"),
                          QStringLiteral("/nowhere/strings.xml")});
    QVERIFY(QDir::setCurrent(previous));

    QString layoutPath, stringsPath, layoutResult;
    WhenModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<CTessalyDlg*>(modal);
        QVERIFY(dlg);
        layoutPath = FilePanel(*dlg)->m_editLayoutPath->text();
        stringsPath = FilePanel(*dlg)->m_editStringsPath->text();
        layoutResult = dlg->LayoutResult()->toPlainText();
        dlg->reject();
    });
    QVERIFY(!app.InitInstance());
    // Full paths, whether the files exist or not: nothing is read until the user parses.
    // Full paths, written as the system writes them (with backslashes and a drive on Windows).
    QCOMPARE(layoutPath, QDir::toNativeSeparators(
                             QDir(folder.path()).filePath(QStringLiteral("res/layout/main.xml"))));
    QCOMPARE(stringsPath, QDir::toNativeSeparators(
                              QFileInfo(QStringLiteral("/nowhere/strings.xml")).absoluteFilePath()));
    QVERIFY(layoutResult.isEmpty());

    app.ParseCommandLine({QStringLiteral("tessaly"), QStringLiteral("/a/layout.xml")});
    QCOMPARE(app.m_strLayoutPath,
             QDir::toNativeSeparators(QFileInfo(QStringLiteral("/a/layout.xml")).absoluteFilePath()));
    QVERIFY(app.m_strStringsPath.isEmpty());
    QVERIFY(!app.m_bFolder);
}

// "tessaly FOLDER": the window opens in folder mode with the folder and its strings file filled
// in; a folder named with a second file is an ordinary path.
void TestDesktop::commandLineFolderOpensFolderMode() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("app/src/main/res/layout")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    CTessalyApp app;
    app.ParseCommandLine({QStringLiteral("tessaly"), QStringLiteral("app")});
    CTessalyApp withStrings;
    withStrings.ParseCommandLine(
        {QStringLiteral("tessaly"), QStringLiteral("app"), QStringLiteral("strings.xml")});
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(!withStrings.m_bFolder);

    int method = -1;
    bool folderChecked = false;
    QString layoutPath, stringsPath;
    WhenModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<CTessalyDlg*>(modal);
        QVERIFY(dlg);
        method = dlg->ImportMethod();
        folderChecked = dlg->FindCommand(tessaly::res::ID_IMPORT_FOLDER)->isChecked();
        layoutPath = FilePanel(*dlg)->m_editLayoutPath->text();
        stringsPath = FilePanel(*dlg)->m_editStringsPath->text();
        dlg->reject();
    });
    QVERIFY(!app.InitInstance());
    QCOMPARE(method, 2);
    QVERIFY(folderChecked);
    QCOMPARE(layoutPath, QDir::toNativeSeparators(QDir(folder.path()).filePath(QStringLiteral("app"))));
    QCOMPARE(stringsPath, QDir::toNativeSeparators(QDir(folder.path()).filePath(
                              QStringLiteral("app/src/main/res/values/strings.xml"))));
}

void TestDesktop::commandLineOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<Shell>("display");
    // Help and the version need no display; the rest is read where the window would open.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringLiteral("[LAYOUT [STRINGS]]") << QString()
                            << Shell::NoDisplay;
    // Every line of the help is Japanese, our own help option's included.
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0
                        << QStringLiteral("-h, --help     このヘルプを表示します。") << QString()
                        << Shell::NoDisplay;
    // The program's help and each verb's come from the one table of verbs.
    QTest::newRow("--help names the verbs")
        << QStringList{QStringLiteral("--help")} << 0
        << QStringLiteral("tessaly convert PATH...、tessaly check PATH...（") << QString()
        << Shell::NoDisplay;
    QTest::newRow("a verb's help")
        << QStringList{QStringLiteral("check"), QStringLiteral("-h")} << 0
        << QStringLiteral(" check [オプション] PATH...\nString リソースになっていない") << QString()
        << Shell::NoDisplay;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringLiteral("Tessaly 1.0\n") << QString() << Shell::NoDisplay;
    QTest::newRow("-v after a file")
        << QStringList{QStringLiteral("a.xml"), QStringLiteral("-v")} << 0
        << QStringLiteral("Tessaly 1.0\n") << QString() << Shell::NoDisplay;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 1 << QString()
                                    << QStringLiteral("bogus") << Shell::OffscreenDisplay;
    QTest::newRow("unknown option, no display")
        << QStringList{QStringLiteral("-x")} << 1 << QString() << QStringLiteral("x")
        << Shell::NoDisplay;
    QTest::newRow("unknown option with --version")
        << QStringList{QStringLiteral("--bogus"), QStringLiteral("--version")} << 1 << QString()
        << QStringLiteral("bogus") << Shell::NoDisplay;
    QTest::newRow("three files") << QStringList{QStringLiteral("a.xml"), QStringLiteral("b.xml"),
                                                QStringLiteral("c.xml")}
                                 << 1 << QString() << QStringLiteral("c.xml") << Shell::NoDisplay;
}

void TestDesktop::commandLineOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(Shell, display);
    const Run run = RunProgram(QStringLiteral(TESSALY_PROGRAM), arguments, QString(), display);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    if (exitCode != 0) {
        QVERIFY(run.out.isEmpty());
    }
}

void TestDesktop::killedRunLeavesNothingBehind() {
#ifdef Q_OS_WIN
    QSKIP("reads the fonts a run has loaded from /proc and kills it with SIGKILL: Linux only");
#else
    QTemporaryDir temp;
    QTemporaryDir config;
    QTemporaryDir runtime;
    QVERIFY(temp.isValid() && config.isValid() && runtime.isValid());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // A desktop session has a runtime folder; without one, Qt itself would make one in TMPDIR.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TESSALY_PROGRAM), {});
    QVERIFY(process.waitForStarted());
    // Wait until the window is up: the program has then loaded the fonts it draws with.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    QTRY_VERIFY_WITH_TIMEOUT(
        maps.open(QIODevice::ReadOnly) &&
            [&maps] {
                const bool loaded = maps.readAll().contains("/fonts/");
                maps.close();
                return loaded;
            }(),
        20000);
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished());

    QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    // Nor does the program store an option of its own.
    QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
#endif
}

void TestDesktop::openDialogStartsWhereTheUserLastBrowsed() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const char* sub : {"config", "project/res/layout", "elsewhere", "start"}) {
        QVERIFY(dir.mkpath(QLatin1String(sub)));
    }
    const QString layoutFolder = dir.filePath(QStringLiteral("project/res/layout"));
    const QString run = QStringLiteral(TESSALY_OPENDIALOG_RUN);
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    const auto runDialog = [&](const QStringList& arguments, const QString& cwd) {
        const Run result = RunProgram(run, arguments, dir.filePath(cwd));
        return result.out.trimmed();
    };

    // A first run starts where the program was started.
    QCOMPARE(runDialog({QStringLiteral("look")}, QStringLiteral("start")),
             dir.filePath(QStringLiteral("start")));
    // A run that chose a file, typed as a full path from another folder...
    const QString chosen = layoutFolder + QStringLiteral("/activity_main.xml");
    QCOMPARE(runDialog({QStringLiteral("choose"), chosen}, QStringLiteral("elsewhere")),
             QDir::toNativeSeparators(chosen));
    // ...makes the next run's dialog start in that file's folder.
    QCOMPARE(runDialog({QStringLiteral("look")}, QStringLiteral("start")), layoutFolder);
    // A cancelled dialog changes nothing.
    QCOMPARE(runDialog({QStringLiteral("look")}, QStringLiteral("elsewhere")), layoutFolder);
    // A folder that has gone is not insisted on.
    QVERIFY(QDir(dir.filePath(QStringLiteral("project"))).removeRecursively());
    QCOMPARE(runDialog({QStringLiteral("look")}, QStringLiteral("start")),
             dir.filePath(QStringLiteral("start")));
    qunsetenv("XDG_CONFIG_HOME");
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
