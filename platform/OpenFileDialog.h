// The platform's open-file dialog, reached through one replaceable runner so that tests can
// answer in place of a user instead of blocking in a nested modal loop.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QUrl;
class QWidget;

namespace tessaly::platform {

// What the program asks of the dialog. It always picks exactly one file, which need not exist.
struct OpenFileRequest {
    QWidget* owner = nullptr;  // the dialog is modal to this window; may be null
    QString title;
    QStringList nameFilters;     // in the dialog's own form, e.g. "xml (*.xml)", in order
    QString selectedNameFilter;  // the filter selected when the dialog opens
    // Where the dialog opens: the file a field names (in its folder, selected when it exists) or
    // a folder; empty, or in no folder that exists: where the user last browsed.
    QString start;
};

class OpenFileRunner {
public:
    virtual ~OpenFileRunner() = default;
    // Shows the dialog and returns the full path of the chosen file, or an empty text when the
    // user cancels or the dialog fails.
    virtual QString Run(const OpenFileRequest& request) = 0;
};

// The runner in use: the real dialog unless a test has put another in place with
// ScopedOverride.
OpenFileRunner*& OpenFileRunnerSlot();
inline OpenFileRunner& OpenFiles() {
    return *OpenFileRunnerSlot();
}

// The folder chooser, reached the same way: it hands back the full path of one existing folder.
struct OpenFolderRequest {
    QWidget* owner = nullptr;  // the dialog is modal to this window; may be null
    QString title;
    // The folder the chooser opens in; empty, or no folder: where the user last browsed.
    QString start;
};

class OpenFolderRunner {
public:
    virtual ~OpenFolderRunner() = default;
    // Shows the chooser and returns the full native path of the chosen folder, or an empty text
    // when the user cancels.
    virtual QString Run(const OpenFolderRequest& request) = 0;
};

// The folder runner in use: the real chooser unless a test has put another in place.
OpenFolderRunner*& OpenFolderRunnerSlot();
inline OpenFolderRunner& OpenFolders() {
    return *OpenFolderRunnerSlot();
}

// Sets up `dialog` as the real runner shows it for `request`: title, modality to the owner,
// filters with the selected one, one file that need not exist, and the request's start, else the
// folder where the user last browsed, in this run or an earlier one.
void ConfigureOpenFileDialog(QFileDialog& dialog, const OpenFileRequest& request);

// The folder the open-file dialog last showed when it closed, as Qt keeps it among the dialog's
// own state (the program keeps none of its own); empty when there is none or it is gone.
QUrl LastBrowsedFolder();

// The full path of what the user accepted in a dialog set up as above; empty when nothing was.
QString ChosenPath(const QFileDialog& dialog);

}  // namespace tessaly::platform
