// The user's files on Windows: reading them, telling whether they changed, and saving them as
// one change, with the same promises as on a POSIX system (FilesPosix.cpp) in Windows' own terms.
// A new content is written beside the file and flushed (FlushFileBuffers), then put in place
// with ReplaceFileW, which keeps the file's ACL, creation time and streams, or, for a file made
// for the first time, with MoveFileExW and MOVEFILE_WRITE_THROUGH. Windows has no way to flush a
// folder: NTFS journals the rename itself.
//
// ReplaceFileW renames the old file away, renames the new one in and merges the old one's
// security and streams into it; it is given a backup name beside the file, so that the old file
// is never deleted by it, and no REPLACEFILE_IGNORE_MERGE_ERRORS, so that a file whose ACL cannot
// be kept (no WRITE_DAC, as on many network shares) is written in place instead. Whichever step
// fails, the disk is looked at afterwards: the path gets back its old content, else its new
// one, and a content that could be put at the path neither way is kept and named.
#include "core/SaveFiles.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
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
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            error = FileError::DiskFull;
            break;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            error = FileError::PathTooLong;
            break;
        default:
            // The system's own words say what it was; the disk is not to blame for all of them.
            if (error == FileError::WriteFailed) {
                error = FileError::SystemError;
            }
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

// Windows' own clean-up of a path not in the long form drops the dots and spaces that end a
// name ("strings.xml. " opens "strings.xml"); in the long form they would name another file.
QString DropTrailingDotsAndSpaces(const QString& path) {
    QStringList names = path.split(u'/');
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString& name = names[i];
        if (name == QLatin1String(".") || name == QLatin1String("..") ||
            (i == 0 && name.endsWith(u':'))) {
            continue;
        }
        while (name.endsWith(u'.') || name.endsWith(u' ')) {
            name.chop(1);
        }
    }
    return names.join(u'/');
}

// The path as Qt writes it, absolute and clean, from any form Windows takes: with backslashes,
// relative, or in Windows' own long form (\\?\C:\…, \\?\UNC\server\share\…), which is taken
// as written. A volume path (\\?\Volume{…}\…), which has no drive letter, stays one.
QString AbsolutePath(const QString& path) {
    QString plain = QDir::fromNativeSeparators(path);
    if (plain.startsWith(QLatin1String("//?/Volume{"), Qt::CaseInsensitive)) {
        const qsizetype rest = plain.indexOf(u'/', 4);
        return rest < 0 ? plain : plain.left(rest) + QDir::cleanPath(plain.mid(rest));
    }
    if (plain.startsWith(QLatin1String("//?/UNC/"), Qt::CaseInsensitive)) {
        plain = QLatin1String("//") + plain.mid(8);
    } else if (plain.startsWith(QLatin1String("//?/"))) {
        plain = plain.mid(4);
    } else {
        plain = DropTrailingDotsAndSpaces(plain);
    }
    return QDir::cleanPath(QFileInfo(plain).absoluteFilePath());
}

// The path as Windows' wide functions take it: in the long form, so that names longer than
// MAX_PATH work (the long form turns off Windows' own clean-up of the path, which AbsolutePath
// has done).
std::wstring NativePath(const QString& path) {
    const QString native = QDir::toNativeSeparators(AbsolutePath(path));
    if (native.startsWith(QLatin1String("\\\\?\\"))) {
        return native.toStdWString();
    }
    const QString longForm = native.startsWith(QLatin1String("\\\\"))
                                 ? QLatin1String("\\\\?\\UNC\\") + native.mid(2)
                                 : QLatin1String("\\\\?\\") + native;
    return longForm.toStdWString();
}

// Where an existing path leads once symbolic links and junctions are followed, as Windows itself
// names it (GetFinalPathNameByHandleW), so that the new file is placed beside the real file and
// the link stays a link. The path itself where nothing is there or Windows will not say.
QString FinalPath(const QString& path) {
    Handle file(::CreateFileW(NativePath(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return AbsolutePath(path);
    }
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            break;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return AbsolutePath(QString::fromStdWString(buffer));
        }
        buffer.resize(length);
    }
    return AbsolutePath(path);
}

