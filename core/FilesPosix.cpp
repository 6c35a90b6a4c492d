// The user's files on a POSIX system: reading them, telling whether they changed, and saving
// them as one change. The same promises on Windows are kept in FilesWindows.cpp.
#include "core/SaveFiles.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tessaly::core {
namespace {

FileResult Failure(FileError error, const QString& detail = {}) {
    return {error, detail, 0};
}

FileResult SystemFailure(FileError error, int code) {
    const bool denied = code == EACCES || code == EPERM;
    return {denied ? FileError::AccessDenied : error, QString::fromLocal8Bit(std::strerror(code)),
            0};
}

qint64 ModifiedNs(const struct stat& st) {
    return qint64{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// Reads to the end of an open regular file, refusing more than kMaxTextFileSize bytes even when
// the file grows while it is read.
FileResult ReadToEnd(int fd, QByteArray& bytes) {
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemFailure(FileError::ReadFailed, errno);
        }
        if (got == 0) {
            break;
        }
        if (data.size() + got > kMaxTextFileSize) {
            FileResult tooLarge = Failure(FileError::TooLarge);
            tooLarge.size = data.size() + got;
            return tooLarge;
        }
        data.append(buffer, got);
    }
    bytes = std::move(data);
    return {};
}

// Writes all of `bytes` at `offset`; returns 0 or the system's error number.
int WriteAll(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done,
                                   static_cast<size_t>(bytes.size() - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += n;
    }
    return 0;
}

// Writes all of `bytes` to a new file, brings them to the disk and closes the file; returns 0 or
// the first error.
int WriteSyncAndClose(int fd, const QByteArray& bytes) {
    int code = WriteAll(fd, bytes, 0);
    if (code == 0 && ::fsync(fd) != 0) {
        code = errno;
    }
    if (::close(fd) != 0 && code == 0) {
        code = errno;
    }
    return code;
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A rename or a new file is on the disk only once its folder is.
int SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// A new hidden file "<folder>/.<name>.<tag>-XXXXXX", open for writing; -1 with errno set when the
// folder refuses it. Long names are cut so that the new name stays within the system's limit.
int CreateHiddenFile(const QByteArray& folder, const QByteArray& name, const char* tag,
                     QByteArray& created) {
    QByteArray pattern = folder + "/." + name.left(100) + '.' + tag + "-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        created = pattern;
    }
    return fd;
}

bool FolderRefusesNewFiles(int code) {
    return code == EACCES || code == EPERM || code == EROFS;
}

// Gives the new file every extended attribute of the old one (ACLs live there). False when one
// cannot be copied.
bool CopyAttributes(const QByteArray& from, int to) {
    const ssize_t listSize = ::listxattr(from.constData(), nullptr, 0);
    if (listSize <= 0) {
        return listSize == 0 || errno == ENOTSUP;
    }
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t got = ::listxattr(from.constData(), names.data(), names.size());
    if (got < 0) {
        return false;
    }
    for (const char* name = names.data(); name < names.data() + got;
         name += std::strlen(name) + 1) {
        const ssize_t valueSize = ::getxattr(from.constData(), name, nullptr, 0);
        if (valueSize < 0) {
            return false;
        }
        std::vector<char> value(static_cast<std::size_t>(valueSize));
        if (::getxattr(from.constData(), name, value.data(), value.size()) != valueSize ||
            ::fsetxattr(to, name, value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// One file of the pair on its way to its new content.
struct PendingFile {
    QByteArray target;   // the real file, links followed
    bool isNew = false;  // no file was there: the new one must not replace one made meanwhile
    const QByteArray* bytes = nullptr;
    struct stat old {};
    bool inPlace = false;
    QByteArray newFile;   // replacing: the complete new file beside the target
    int fd = -1;          // in place: the target, open for writing
    QByteArray oldBytes;  // in place: the old content, to put back on failure
    QByteArray backup;    // in place: the copy of the old content on the disk
};

// Writes the new file beside the target with the old file's owner, group, attributes and mode.
// `refused` is set, and nothing is left behind, when the folder or the file system will not let
// the new file be all of that: the content then goes in place.
FileResult PrepareNewFile(PendingFile& file, bool& refused) {
    refused = false;
    const QByteArray folder = FolderOf(file.target);
    const QByteArray name = file.target.mid(folder.size() + 1);
    QByteArray created;
    const int fd = CreateHiddenFile(folder, name, "tessaly", created);
    if (fd < 0) {
        refused = FolderRefusesNewFiles(errno);
        return refused ? FileResult{} : SystemFailure(FileError::WriteFailed, errno);
    }
    struct stat made {};
    const bool sameOwner =
        ::fstat(fd, &made) == 0 && made.st_uid == file.old.st_uid && made.st_gid == file.old.st_gid;
    if ((!sameOwner && ::fchown(fd, file.old.st_uid, file.old.st_gid) != 0) ||
        !CopyAttributes(file.target, fd) || ::fchmod(fd, file.old.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(created.constData());
        refused = true;
        return {};
    }
    const int code = WriteSyncAndClose(fd, *file.bytes);
    if (code != 0) {
        ::unlink(created.constData());
        return SystemFailure(FileError::WriteFailed, code);
    }
    file.newFile = created;
    return {};
}

// Keeps a complete copy of the old content on the disk, beside the file where the folder
// allows it, else in the user's cache folder.
FileResult WriteBackup(PendingFile& file) {
    const QByteArray folder = FolderOf(file.target);
    const QByteArray name = file.target.mid(folder.size() + 1);
    QByteArray created;
    int fd = CreateHiddenFile(folder, name, "tessaly-backup", created);
    int code = fd < 0 ? errno : 0;  // taken at once: finding the cache folder may change errno
    if (fd < 0 && FolderRefusesNewFiles(code)) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!cache.isEmpty() && QDir().mkpath(cache)) {
            fd = CreateHiddenFile(QFile::encodeName(cache), name, "tessaly-backup", created);
            code = fd < 0 ? errno : 0;
        }
    }
    if (fd < 0) {
        return SystemFailure(FileError::WriteFailed, code);
    }
    code = WriteSyncAndClose(fd, file.oldBytes);
    if (code == 0) {
        code = SyncFolder(FolderOf(created));
    }
    if (code != 0) {
        ::unlink(created.constData());
        return SystemFailure(FileError::WriteFailed, code);
    }
    file.backup = created;
    return {};
}

FileResult PrepareInPlace(PendingFile& file) {
    file.inPlace = true;
    file.fd = ::open(file.target.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) {
        return SystemFailure(FileError::OpenFailed, errno);
    }
    FileResult read = ReadFileBytes(QFile::decodeName(file.target), file.oldBytes);
    if (!read.ok()) {
        return read;
    }
    return WriteBackup(file);
}

// A file made for the first time: written and synced beside its place, with the permissions a
// new file gets (the umask applied), and put in place by Commit.
FileResult PrepareNewPath(PendingFile& file, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(absolute).absolutePath())) {
        return SystemFailure(FileError::WriteFailed, errno == 0 ? EACCES : errno);
    }
    file.isNew = true;
    file.target = QFile::encodeName(absolute);
    const QByteArray folder = FolderOf(file.target);
    QByteArray created;
    const int fd = CreateHiddenFile(folder, file.target.mid(folder.size() + 1), "tessaly", created);
    if (fd < 0) {
        return SystemFailure(FileError::WriteFailed, errno);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int code = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    if (code != 0) {
        ::close(fd);
    } else {
        code = WriteSyncAndClose(fd, *file.bytes);
    }
    if (code != 0) {
        ::unlink(created.constData());
        return SystemFailure(FileError::WriteFailed, code);
    }
    file.newFile = created;
    return {};
}

FileResult Prepare(PendingFile& file, const QString& path) {
    struct stat seen {};
    if (::lstat(QFile::encodeName(path).constData(), &seen) != 0 && errno == ENOENT) {
        return PrepareNewPath(file, path);
    }
    char real[PATH_MAX];
    if (::realpath(QFile::encodeName(path).constData(), real) == nullptr) {
        return SystemFailure(FileError::OpenFailed, errno);
    }
    file.target = real;
    if (::stat(real, &file.old) != 0) {
        return SystemFailure(FileError::OpenFailed, errno);
    }
    if (!S_ISREG(file.old.st_mode)) {
        return {FileError::NotRegularFile, {}, 0};
    }
    // A file its owner made read-only is not overwritten, whichever way the content would go:
    // not even by root, whom access() lets write anything.
    if ((file.old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return SystemFailure(FileError::OpenFailed, EACCES);
    }
    if (::access(real, W_OK) != 0) {
        return SystemFailure(FileError::OpenFailed, errno);
    }
    if (file.old.st_nlink == 1) {
        bool refused = false;
        FileResult result = PrepareNewFile(file, refused);
        if (!refused) {
            return result;
        }
    }
    return PrepareInPlace(file);
}

// Throws away what Prepare made; the file itself has not changed.
void Discard(PendingFile& file) {
    if (!file.newFile.isEmpty()) {
        ::unlink(file.newFile.constData());
    }
    if (!file.backup.isEmpty()) {
        ::unlink(file.backup.constData());
    }
    if (file.fd >= 0) {
        ::close(file.fd);
    }
    file = {};
}

// Writes `bytes` over the open file from its start and cuts it to their length.
int Overwrite(int fd, const QByteArray& bytes) {
    int code = WriteAll(fd, bytes, 0);
    if (code == 0 && ::ftruncate(fd, bytes.size()) != 0) {
        code = errno;
    }
    if (code == 0 && ::fsync(fd) != 0) {
        code = errno;
    }
    return code;
}

// What the file at `target` is now that it holds `bytes`.
FileIdentity IdentityOf(const QByteArray& target, const QByteArray& bytes) {
    FileIdentity identity;
    if (ReadIdentity(QFile::decodeName(target), identity)) {
        identity.bytes = bytes;
    }
    return identity;
}

// Puts the prepared content in place. `changed` says whether the file holds its new content
// afterwards; a file replaced by a rename is on the disk only once the caller has synced its
// folder. On a failure in place, the old content is put back from memory, and the copy on
// the disk is kept only when that fails too.
FileResult Commit(PendingFile& file, bool& changed, QString& keptBackup) {
    changed = false;
    if (!file.inPlace) {
        const int renamed = file.isNew
                                ? ::renameat2(AT_FDCWD, file.newFile.constData(), AT_FDCWD,
                                              file.target.constData(), RENAME_NOREPLACE)
                                : ::rename(file.newFile.constData(), file.target.constData());
        if (renamed != 0) {
            const int code = errno;
            Discard(file);
            return SystemFailure(FileError::WriteFailed, code);
        }
        file.newFile.clear();
        changed = true;
        return {};  // the caller syncs the folder (see SaveFiles)
    }
    const int code = Overwrite(file.fd, *file.bytes);
    if (code != 0 && Overwrite(file.fd, file.oldBytes) != 0) {
        changed = true;
        keptBackup = QFile::decodeName(file.backup);
        file.backup.clear();
    } else {
        changed = code == 0;
    }
    // Closing after a successful sync loses nothing; the content is on the disk already.
    Discard(file);
    return code == 0 ? FileResult{} : SystemFailure(FileError::WriteFailed, code);
}

}  // namespace

FileResult ReadFileBytes(const QString& path, QByteArray& bytes, FileIdentity* identity) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // The type is asked before opening: opening a named pipe waits for a writer.
    if (::stat(name.constData(), &st) != 0) {
        return SystemFailure(FileError::OpenFailed, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return Failure(FileError::NotRegularFile);
    }
    if (st.st_size > kMaxTextFileSize) {
        FileResult tooLarge = Failure(FileError::TooLarge);
        tooLarge.size = st.st_size;
        return tooLarge;
    }
    // Non-blocking, in case the path was swapped for a pipe after the question above.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return SystemFailure(FileError::OpenFailed, errno);
    }
    struct stat opened {};
    FileResult result;
    if (::fstat(fd, &opened) != 0) {
        result = SystemFailure(FileError::ReadFailed, errno);
    } else if (!S_ISREG(opened.st_mode)) {
        result = Failure(FileError::NotRegularFile);
    } else {
        result = ReadToEnd(fd, bytes);
    }
    ::close(fd);  // read-only: nothing of the user's is lost if closing reports an error
    if (result.ok() && identity != nullptr) {
        identity->valid = true;
        identity->device = opened.st_dev;
        identity->inode = opened.st_ino;
        identity->size = opened.st_size;
        identity->modifiedNs = ModifiedNs(opened);
        identity->bytes = bytes;
    }
    return result;
}

bool ReadIdentity(const QString& path, FileIdentity& identity) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return false;
    }
    identity.valid = true;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.modifiedNs = ModifiedNs(st);
    return true;
}

