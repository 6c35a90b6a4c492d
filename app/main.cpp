#include <QApplication>

#include "app/TessalyApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    theApp.InitApplication();
    theApp.ParseCommandLine(QApplication::arguments());
    return theApp.InitInstance() ? QApplication::exec() : 0;
}
