// The user's files on Windows: reading them, telling whether they changed, and saving them as
// one change, with the same promises as on a POSIX system (FilesPosix.cpp) in Windows' own terms.
// A new content is written beside the file and flushed (FlushFileBuffers), then put in place
// with ReplaceFileW, which keeps the file's ACL, attributes, creation time and streams, or, for
// a file made for the first time, with MoveFileExW and MOVEFILE_WRITE_THROUGH. Windows has no
// way to flush a folder: NTFS journals the rename itself.
#include "core/SaveFiles.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include <windows.h>

namespace tessaly::core {
namespace {

// Closes a handle when it goes out of scope.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : m_handle(other.release()) {}
    Handle& operator=(Handle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Handle() { reset(); }

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    HANDLE release() {
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle;
    }
    // Closing after FlushFileBuffers loses nothing; a failed close is not the user's loss.
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid()) {
            ::CloseHandle(m_handle);
        }
        m_handle = handle;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

QString SystemReason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason = length > 0 ? QString::fromWCharArray(text, length).trimmed()
                                : QStringLiteral("Windows error %1").arg(code);
    ::LocalFree(text);
    return reason;
}

FileResult SystemFailure(FileError error, DWORD code) {
    switch (code) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            error = FileError::AccessDenied;
            break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            error = FileError::InUse;
            break;
        default:
            break;
    }
    return {error, SystemReason(code), 0};
}

FileResult LastFailure(FileError error) {
    return SystemFailure(error, ::GetLastError());
}

// The names Windows gives to devices in every folder ("C:\work\NUL" is the null device).
bool IsDeviceName(QString name) {
    name = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList devices = {
        QStringLiteral("CON"),     QStringLiteral("PRN"),      QStringLiteral("AUX"),
        QStringLiteral("NUL"),     QStringLiteral("CONIN$"),   QStringLiteral("CONOUT$"),
        QStringLiteral("CLOCK$")};
    if (devices.contains(name)) {
        return true;
    }
    return name.size() == 4 && (name.startsWith(u"COM") || name.startsWith(u"LPT")) &&
           name[3] >= u'1' && name[3] <= u'9';
}

// A path into the device namespace (\\.\pipe\…, \\.\COM1) or a device name names no file.
bool IsDevicePath(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    return native.startsWith(QLatin1String("\\\\.\\")) ||
           IsDeviceName(native.section(u'\\', -1));
}

// The path as Qt writes it, absolute and clean, from any form Windows takes: with backslashes,
// relative, or in Windows' own long form (\\?\C:\…, \\?\UNC\server\share\…).
QString AbsolutePath(const QString& path) {
    QString plain = QDir::fromNativeSeparators(path);
    if (plain.startsWith(QLatin1String("//?/UNC/"), Qt::CaseInsensitive)) {
        plain = QLatin1String("//") + plain.mid(8);
    } else if (plain.startsWith(QLatin1String("//?/"))) {
        plain = plain.mid(4);
    }
    return QDir::cleanPath(QFileInfo(plain).absoluteFilePath());
}

// The path as Windows' wide functions take it: in the long form, so that names longer than
// MAX_PATH work (the long form turns off Windows' own clean-up of the path, which AbsolutePath
// has done).
std::wstring NativePath(const QString& path) {
    const QString native = QDir::toNativeSeparators(AbsolutePath(path));
    const QString longForm = native.startsWith(QLatin1String("\\\\"))
                                 ? QLatin1String("\\\\?\\UNC\\") + native.mid(2)
                                 : QLatin1String("\\\\?\\") + native;
    return longForm.toStdWString();
}

