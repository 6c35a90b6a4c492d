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

// A file whose bytes would not change is not written at all: it keeps its inode, its time and
// every other program's view of it. The bytes held from the reading (or the last Save) are the
// file's as long as the file has not changed since; a file without them is read to compare.
bool AlreadyHolds(const QString& target, const FileIdentity& identity, const QByteArray& bytes) {
    if (identity.valid) {
        return identity.bytes == bytes && !HasChangedSince(target, identity);
    }
    QByteArray onDisk;
    return ReadFileBytes(target, onDisk).ok() && onDisk == bytes;
}

}  // namespace

SaveOutcome Conversion::Save(const SaveRequest& request) {
    std::vector<FileToSave> files = FilesToSave(request.lineEnding, request.everyFile);
    std::vector<QString> paths;
    std::vector<QByteArray> bytes;
    std::vector<FileIdentity> read;
    QStringList changed;
    std::vector<int> written;  // each file written: its index in `files`
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileToSave& file = files[i];
        const QString target = TargetOf(file, request);
        // Another file than the one read has nothing to be compared with.
        FileIdentity identity = target == file.path ? file.read : FileIdentity{};
        if (AlreadyHolds(target, identity, file.bytes)) {
            continue;
        }
        // With someone to ask, a changed file is asked about now, and the user's Yes stands for
        // that file; without, SaveFiles refuses it before anything is written.
        if (request.confirmOverwrite && identity.valid && HasChangedSince(target, identity)) {
            changed.append(Shown(request, target));
            identity = {};
        }
        paths.push_back(target);
        bytes.push_back(std::move(file.bytes));
        read.push_back(std::move(identity));
        written.push_back(static_cast<int>(i));
    }
    if (!changed.isEmpty() && !request.confirmOverwrite(ChangedOnDiskQuestion(changed))) {
        return {SaveOutcome::Status::Declined, {}};
    }
    const SaveResult result = SaveFiles(paths, bytes, read);
    // A file that now holds what this program wrote is no longer "changed by another program".
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const FileToSave& file = files[static_cast<std::size_t>(written[i])];
        if (result.changed[i] && paths[i] == file.path) {
            FileIdentity& held = file.layout < 0
                                     ? m_strings.identity
                                     : m_layouts[static_cast<std::size_t>(file.layout)].identity;
            held = result.saved[i];
        }
    }
    if (result.ok()) {
        NoteRowsSaved();
        return {SaveOutcome::Status::Saved, {}, written.size()};
    }
    std::vector<QString> shown;
    for (const QString& path : paths) {
        shown.push_back(Shown(request, path));
    }
    return {SaveOutcome::Status::Failed, DescribeSaveFailure(shown, result)};
}

}  // namespace tessaly::core
