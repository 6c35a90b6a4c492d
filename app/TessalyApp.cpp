#include "app/TessalyApp.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/TessalyDlg.h"
#include "res/Resources.h"

CTessalyApp theApp;

CTessalyApp::CTessalyApp() = default;

bool CTessalyApp::InitInstance() {
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(tessaly::res::ApplicationVersion());
    QApplication::setWindowIcon(tessaly::res::LoadIcon(tessaly::res::IDR_MAINFRAME));

    // The program keeps no settings. Qt's own file dialog would remember its folders in the
    // user's settings; it keeps them in a folder that lives only as long as this run instead.
    QTemporaryDir settings;
    if (settings.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }

    {
        CTessalyDlg dialog;
        dialog.exec();
    }
    return false;
}
