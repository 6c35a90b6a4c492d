// Saving the two files of a conversion as one change: both new contents are complete and on the
// disk before either file changes, and a file that cannot be saved is left exactly as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "core/TextFile.h"

namespace tessaly::core {

// What became of the two files. When a file failed, `failed` names it and `error` says why;
// `changed` tells for each file whether it now holds its new content. `backupPath`, when not
// empty, is where the failed file's old content is kept because it could not be put back.
struct PairSaveResult {
    int failed = -1;
    FileResult error;
    bool changed[2] = {false, false};
    FileIdentity saved[2];  // what a file that took its new content now is
    QString backupPath;
    bool ok() const { return failed < 0; }
};

// Saves `bytes[0]` to `paths[0]` and then `bytes[1]` to `paths[1]`; both must name existing
// regular files (links are followed; the link stays a link). Both new contents are written and
// synced before `paths[0]` changes, and `paths[1]` changes only after `paths[0]` has.
//
// Each file keeps its identity: permission bits, owner, group, extended attributes and hard
// links. A file is replaced through a new file beside it when that new file can be given all of
// that and the file has a single link; otherwise its new content is written in place, after a
// complete copy of its old content exists (beside it where the folder allows, else in the
// user's cache folder), and a failed write puts the old content back. Every write, sync and
// rename is checked.
PairSaveResult SaveFilePair(const QString (&paths)[2], const QByteArray (&bytes)[2]);

// What became of N files saved as one change, as PairSaveResult tells it for two.
// `changedOnDisk` is set when the failed file was no longer what it was when read: then no file
// has changed.
struct SaveResult {
    int failed = -1;
    FileResult error;
    bool changedOnDisk = false;
    std::vector<bool> changed;
    std::vector<FileIdentity> saved;
    QString backupPath;
    bool ok() const { return failed < 0; }
};

// The pair save for any number of files, in the order given (the strings file first, so that
// no layout ever names a text that exists nowhere). Before anything is written, each file whose
// `read` identity is valid is compared with the disk and not overwritten when it changed. A path
// that names nothing (a strings file made for the first time; `read` then not valid) becomes a
// new file, its folder made if needed, put in place only if nothing has appeared there since.
SaveResult SaveFiles(const std::vector<QString>& paths, const std::vector<QByteArray>& bytes,
                     const std::vector<FileIdentity>& read = {});

}  // namespace tessaly::core
