// The main dialog as a user finds it after start-up: shown and active.
#pragma once

#include <QTest>

#include "app/TessalyDlg.h"
#include "platform/DialogTemplate.h"

namespace tessaly::testing {

struct DialogWindow {
    CTessalyDlg dlg;
    bool Show() {
        dlg.show();
        dlg.activateWindow();
        return QTest::qWaitForWindowActive(&dlg);
    }
    QWidget* Control(int id) const { return platform::FindControl(&dlg, id); }
};

}  // namespace tessaly::testing
