#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#include "app/TessalyApp.h"
#include "cli/Console.h"
#include "cli/Verbs.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // A verb works on files only; help, the version and a wrong command line are answered in the
    // terminal. Neither needs a display, so no window-system application is made for them.
    const tessaly::cli::Verb* verb = tessaly::cli::VerbOf(arguments);
    if (verb || CTessalyApp::AsksOnlyForText(arguments)) {
        QCoreApplication application(argc, argv);
        tessaly::cli::UseUtf8Console();
        theApp.InitApplication();  // the user's language before any parser is made
        if (verb) {
            QTextStream out(stdout);
            QTextStream err(stderr);
            return verb->run(QCoreApplication::arguments(), out, err);
        }
        theApp.ParseCommandLine(QCoreApplication::arguments());
        return 0;
    }
    tessaly::cli::ReleaseConsoleForWindow();
    QApplication application(argc, argv);
    theApp.InitApplication();
    theApp.ParseCommandLine(QApplication::arguments());
    return theApp.InitInstance() ? QApplication::exec() : 0;
}
