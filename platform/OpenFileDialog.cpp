#include "platform/OpenFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace tessaly::platform {
namespace {

class ModalOpenFileRunner final : public OpenFileRunner {
public:
    QString Run(const OpenFileRequest& request) override {
        QFileDialog dialog(request.owner);
        ConfigureOpenFileDialog(dialog, request);
        if (dialog.exec() != QDialog::Accepted) {
            return {};
        }
        const QString chosen = ChosenPath(dialog);
        // The dialog records the folder it shows when it closes; make that the chosen file's
        // folder, also when the user typed a path elsewhere, so the next dialog starts there.
        if (!chosen.isEmpty()) {
            dialog.setDirectory(QFileInfo(chosen).absolutePath());
        }
        return chosen;
    }
};

ModalOpenFileRunner g_modalRunner;
OpenFileRunner* g_runner = &g_modalRunner;

class ModalOpenFolderRunner final : public OpenFolderRunner {
public:
    QString Run(const OpenFolderRequest& request) override {
        // Starts where the field points, else where the user last browsed, as the open-file
        // dialog does.
        const QString start = !request.start.isEmpty() && QFileInfo(request.start).isDir()
                                  ? request.start
                                  : LastBrowsedFolder().toLocalFile();
        const QString chosen =
            QFileDialog::getExistingDirectory(request.owner, request.title, start);
        return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
    }
};

ModalOpenFolderRunner g_modalFolderRunner;
OpenFolderRunner* g_folderRunner = &g_modalFolderRunner;

}  // namespace

OpenFileRunner*& OpenFileRunnerSlot() {
    return g_runner;
}

OpenFolderRunner*& OpenFolderRunnerSlot() {
    return g_folderRunner;
}

QUrl LastBrowsedFolder() {
    const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    const QUrl folder = settings.value(QStringLiteral("FileDialog/lastVisited")).toUrl();
    if (!folder.isLocalFile() || !QFileInfo(folder.toLocalFile()).isDir()) {
        return {};
    }
    return folder;
}

void ConfigureOpenFileDialog(QFileDialog& dialog, const OpenFileRequest& request) {
    dialog.setWindowTitle(request.title);
    // Qt's dialog keeps the folder the user last browsed among its own state, but follows it
    // only from the second dialog of a run; the first of a run starts there too.
    const QFileInfo start(request.start);
    if (!request.start.isEmpty() && start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
    } else if (!request.start.isEmpty() && start.absoluteDir().exists()) {
        dialog.setDirectory(start.absolutePath());
        if (start.isFile()) {
            dialog.selectFile(start.fileName());
        }
    } else if (const QUrl folder = LastBrowsedFolder(); !folder.isEmpty()) {
        dialog.setDirectoryUrl(folder);
    }
    dialog.setWindowModality(request.owner ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // One file, typed or picked; a name that does not exist yet is returned as typed.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The list shows the filters' display texts alone, without their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(request.nameFilters);
    if (!request.selectedNameFilter.isEmpty()) {
        dialog.selectNameFilter(request.selectedNameFilter);
    }
}

QString ChosenPath(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) {
        return {};
    }
    return QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath());
}

}  // namespace tessaly::platform
