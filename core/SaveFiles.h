// Saving the files of a conversion as one change: every new content is complete and on the disk
// before any file changes, and a file that cannot be saved is left exactly as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "core/TextFile.h"

namespace tessaly::core {

// What became of N files saved as one change. When a file failed, `failed` names it and `error`
// says why; `changed` tells for each file whether it now holds its new content, and `saved` what
// such a file now is. `backupPath`, when not empty, is where the failed file's old content is
// kept because it could not be put back. `changedOnDisk` is set when the failed file was no
// longer what it was when read: then no file has changed.
struct SaveResult {
    int failed = -1;
    FileResult error;
    bool changedOnDisk = false;
    std::vector<bool> changed;
    std::vector<FileIdentity> saved;
    QString backupPath;
    // Windows: when not empty, the failed file's path holds neither content (its swap could be
    // undone neither way); the old content is in `backupPath` and the new one here.
    QString newContentPath;
    bool ok() const { return failed < 0; }
};

// Saves `bytes[i]` to `paths[i]` as one change, in the order given (the strings file first, so
// that no layout ever names a text that exists nowhere): every new content is written and synced
// before the first file changes, and each file changes only after the ones before it have.
// Existing paths must name regular files (links are followed; the link stays a link).
//
// Each file keeps its identity: permission bits, owner, group, extended attributes and hard
// links. A file is replaced through a new file beside it when that new file can be given all of
// that and the file has a single link; otherwise its new content is written in place, after a
// complete copy of its old content exists (beside it where the folder allows, else in the
// user's cache folder), and a failed write puts the old content back. Every write, sync and
// rename is checked.
//
// Before anything is written, each file whose `read` identity is valid is compared with the disk
// and not overwritten when it changed. A path that names nothing (a strings file made for the first time; `read` then not valid) becomes a
// new file, its folder made if needed, put in place only if nothing has appeared there since.
SaveResult SaveFiles(const std::vector<QString>& paths, const std::vector<QByteArray>& bytes,
                     const std::vector<FileIdentity>& read = {});

#ifdef Q_OS_WIN
// Tests only: a function called with the paths of each new file and of the name its old file is
// to be moved to, just before the swap, so that a test can hold the new file open as an antivirus
// program would, or take the backup's name. nullptr: none.
using SwapHook = void (*)(const QString& newFile, const QString& backup);
void SetSwapHook(SwapHook hook);
#endif

// What every system's SaveFiles starts with: an outcome with room for each file, already failed
// (changedOnDisk, at the first such file) when a file whose `read` identity is valid is no longer
// what was read, so that nothing is written.
SaveResult BeginSave(const std::vector<QString>& paths, const std::vector<FileIdentity>& read);

}  // namespace tessaly::core
