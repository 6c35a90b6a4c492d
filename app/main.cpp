#include <QApplication>

#include "app/TessalyApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return theApp.InitInstance() ? QApplication::exec() : 0;
}
