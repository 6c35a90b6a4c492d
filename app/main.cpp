#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#include "app/Commands.h"
#include "app/TessalyApp.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // The verbs work on files only: no display, no window system.
    const QString command = tessaly::app::CommandOf(arguments);
    if (!command.isEmpty()) {
        QCoreApplication application(argc, argv);
        theApp.InitApplication();  // Qt's own texts in Japanese before any parser is made
        QTextStream out(stdout);
        QTextStream err(stderr);
        return command == QLatin1String("convert")
                   ? tessaly::app::RunConvertCommand(QCoreApplication::arguments(), out, err)
                   : tessaly::app::RunCheckCommand(QCoreApplication::arguments(), out, err);
    }
    // Help, the version and a wrong command line are answered in any terminal, also one without
    // a display.
    if (CTessalyApp::AsksOnlyForText(arguments)) {
        QCoreApplication application(argc, argv);
        theApp.InitApplication();
        theApp.ParseCommandLine(QCoreApplication::arguments());
        return 0;
    }
    QApplication application(argc, argv);
    theApp.InitApplication();
    theApp.ParseCommandLine(QApplication::arguments());
    return theApp.InitInstance() ? QApplication::exec() : 0;
}