SaveResult SaveFiles(const std::vector<QString>& paths, const std::vector<QByteArray>& bytes,
                     const std::vector<FileIdentity>& read) {
    const std::size_t count = paths.size();
    SaveResult result = BeginSave(paths, read);
    if (!result.ok()) {
        return result;
    }
    std::vector<PendingFile> files(count);
    const auto discardAll = [&] {
        for (PendingFile& file : files) {
            Discard(file);
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        files[i].bytes = &bytes[i];
        try {
            result.error = Prepare(files[i], paths[i]);
        } catch (const std::bad_alloc&) {
            result.error = SystemFailure(FileError::WriteFailed, ENOMEM);
        }
        if (!result.error.ok()) {
            discardAll();
            result.failed = static_cast<int>(i);
            return result;
        }
    }
    // A folder that files were renamed into is synced once, after the last of them and before
    // any file elsewhere changes: the strings file's new entries are on the disk before a layout
    // names them, and a res folder's layouts cost one folder sync, not one each.
    QByteArray unsyncedFolder;
    std::size_t lastRenamed = 0;
    const auto syncRenames = [&]() -> int {
        const int code = unsyncedFolder.isEmpty() ? 0 : SyncFolder(unsyncedFolder);
        unsyncedFolder.clear();
        return code;
    };
    const auto failSync = [&](int code) {
        discardAll();
        result.error = SystemFailure(FileError::WriteFailed, code);
        result.failed = static_cast<int>(lastRenamed);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const QByteArray target = files[i].target;
        const QByteArray folder = FolderOf(target);
        if (files[i].inPlace || folder != unsyncedFolder) {
            if (const int code = syncRenames(); code != 0) {
                failSync(code);
                return result;
            }
        }
        bool changed = false;
        result.error = Commit(files[i], changed, result.backupPath);
        result.changed[i] = changed;
        if (changed) {
            result.saved[i] = IdentityOf(target, bytes[i]);
        }
        if (!result.error.ok()) {
            syncRenames();  // the files that did change are kept on the disk as well as can be
            discardAll();
            result.failed = static_cast<int>(i);
            return result;
        }
        if (!files[i].inPlace) {
            unsyncedFolder = folder;
            lastRenamed = i;
        }
    }
    if (const int code = syncRenames(); code != 0) {
        failSync(code);
    }
    return result;
}

}  // namespace tessaly::core
