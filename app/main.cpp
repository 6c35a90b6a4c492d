#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#include "app/TessalyApp.h"
#include "cli/CommandSupport.h"
#include "cli/Console.h"
#include "cli/Verbs.h"

namespace {

// Why the window cannot start; empty when it can. The file or folder it is to open must exist,
// and on Linux the window system must be reachable: without one, Qt's platform plugin aborts the
// program. A platform named in the environment or on the command line is Qt's to open.
QString WindowStartProblem(const QStringList& arguments) {
    if (arguments.size() > 1 && !arguments.at(1).startsWith(u'-') &&
        !QFileInfo::exists(arguments.at(1))) {
        return QCoreApplication::translate("CommandLine", "%1: 見つかりません。")
            .arg(arguments.at(1));
    }
#if defined(Q_OS_LINUX)
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            return {};
        }
    }
    if (!arguments.contains(QLatin1String("-platform")) &&
        !arguments.contains(QLatin1String("--platform"))) {
        return QCoreApplication::translate("CommandLine",
                                           "ディスプレイがないため、ウィンドウを開けません"
                                           "（DISPLAY も WAYLAND_DISPLAY もありません）。"
                                           "ウィンドウなしでは: %1")
            .arg(tessaly::cli::VerbUsages());
    }
#endif
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // A verb works on files only; help, the version and a wrong command line are answered in the
    // terminal. Neither needs a display, so no window-system application is made for them.
    // A mistyped verb is answered there too, and never opens the window.
    const tessaly::cli::Verb* verb = tessaly::cli::VerbOf(arguments);
    const QString unknownVerb = tessaly::cli::UnknownVerbOf(arguments);
    if (verb || !unknownVerb.isEmpty() || CTessalyApp::AsksOnlyForText(arguments)) {
        QCoreApplication application(argc, argv);
        tessaly::cli::UseUtf8Console();
        theApp.InitApplication();  // the user's language before any parser is made
        if (verb) {
            QTextStream out(stdout);
            QTextStream err(stderr);
            return verb->run(QCoreApplication::arguments(), out, err);
        }
        if (!unknownVerb.isEmpty()) {
            QTextStream err(stderr);
            return tessaly::cli::AnswerUnknownVerb(unknownVerb, err);
        }
        theApp.ParseCommandLine(QCoreApplication::arguments());
        return 0;
    }
    if (!WindowStartProblem(arguments).isEmpty()) {
        // Said again in the user's language, which an application holds.
        QCoreApplication application(argc, argv);
        tessaly::cli::UseUtf8Console();
        theApp.InitApplication();
        const QString problem = WindowStartProblem(arguments);
        std::fputs(("tessaly: " + problem + u'\n').toUtf8().constData(), stderr);
        return tessaly::cli::kExitFailure;
    }
    tessaly::cli::ReleaseConsoleForWindow();
    QApplication application(argc, argv);
    theApp.InitApplication();
    theApp.ParseCommandLine(QApplication::arguments());
    return theApp.InitInstance() ? QApplication::exec() : 0;
}
