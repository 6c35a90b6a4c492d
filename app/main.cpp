#include <QApplication>
#include <QStringList>

#include "app/TessalyApp.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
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
