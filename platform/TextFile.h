// Reading and replacing the user's text files. Reading turns a file into the program's own
// text form (UTF-16, lines joined with CR LF); replacing writes given bytes over an existing file
// so that the file is either wholly the old content or wholly the new one.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tessaly::platform {

enum class FileError {
    None,
    OpenFailed,      // the file could not be opened for reading or writing
    AccessDenied,    // the permissions do not allow it
    ReadFailed,      // reading stopped before the end
    WriteFailed,     // writing or putting the new content in place failed
    BigEndianUtf16,  // starts with FE FF, which is not a supported encoding
    InvalidUtf8,     // bytes that are not valid UTF-8
    InvalidUtf16,    // after FF FE: an odd byte count or an unpaired surrogate
};

struct FileResult {
    FileError error = FileError::None;
    QString detail;  // the system's own description, when it gave one
    bool ok() const { return error == FileError::None; }
};

// Decodes file bytes: a UTF-8 byte-order mark is skipped, FF FE selects UTF-16 little-endian,
// anything else is UTF-8. Decoding is strict: nothing is replaced or dropped silently.
FileResult DecodeFileBytes(const QByteArray& bytes, QString& text);

// Ends every line with CR LF: CR LF and a lone LF end a line, a lone CR stays in the line, and the
// last line gets CR LF too. Empty text stays empty.
QString JoinLinesWithCrLf(QStringView text);

// The bytes a file is saved as: UTF-8 without a byte-order mark, every CR LF pair of `text`
// written as `lineEnding` (a lone CR or LF stays as it is). A surrogate without its partner,
// which only clipboard text can bring, is written as U+FFFD.
QByteArray EncodeUtf8WithLineEnding(std::u16string_view text, std::string_view lineEnding);

// Reads the whole file into `text` in the program's text form. On failure `text` is untouched.
FileResult ReadTextFile(const QString& path, QString& text);

// Replaces the contents of two existing files that belong together. Each file's bytes go to a
// new file in the same folder, which then takes the old file's place in one step, keeping its
// permissions; a file that fails is left exactly as it was. The second takes its new content
// only after the first has: when the first fails, the second is not changed either (and
// `second` says nothing). Both new contents are written at the same time, so the pair takes
// little longer than its larger file.
struct FilePairResult {
    FileResult first;
    FileResult second;
};
FilePairResult ReplaceFilePairContents(const QString& firstPath, const QByteArray& firstBytes,
                                       const QString& secondPath, const QByteArray& secondBytes);

}  // namespace tessaly::platform
