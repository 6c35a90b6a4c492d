// The one save of a conversion, for the window in every mode and for the command line: the files
// it changes, the question about files changed on disk, SaveFiles, and what is said afterwards.
#include <QStringList>

#include "core/Conversion.h"
#include "core/SaveFiles.h"
#include "core/Messages.h"

namespace tessaly::core {
namespace {

QString TargetOf(const Conversion::FileToSave& file, const SaveRequest& request) {
    const QString& chosen = file.layout < 0 ? request.stringsPath : request.layoutPath;
    return chosen.isEmpty() ? file.path : chosen;
}

QString Shown(const SaveRequest& request, const QString& path) {
    return request.displayPath ? request.displayPath(path) : path;
}

}  // namespace

SaveOutcome Conversion::Save(const SaveRequest& request) {
    std::vector<FileToSave> files = FilesToSave(request.lineEnding, request.everyFile);
    std::vector<QString> paths;
    std::vector<QByteArray> bytes;
    std::vector<FileIdentity> read;
    QStringList changed;
    for (FileToSave& file : files) {
        const QString target = TargetOf(file, request);
        // Another file than the one read has nothing to be compared with.
        FileIdentity identity = target == file.path ? file.read : FileIdentity{};
        // With someone to ask, a changed file is asked about now, and the user's Yes stands for
        // that file; without, SaveFiles refuses it before anything is written.
        if (request.confirmOverwrite && identity.valid && HasChangedSince(target, identity)) {
            changed.append(Shown(request, target));
            identity = {};
        }
        paths.push_back(target);
        bytes.push_back(std::move(file.bytes));
        read.push_back(std::move(identity));
    }
    if (!changed.isEmpty() && !request.confirmOverwrite(ChangedOnDiskQuestion(changed))) {
        return {SaveOutcome::Status::Declined, {}};
    }
    const SaveResult result = SaveFiles(paths, bytes, read);
    // A file that now holds what this program wrote is no longer "changed by another program".
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (result.changed[i] && paths[i] == files[i].path) {
            FileIdentity& held = files[i].layout < 0
                                     ? m_strings.identity
                                     : m_layouts[static_cast<std::size_t>(files[i].layout)].identity;
            held = result.saved[i];
        }
    }
    if (result.ok()) {
        NoteRowsSaved();
        return {};
    }
    std::vector<QString> shown;
    for (const QString& path : paths) {
        shown.push_back(Shown(request, path));
    }
    return {SaveOutcome::Status::Failed, DescribeSaveFailure(shown, result)};
}

}  // namespace tessaly::core
