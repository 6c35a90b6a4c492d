#include "app/TessalyApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include "app/TessalyDlg.h"
#include "cli/CommandSupport.h"
#include "cli/Verbs.h"
#include "core/Language.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "res/Resources.h"

CTessalyApp theApp;

namespace {

// Help, the version and a wrong command line are answered in UTF-8, as everything the program
// prints: Qt's own answers are written in the local code page, which on Windows has no Japanese.
[[noreturn]] void Answer(std::FILE* stream, const QString& text, int status) {
    QTextStream(stream) << text;
    std::exit(status);
}

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace

CTessalyApp::CTessalyApp() = default;

void CTessalyApp::InitApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QCoreApplication::setApplicationVersion(tessaly::res::ApplicationVersion());
    // The program's texts and Qt's own in the user's language, before any parser builds its help.
    tessaly::core::InstallSystemLanguage();
}

bool CTessalyApp::AsksOnlyForText(const QStringList& arguments) {
    // Qt's own options, which the window system's application takes for itself before the
    // program reads the rest; the first group takes a value.
    static const QStringList withValue = {
        "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
        "display",     "geometry",           "title",         "name",   "fontengine"};
    static const QStringList withoutValue = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    qsizetype files = 0;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            files += arguments.size() - i - 1;
            break;
        }
        if (argument.size() < 2 || !argument.startsWith(u'-')) {
            ++files;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (withValue.contains(name)) {
            ++i;
        } else if (!withoutValue.contains(name)) {
            // Help, the version, or an option the program does not know: each is answered in
            // the terminal, which may have no display.
            return true;
        }
    }
    return files > 2;
}

void CTessalyApp::ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "CommandLine",
            "Android レイアウト XML のリテラル文字列を String リソースに移します。\n"
            "ウィンドウを開かずにアプリ全体を変換・検査するには: ") +
        tessaly::cli::VerbUsages() +
        QCoreApplication::translate("CommandLine", "（それぞれ --help で説明を表示します）"));
    tessaly::cli::AddHelpOption(parser);
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("LAYOUT"),
        QCoreApplication::translate("CommandLine",
                                    "レイアウト XML ファイル、または res フォルダー"),
        QStringLiteral("[LAYOUT"));
    parser.addPositionalArgument(
        QStringLiteral("STRINGS"),
        QCoreApplication::translate("CommandLine", "String XML ファイル (strings.xml)"),
        QStringLiteral("[STRINGS]]"));
    const QString name = QCoreApplication::applicationName();
    if (!parser.parse(arguments)) {
        Answer(stderr, name + QStringLiteral(": ") + parser.errorText() + u'\n', EXIT_FAILURE);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Answer(stdout, name + u' ' + QCoreApplication::applicationVersion() + u'\n', EXIT_SUCCESS);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Answer(stdout, parser.helpText(), EXIT_SUCCESS);
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 2) {
        Answer(stderr,
               name + QCoreApplication::translate("CommandLine", ": ファイルは 2 つまでです: %1\n")
                          .arg(files.at(2)),
               EXIT_FAILURE);
    }
    m_strLayoutPath = files.size() > 0 ? FullPath(files.at(0)) : QString();
    m_strStringsPath = files.size() > 1 ? FullPath(files.at(1)) : QString();
    m_bFolder = files.size() == 1 && QFileInfo(files.at(0)).isDir();
}

bool CTessalyApp::InitInstance() {
    InitApplication();
    QApplication::setWindowIcon(tessaly::res::LoadIcon(tessaly::res::IDR_MAINFRAME));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
    {
        CTessalyDlg dialog;
        if (m_bFolder) {
            dialog.PresetFolder(m_strLayoutPath);
        } else {
            dialog.PresetFiles(m_strLayoutPath, m_strStringsPath);
        }
        dialog.exec();
    }
    return false;
}