qint64 FileSize(const BY_HANDLE_FILE_INFORMATION& info) {
    return static_cast<qint64>((quint64{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
}

// The file's identity: volume and file id from FILE_ID_INFO, whose 128-bit id is unique on ReFS
// too (the 64-bit file index of BY_HANDLE_FILE_INFORMATION is not). A system that cannot say
// gives an id of 0, which names no file: identity.inode and identity.inodeHigh stay 0, and the
// path and the bytes decide (see IsSameFile and HasChangedSince).
void SetIdentity(HANDLE file, FileIdentity& identity, const BY_HANDLE_FILE_INFORMATION& info,
                 const QByteArray& bytes) {
    identity.valid = true;
    identity.device = info.dwVolumeSerialNumber;
    FILE_ID_INFO id {};
    if (::GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id)) {
        static_assert(sizeof id.FileId.Identifier == 2 * sizeof(quint64));
        identity.device = id.VolumeSerialNumber;
        std::memcpy(&identity.inode, id.FileId.Identifier, sizeof(quint64));
        std::memcpy(&identity.inodeHigh, id.FileId.Identifier + sizeof(quint64), sizeof(quint64));
    } else {
        identity.inode = (quint64{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    }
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

// A name "<folder>/.<name>.<tag>-XXXXXX" beside the user's file; long names are cut as on
// other systems.
QString SideName(const QString& folder, const QString& name, const char* tag) {
    return folder + QStringLiteral("/.%1.%2-%3")
                        .arg(name.left(100), QLatin1String(tag))
                        .arg(QRandomGenerator::global()->generate() % 1000000, 6, 10, QChar(u'0'));
}

// A new file of such a name, open for writing, with the given attributes; an invalid handle with
// the system's error set when the folder refuses it.
Handle CreateSideFile(const QString& folder, const QString& name, const char* tag,
                      QString& created, DWORD attributes = FILE_ATTRIBUTE_HIDDEN) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = SideName(folder, name, tag);
        Handle file(::CreateFileW(NativePath(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW, attributes, nullptr));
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

bool Exists(const QString& path) {
    return ::GetFileAttributesW(NativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsSharingCode(DWORD code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
           code == ERROR_ACCESS_DENIED;
}

// Antivirus programs, indexers and sync clients open a file that was just written for a moment;
// a step that meets one of them (a sharing violation, or access denied while a delete is
// pending) is tried again 50, 100, 200, 400 and 800 ms later before it fails. `step` returns
// 0 or the system's error.
template <typename Step>
DWORD Retried(Step step) {
    DWORD code = step();
    for (DWORD wait = 50; code != 0 && IsSharingCode(code) && wait <= 800; wait *= 2) {
        ::Sleep(wait);
        code = step();
    }
    return code;
}

// Moves a whole file to a path where nothing is (never over a file); 0 or the system's error.
DWORD MoveToFreePath(const QString& from, const QString& to) {
    const std::wstring source = NativePath(from);
    const std::wstring target = NativePath(to);
    return Retried([&] {
        return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)
                   ? DWORD{0}
                   : ::GetLastError();
    });
}

// Deletes a file of the program's own; one that another program holds a little longer is
// tried again (a leftover hidden file is no loss).
void DeleteQuietly(const QString& path) {
    if (!path.isEmpty()) {
        const std::wstring native = NativePath(path);
        Retried([&] { return ::DeleteFileW(native.c_str()) ? DWORD{0} : ::GetLastError(); });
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
        SetIdentity(file.get(), *identity, info, bytes);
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
    SetIdentity(file.get(), identity, info, {});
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
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;  // replacing: the target's, for the new file
    Handle handle;        // in place: the target, open for writing
    QByteArray oldBytes;  // in place: the old content, to put back on failure
    QString backup;       // in place: the copy of the old content on the disk
};

// Writes the new content to a new file beside the target. `refused` is set, and nothing is left
// behind, when the folder will not take a new file: the content then goes in place.
FileResult PrepareNewFile(PendingFile& file, bool& refused) {
    const QFileInfo info(file.target);
    QString created;
    // The new file has the old one's attributes from the start (hidden only if it was): among
    // what ReplaceFileW is documented to keep, attributes are not, and Wine does not keep them.
    Handle handle =
        CreateSideFile(info.absolutePath(), info.fileName(), "tessaly", created, file.attributes);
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
    Handle handle = CreateSideFile(info.absolutePath(), info.fileName(), "tessaly-backup", created);
    DWORD code = handle.valid() ? 0 : ::GetLastError();
    if (!handle.valid() && FolderRefusesNewFiles(code)) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!cache.isEmpty() && QDir().mkpath(cache)) {
            handle = CreateSideFile(cache, info.fileName(), "tessaly-backup", created);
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
    file.target = FinalPath(path);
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
    // for writing but not for replacing, as editors do. So is a path that is still a link after
    // FinalPath (a system that does not say where its links lead, as Wine does not; or a cloud
    // placeholder): writing through the open file reaches the real one, and the link stays.
    if (info.nNumberOfLinks == 1 && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        OpenExisting(native, DELETE).valid()) {
        file.attributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (file.attributes == 0) {
            file.attributes = FILE_ATTRIBUTE_NORMAL;
        }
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

// Where the contents of a file that failed are kept when the path could not get its old one
// back: the old one (SaveResult::backupPath) and, when the path holds neither, the new one.
struct Kept {
    QString oldContent;
    QString newContent;
};

FileResult CommitInPlace(PendingFile& file, bool& changed, Kept& kept) {
    const DWORD code = Overwrite(file.handle.get(), *file.bytes);
    if (code != 0 && Overwrite(file.handle.get(), file.oldBytes) != 0) {
        changed = true;
        kept.oldContent = QDir::toNativeSeparators(file.backup);
        file.backup.clear();
    } else {
        changed = code == 0;
    }
    Discard(file);
    return code == 0 ? FileResult{} : SystemFailure(FileError::WriteFailed, code);
}

// After a failed ReplaceFileW, whichever of its steps failed: the path gets its old content back
// (from the backup name), else its new one; a content that is at the path neither way stays where
// it is and is named. Only the new file, whose content is in memory, is ever deleted, and only
// when the old content is at the path.
FileResult RecoverSwap(PendingFile& file, const QString& backup, DWORD code, bool& changed,
                       Kept& kept) {
    const FileResult failure = SystemFailure(FileError::WriteFailed, code);
    if (Exists(file.target)) {
        // The new file is in (Swap handles the old one still there): the old content is kept at
        // the backup name.
        changed = true;
        file.newFile.clear();
        if (Exists(backup)) {
            kept.oldContent = QDir::toNativeSeparators(backup);
        }
        return failure;
    }
    if (Exists(backup) && MoveToFreePath(backup, file.target) == 0) {
        changed = false;
        Discard(file);
        return failure;
    }
    if (Exists(file.newFile) && MoveToFreePath(file.newFile, file.target) == 0) {
        changed = true;
        file.newFile.clear();
        kept.oldContent = QDir::toNativeSeparators(backup);
        return failure;
    }
    changed = false;
    kept.oldContent = QDir::toNativeSeparators(backup);
    kept.newContent = QDir::toNativeSeparators(file.newFile);
    file.newFile.clear();
    return failure;
}

// Test seam: called with the new file's and the backup's paths just before ReplaceFileW.
SwapHook g_swapHook = nullptr;

// Replaces the file by the new one beside it. When ReplaceFileW fails and the path still holds
// the old file with the new one beside it (its ACL or streams could not be merged, or another
// program holds one of the two), the content is written in place instead, as for a file with
// hard links.
FileResult Swap(PendingFile& file, bool& changed, Kept& kept) {
    QString backup;
    do {
        backup = SideName(QFileInfo(file.target).absolutePath(), QFileInfo(file.target).fileName(),
                          "tessaly-old");
    } while (Exists(backup));
    if (g_swapHook != nullptr) {
        g_swapHook(file.newFile, backup);
    }
    const std::wstring target = NativePath(file.target);
    const std::wstring from = NativePath(file.newFile);
    const std::wstring old = NativePath(backup);
    const DWORD code = Retried([&] {
        return ::ReplaceFileW(target.c_str(), from.c_str(), old.c_str(), 0, nullptr, nullptr)
                   ? DWORD{0}
                   : ::GetLastError();
    });
    if (code == 0) {
        file.newFile.clear();
        changed = true;
        DeleteQuietly(backup);
        return {};
    }
    // The old file is still at the path: whatever is at the backup name is not its only copy.
    if (Exists(file.target) && Exists(file.newFile)) {
        DeleteQuietly(file.newFile);
        file.newFile.clear();
        if (FileResult prepared = PrepareInPlace(file); !prepared.ok()) {
            changed = false;
            Discard(file);
            return prepared;
        }
        return CommitInPlace(file, changed, kept);
    }
    return RecoverSwap(file, backup, code, changed, kept);
}

// Puts the prepared content in place. `changed` says whether the file holds its new content
// afterwards. On a failure in place, the old content is put back from memory, and the copy on
// the disk is kept only when that fails too.
FileResult Commit(PendingFile& file, bool& changed, Kept& kept) {
    changed = false;
    if (file.inPlace) {
        return CommitInPlace(file, changed, kept);
    }
    if (!file.isNew) {
        return Swap(file, changed, kept);
    }
    // A new file must not take the place of one made since.
    if (const DWORD code = MoveToFreePath(file.newFile, file.target); code != 0) {
        Discard(file);
        return SystemFailure(FileError::WriteFailed, code);
    }
    file.newFile.clear();
    changed = true;
    return {};
}

}  // namespace

void SetSwapHook(SwapHook hook) {
    g_swapHook = hook;
}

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
        Kept kept;
        result.error = Commit(files[i], changed, kept);
        result.backupPath = kept.oldContent;
        result.newContentPath = kept.newContent;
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