qint64 FileSize(const BY_HANDLE_FILE_INFORMATION& info) {
    return static_cast<qint64>((quint64{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
}

void SetIdentity(FileIdentity& identity, const BY_HANDLE_FILE_INFORMATION& info,
                 const QByteArray& bytes) {
    identity.valid = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (quint64{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    identity.size = FileSize(info);
    // FILETIME counts 100-nanosecond ticks.
    const quint64 ticks =
        (quint64{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
    identity.modifiedNs = static_cast<qint64>(ticks * 100);
    identity.bytes = bytes;
}

// Opens an existing file; other programs may go on reading, writing and renaming it.
Handle OpenExisting(const std::wstring& path, DWORD access) {
    return Handle(::CreateFileW(path.c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Asked before opening: a folder cannot be opened as a file at all, and Windows would only say
// that access is denied.
FileResult CheckRegularFile(const QString& path, const std::wstring& native) {
    if (IsDevicePath(path)) {
        return {FileError::NotRegularFile, {}, 0};
    }
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return LastFailure(FileError::OpenFailed);
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        return {FileError::NotRegularFile, {}, 0};
    }
    return {};
}

// Reads to the end of an open file, refusing more than kMaxTextFileSize bytes even when the file
// grows while it is read.
FileResult ReadToEnd(HANDLE file, QByteArray& bytes) {
    QByteArray data;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            return LastFailure(FileError::ReadFailed);
        }
        if (got == 0) {
            break;
        }
        if (data.size() + got > kMaxTextFileSize) {
            return {FileError::TooLarge, {}, data.size() + got};
        }
        data.append(buffer, got);
    }
    bytes = std::move(data);
    return {};
}

// Writes all of `bytes` from the file's current position; 0 or the system's error.
DWORD WriteAll(HANDLE file, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.constData() + done, chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        done += written;
    }
    return 0;
}

// Writes all of `bytes`, brings them to the disk and closes the file; 0 or the first error.
DWORD WriteFlushAndClose(Handle& file, const QByteArray& bytes) {
    DWORD code = WriteAll(file.get(), bytes);
    if (code == 0 && !::FlushFileBuffers(file.get())) {
        code = ::GetLastError();
    }
    if (!::CloseHandle(file.release()) && code == 0) {
        code = ::GetLastError();
    }
    return code;
}

bool FolderRefusesNewFiles(DWORD code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
}

// A new file "<folder>\.<name>.<tag>-XXXXXX", open for writing; an invalid handle with the
// system's error set when the folder refuses it. Long names are cut as on other systems. It is
// hidden unless it is to become a new file of the user's: a moved file keeps its attributes.
Handle CreateHiddenFile(const QString& folder, const QString& name, const char* tag,
                        QString& created, bool hidden = true) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            folder + QStringLiteral("/.%1.%2-%3")
                         .arg(name.left(100), QLatin1String(tag))
                         .arg(QRandomGenerator::global()->generate() % 1000000, 6, 10, QChar(u'0'));
        Handle file(::CreateFileW(NativePath(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW,
                                  hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) {
            created = candidate;
            return file;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            return {};
        }
    }
    return {};
}

void DeleteQuietly(const QString& path) {
    if (!path.isEmpty()) {
        ::DeleteFileW(NativePath(path).c_str());
    }
}

}  // namespace

FileResult ReadFileBytes(const QString& path, QByteArray& bytes, FileIdentity* identity) {
    const std::wstring native = NativePath(path);
    if (FileResult check = CheckRegularFile(path, native); !check.ok()) {
        return check;
    }
    Handle file = OpenExisting(native, GENERIC_READ);
    if (!file.valid()) {
        return LastFailure(FileError::OpenFailed);
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return {FileError::NotRegularFile, {}, 0};
    }
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        return LastFailure(FileError::ReadFailed);
    }
    if (FileSize(info) > kMaxTextFileSize) {
        return {FileError::TooLarge, {}, FileSize(info)};
    }
    FileResult result = ReadToEnd(file.get(), bytes);
    if (result.ok() && identity != nullptr) {
        SetIdentity(*identity, info, bytes);
    }
    return result;
}

bool ReadIdentity(const QString& path, FileIdentity& identity) {
    if (path.isEmpty() || IsDevicePath(path)) {
        return false;
    }
    // No access asked for, so that a file another program holds open still tells what it is;
    // backup semantics, so that a folder does too.
    Handle file(::CreateFileW(NativePath(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info {};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) {
        return false;
    }
    SetIdentity(identity, info, {});
    return true;
}

namespace {

// One file on its way to its new content.
struct PendingFile {
    QString target;      // the file's absolute path
    bool isNew = false;  // no file was there: the new one must not replace one made meanwhile
    const QByteArray* bytes = nullptr;
    bool inPlace = false;
    QString newFile;      // replacing: the complete new file beside the target
    Handle handle;        // in place: the target, open for writing
    QByteArray oldBytes;  // in place: the old content, to put back on failure
    QString backup;       // in place: the copy of the old content on the disk
};

// Writes the new content to a new file beside the target. `refused` is set, and nothing is left
// behind, when the folder will not take a new file: the content then goes in place.
FileResult PrepareNewFile(PendingFile& file, bool& refused) {
    const QFileInfo info(file.target);
    QString created;
    // ReplaceFileW gives the file its old attributes again; a new file keeps the new one's.
    Handle handle =
        CreateHiddenFile(info.absolutePath(), info.fileName(), "tessaly", created, !file.isNew);
    if (!handle.valid()) {
        const DWORD code = ::GetLastError();
        refused = !file.isNew && FolderRefusesNewFiles(code);
        return refused ? FileResult{} : SystemFailure(FileError::WriteFailed, code);
    }
    if (const DWORD code = WriteFlushAndClose(handle, *file.bytes); code != 0) {
        DeleteQuietly(created);
        return SystemFailure(FileError::WriteFailed, code);
    }
    file.newFile = created;
    return {};
}

// Keeps a complete copy of the old content on the disk, beside the file where the folder
// allows it, else in the user's cache folder.
FileResult WriteBackup(PendingFile& file) {
    const QFileInfo info(file.target);
    QString created;
    Handle handle = CreateHiddenFile(info.absolutePath(), info.fileName(), "tessaly-backup", created);
    DWORD code = handle.valid() ? 0 : ::GetLastError();
    if (!handle.valid() && FolderRefusesNewFiles(code)) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!cache.isEmpty() && QDir().mkpath(cache)) {
            handle = CreateHiddenFile(cache, info.fileName(), "tessaly-backup", created);
            code = handle.valid() ? 0 : ::GetLastError();
        }
    }
    if (!handle.valid()) {
        return SystemFailure(FileError::WriteFailed, code);
    }
    if (code = WriteFlushAndClose(handle, file.oldBytes); code != 0) {
        DeleteQuietly(created);
        return SystemFailure(FileError::WriteFailed, code);
    }
    file.backup = created;
    return {};
}

FileResult PrepareInPlace(PendingFile& file) {
    file.inPlace = true;
    file.handle = OpenExisting(NativePath(file.target), GENERIC_READ | GENERIC_WRITE);
    if (!file.handle.valid()) {
        return LastFailure(FileError::OpenFailed);
    }
    if (FileResult read = ReadToEnd(file.handle.get(), file.oldBytes); !read.ok()) {
        return read;
    }
    return WriteBackup(file);
}

FileResult Prepare(PendingFile& file, const QString& path) {
    // A device name is no file, and must not become one: in the long form below, "NUL" would
    // name a new file of that name.
    if (IsDevicePath(path)) {
        return {FileError::NotRegularFile, {}, 0};
    }
    file.target = AbsolutePath(path);
    const std::wstring native = NativePath(file.target);
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && (::GetLastError() == ERROR_FILE_NOT_FOUND ||
                                                  ::GetLastError() == ERROR_PATH_NOT_FOUND)) {
        file.isNew = true;
        if (!QDir().mkpath(QFileInfo(file.target).absolutePath())) {
            return SystemFailure(FileError::WriteFailed, ERROR_ACCESS_DENIED);
        }
        bool refused = false;
        return PrepareNewFile(file, refused);
    }
    if (FileResult check = CheckRegularFile(file.target, native); !check.ok()) {
        return check;
    }
    // A file its owner made read-only is not overwritten, whichever way the content would go.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        return {FileError::ReadOnly, {}, 0};
    }
    // Asked now, so that a file another program holds open without sharing, or one the user
    // may not write, fails before any file changes.
    Handle probe = OpenExisting(native, GENERIC_READ | GENERIC_WRITE);
    BY_HANDLE_FILE_INFORMATION info {};
    if (!probe.valid() || !::GetFileInformationByHandle(probe.get(), &info)) {
        return LastFailure(FileError::OpenFailed);
    }
    probe.reset();
    // ReplaceFileW gives the path a new file: a file with other names (hard links) is written
    // in place so that they all keep seeing it, and so is one that another program keeps open
    // for writing but not for replacing, as editors do.
    if (info.nNumberOfLinks == 1 && OpenExisting(native, DELETE).valid()) {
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
    DeleteQuietly(file.newFile);
    DeleteQuietly(file.backup);
    file = {};
}

// Writes `bytes` over the open file from its start, cuts it to their length and flushes it.
DWORD Overwrite(HANDLE handle, const QByteArray& bytes) {
    if (::SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return ::GetLastError();
    }
    DWORD code = WriteAll(handle, bytes);
    if (code == 0 && !::SetEndOfFile(handle)) {
        code = ::GetLastError();
    }
    if (code == 0 && !::FlushFileBuffers(handle)) {
        code = ::GetLastError();
    }
    return code;
}

// What the file at `target` is now that it holds `bytes`.
FileIdentity IdentityOf(const QString& target, const QByteArray& bytes) {
    FileIdentity identity;
    if (ReadIdentity(target, identity)) {
        identity.bytes = bytes;
    }
    return identity;
}

// Puts the prepared content in place. `changed` says whether the file holds its new content
// afterwards. On a failure in place, the old content is put back from memory, and the copy on
// the disk is kept only when that fails too.
FileResult Commit(PendingFile& file, bool& changed, QString& keptBackup) {
    changed = false;
    if (!file.inPlace) {
        const std::wstring from = NativePath(file.newFile);
        const std::wstring to = NativePath(file.target);
        // A new file must not take the place of one made since; an existing one keeps its
        // ACL, attributes, creation time and streams.
        const BOOL moved =
            file.isNew ? ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)
                       : ::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!moved) {
            const DWORD code = ::GetLastError();
            Discard(file);
            return SystemFailure(FileError::WriteFailed, code);
        }
        file.newFile.clear();
        changed = true;
        return {};
    }
    const DWORD code = Overwrite(file.handle.get(), *file.bytes);
    if (code != 0 && Overwrite(file.handle.get(), file.oldBytes) != 0) {
        changed = true;
        keptBackup = QDir::toNativeSeparators(file.backup);
        file.backup.clear();
    } else {
        changed = code == 0;
    }
    Discard(file);
    return code == 0 ? FileResult{} : SystemFailure(FileError::WriteFailed, code);
}

}  // namespace

SaveResult SaveFiles(const std::vector<QString>& paths, const std::vector<QByteArray>& bytes,
                     const std::vector<FileIdentity>& read) {
    const std::size_t count = paths.size();
    SaveResult result = BeginSave(paths, read);
    if (!result.ok()) {
        return result;
    }
    std::vector<PendingFile> files(count);
    const auto failAt = [&](std::size_t i) {
        for (PendingFile& file : files) {
            Discard(file);
        }
        result.failed = static_cast<int>(i);
        return result;
    };
    for (std::size_t i = 0; i < count; ++i) {
        files[i].bytes = &bytes[i];
        try {
            result.error = Prepare(files[i], paths[i]);
        } catch (const std::bad_alloc&) {
            result.error = SystemFailure(FileError::WriteFailed, ERROR_NOT_ENOUGH_MEMORY);
        }
        if (!result.error.ok()) {
            return failAt(i);
        }
    }
    // In the order given: the strings file's new entries are in place before a layout names them.
    for (std::size_t i = 0; i < count; ++i) {
        const QString target = files[i].target;
        bool changed = false;
        result.error = Commit(files[i], changed, result.backupPath);
        result.changed[i] = changed;
        if (changed) {
            result.saved[i] = IdentityOf(target, bytes[i]);
        }
        if (!result.error.ok()) {
            return failAt(i);
        }
    }
    return result;
}

}  // namespace tessaly::core
