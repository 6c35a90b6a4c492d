// Linked into every window-system test program: before main() runs, and so before anything reads
// or writes settings, Qt's standard paths point into its test locations. Qt's file dialog writes
// the folder it last showed into the user's settings when it closes; without this, a test run
// would leave the next real run's dialog starting in the build tree.
#include <QStandardPaths>
#include <QtGlobal>

namespace {

void UseTestPaths() {
    QStandardPaths::setTestModeEnabled(true);
}

}  // namespace

Q_CONSTRUCTOR_FUNCTION(UseTestPaths)
