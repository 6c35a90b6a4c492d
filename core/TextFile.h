// Reading the user's text files into the program's own text form (UTF-16, lines joined with
// CR LF), and the bytes a text is saved as. Saving itself is in SaveFiles.h.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tessaly::core {

enum class FileError {
    None,
    OpenFailed,      // the file could not be opened, or is gone
    AccessDenied,    // the permissions do not allow it
    ReadFailed,      // reading stopped before the end
    WriteFailed,     // writing, syncing or putting the new content in place failed
    NotRegularFile,  // a folder, a named pipe, a device or a socket
    TooLarge,        // larger than kMaxTextFileSize
    BigEndianUtf16,  // starts with FE FF, which is not a supported encoding
    Utf32,           // starts with a UTF-32 byte-order mark
    InvalidUtf8,     // bytes that are not valid UTF-8
    InvalidUtf16,    // after FF FE: an odd byte count or an unpaired surrogate
    NulCharacter,    // U+0000, which no XML document may contain
    InUse,           // Windows: another program holds the file open without sharing it
    ReadOnly,        // Windows: the file has the read-only attribute
    DiskFull,        // Windows: no room left on the disk (or the user's quota)
    PathTooLong,     // Windows: the path is longer than the file system allows
    SystemError,     // Windows: a write failed for a reason the system's own words tell
};

struct FileResult {
    FileError error = FileError::None;
    QString detail;   // the system's own description, when it gave one
    qint64 size = 0;  // with TooLarge: the file's size in bytes
    bool ok() const { return error == FileError::None; }
};

// Real layouts and strings files are well under a megabyte; anything near this size is not a
// resource file, and reading it would only hold the window up and fill the memory.
inline constexpr qint64 kMaxTextFileSize = qint64{64} << 20;

// What a file was when it was read: enough to tell at Save whether another program has changed
// it since.
struct FileIdentity {
    bool valid = false;
    quint64 device = 0;
    quint64 inode = 0;
    quint64 inodeHigh = 0;  // Windows: the upper half of a 128-bit file id; 0 elsewhere
    qint64 size = 0;
    qint64 modifiedNs = 0;
    // The bytes themselves rather than a hash of them: they are at hand when the file is read or
    // saved, so keeping them costs no work, and comparing them is exact.
    QByteArray bytes;

    bool operator==(const FileIdentity&) const = default;
};

// Reads the bytes of a regular file (links followed) of at most kMaxTextFileSize bytes. Anything
// else is refused without opening it, so that a named pipe or a device never holds the window
// up. On failure `bytes` is untouched.
FileResult ReadFileBytes(const QString& path, QByteArray& bytes, FileIdentity* identity = nullptr);

// Decodes file bytes: a UTF-8 byte-order mark is skipped, FF FE selects UTF-16 little-endian,
// anything else is UTF-8. Decoding is strict: nothing is replaced or dropped silently.
// `wasUtf16` tells which way the bytes were read.
FileResult DecodeFileBytes(const QByteArray& bytes, QString& text, bool* wasUtf16 = nullptr);

// Ends every line with CR LF: CR LF and a lone LF end a line, a lone CR stays in the line, and the
// last line gets CR LF too. Empty text stays empty.
QString JoinLinesWithCrLf(QStringView text);

// A text read from a UTF-16 file is saved as UTF-8: an XML declaration at its start that names
// another encoding gets "utf-8" in its place, so that the saved file says what it is. Returns
// whether the text changed.
bool DeclareUtf8(QString& text);

// The bytes a file is saved as: UTF-8 without a byte-order mark, every CR LF pair of `text`
// written as `lineEnding` (a lone CR or LF stays as it is). A surrogate without its partner,
// which only clipboard text can bring, is written as U+FFFD.
QByteArray EncodeUtf8WithLineEnding(std::u16string_view text, std::string_view lineEnding);

// The line ending a text keeps when it is saved as it was: its first line break, CR LF or LF.
// A text whose lines end in CR alone keeps CR, and a text without any line break gets CR LF.
QString FirstLineBreak(QStringView text);

// Reads the whole file into `text` in the program's text form. On failure `text` is untouched.
// The file's form (its line ending among it) is found from the bytes in `identity`: see
// FindFileForm in Conversion.h.
FileResult ReadTextFile(const QString& path, QString& text, FileIdentity* identity = nullptr);

// What the file (or folder) at `path` is now, links followed, asked of the system without reading
// it: every field of FileIdentity but the bytes. False when nothing is there or the system will
// not say. Each system answers in its own terms (FilesPosix.cpp, FilesWindows.cpp).
bool ReadIdentity(const QString& path, FileIdentity& identity);

// Where a path leads once links are followed: device and inode, or nothing when it leads nowhere
// or the system gives the file no id (an id of 0).
struct FileKey {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 inodeHigh = 0;
    bool operator==(const FileKey&) const = default;
};
bool GetFileKey(const QString& path, FileKey& key);

// True when the two paths lead to the same file, however they are written; where the system gives
// a file no id, when they are the same path once cleaned and links are followed.
bool IsSameFile(const QString& first, const QString& second);

// True when the file at `path` is no longer what `identity` recorded (replaced, resized,
// touched, or other bytes), or cannot be read to tell.
bool HasChangedSince(const QString& path, const FileIdentity& identity);

}  // namespace tessaly::core
