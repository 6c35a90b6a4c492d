#include "app/TessalyApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "app/TessalyDlg.h"
#include "cli/CommandSupport.h"
#include "cli/Verbs.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "res/Resources.h"

CTessalyApp theApp;

namespace {

constexpr char kQtTranslationName[] = "qtbase_ja";

// Qt's own texts in Japanese. Without the translation (a machine without Debian's
// qt6-translations-l10n) they stay English and the program works on.
void LoadQtTranslation() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<QTranslator*>(QLatin1String(kQtTranslationName))) {
        return;
    }
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(kQtTranslationName));
    if (translator->load(QLatin1String(kQtTranslationName),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace

CTessalyApp::CTessalyApp() = default;

void CTessalyApp::InitApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QCoreApplication::setApplicationVersion(tessaly::res::ApplicationVersion());
    LoadQtTranslation();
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
        QStringLiteral("Android レイアウト XML のリテラル文字列を String リソースに移します。\n"
                       "ウィンドウを開かずにアプリ全体を変換・検査するには: ") +
        tessaly::cli::VerbUsages() + QStringLiteral("（それぞれ --help で説明を表示します）"));
    tessaly::cli::AddHelpOption(parser);
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("LAYOUT"),
                                 QStringLiteral("レイアウト XML ファイル、または res フォルダー"),
                                 QStringLiteral("[LAYOUT"));
    parser.addPositionalArgument(QStringLiteral("STRINGS"),
                                 QStringLiteral("String XML ファイル (strings.xml)"),
                                 QStringLiteral("[STRINGS]]"));
    parser.process(arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        parser.showHelp(EXIT_SUCCESS);
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 2) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(QStringLiteral("ファイルは 2 つまでです: %1").arg(files.at(2))));
        std::exit(EXIT_FAILURE);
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
            dialog.OnImportFolder();
            dialog.m_pFileModeDlg->TakeFolder(m_strLayoutPath);
        } else {
            dialog.m_pFileModeDlg->m_editLayoutPath->setText(m_strLayoutPath);
            dialog.m_pFileModeDlg->m_editStringsPath->setText(m_strStringsPath);
        }
        dialog.exec();
    }
    return false;
}
