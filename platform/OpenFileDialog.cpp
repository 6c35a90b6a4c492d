#include "platform/OpenFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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
        return ChosenPath(dialog);
    }
};

ModalOpenFileRunner g_modalRunner;
OpenFileRunner* g_runner = &g_modalRunner;

}  // namespace

OpenFileRunner& OpenFiles() {
    return *g_runner;
}

ScopedOpenFileRunner::ScopedOpenFileRunner(OpenFileRunner& runner) : m_previous(g_runner) {
    g_runner = &runner;
}

ScopedOpenFileRunner::~ScopedOpenFileRunner() {
    g_runner = m_previous;
}

void ConfigureOpenFileDialog(QFileDialog& dialog, const OpenFileRequest& request) {
    dialog.setWindowTitle(request.title);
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
