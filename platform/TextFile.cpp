#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessaly::platform {
namespace {

FileResult Failure(FileError error, const QString& detail = {}) {
    return {error, detail};
}

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> prefix) {
    if (bytes.size() < static_cast<qsizetype>(prefix.size())) {
        return false;
    }
    qsizetype i = 0;
    for (unsigned char b : prefix) {
        if (static_cast<unsigned char>(bytes[i++]) != b) {
            return false;
        }
    }
    return true;
}

// Open failures are told apart only where the user can act on the difference.
FileError OpenError(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isReadable()) {
        return FileError::AccessDenied;
    }
    return FileError::OpenFailed;
}

// Whether any surrogate occurs at all: the usual text has none, and the check then costs a
// fraction of the encoding. A unit is a surrogate when its top five bits are 11011; eight units
// are tested at once where the processor has SSE2.
bool HasSurrogates(std::u16string_view text) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i topBits = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i hits = _mm_cmpeq_epi16(_mm_and_si128(units, topBits), surrogate);
        if (_mm_movemask_epi8(hits) != 0) {
            return true;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if ((text[i] & 0xF800) == 0xD800) {
            return true;
        }
    }
    return false;
}

// The UTF-8 encoder would write "?" for a surrogate without its partner; U+FFFD says plainly
// that a character was lost.
QString WithLoneSurrogatesReplaced(QStringView text) {
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            out[i] = QChar::ReplacementCharacter;
        }
    }
    return out;
}

QByteArray EncodePart(std::u16string_view text, std::string_view lineEnding) {
    // Piece by piece, so that each piece is still in the cache when it is encoded after the
    // surrogate check: one trip through memory for a text of megabytes instead of two.
    constexpr std::size_t kPiece = 16384;
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray out(encoder.requiredSpace(static_cast<qsizetype>(text.size())), Qt::Uninitialized);
    char* end = out.data();
    for (std::size_t from = 0; from < text.size();) {
        std::size_t to = std::min(text.size(), from + kPiece);
        if (to < text.size() && QChar::isHighSurrogate(text[to - 1])) {
            ++to;  // a pair stays in one piece
        }
        const std::u16string_view piece = text.substr(from, to - from);
        const QStringView view(piece.data(), static_cast<qsizetype>(piece.size()));
        end = HasSurrogates(piece) ? encoder.appendToBuffer(end, WithLoneSurrogatesReplaced(view))
                                   : encoder.appendToBuffer(end, view);
        from = to;
    }
    out.truncate(end - out.constData());
    // A CR LF pair is the same two bytes in UTF-8, and no other character's encoding contains
    // them, so the line endings can be exchanged in the bytes.
    if (lineEnding != "\r\n") {
        out.replace(QByteArrayView("\r\n"),
                    QByteArrayView(lineEnding.data(), static_cast<qsizetype>(lineEnding.size())));
    }
    return out;
}

// The steps of replacing a file through a new file beside it.
FileResult OpenForReplacing(QSaveFile& file) {
    // Writing in place when the folder refuses a new file would lose the old content on a failed
    // write: better to refuse the save and leave the file as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        const QFileInfo info(file.fileName());
        const bool denied =
            (info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable();
        return Failure(denied ? FileError::AccessDenied : FileError::OpenFailed,
                       file.errorString());
    }
    return {};
}

FileResult WriteNewContent(QSaveFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size()) {
        const QString detail = file.errorString();
        file.cancelWriting();
        return Failure(FileError::WriteFailed, detail);
    }
    return {};
}

// Brings the new file's content to the disk ahead of PutInPlace, which does it again (then with
// nothing left to write) before the new file takes the old one's place.
void SyncToDisk(QSaveFile& file) {
    if (!file.flush()) {
        return;  // PutInPlace reports it
    }
#ifdef Q_OS_UNIX
    ::fdatasync(file.handle());
#endif
}

FileResult PutInPlace(QSaveFile& file) {
#ifdef Q_OS_UNIX
    // Letting go of the old content when the new file takes its place costs about as much as
    // writing it: the system drops the old file's pages and blocks then. Holding the old file
    // open moves that work to the moment it is closed, which a thread of its own does, so that
    // saving does not wait for it. (Only where a file can be replaced while it is open.)
    const int old = ::open(QFile::encodeName(file.fileName()).constData(),
                           O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
    const bool committed = file.commit();
#ifdef Q_OS_UNIX
    if (old >= 0) {
        try {
            std::thread([old] { ::close(old); }).detach();
        } catch (const std::system_error&) {
            ::close(old);  // no thread to be had: then the save waits for it after all
        }
    }
#endif
    if (!committed) {
        return Failure(FileError::WriteFailed, file.errorString());
    }
    return {};
}

}  // namespace

FileResult DecodeFileBytes(const QByteArray& bytes, QString& text) {
    if (StartsWith(bytes, {0xFE, 0xFF})) {
        return Failure(FileError::BigEndianUtf16);
    }
    if (StartsWith(bytes, {0xFF, 0xFE})) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        if (body.size() % 2 != 0) {
            return Failure(FileError::InvalidUtf16);
        }
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        QString decoded = decoder.decode(body);
        if (decoder.hasError() || !QStringView(decoded).isValidUtf16()) {
            return Failure(FileError::InvalidUtf16);
        }
        text = std::move(decoded);
        return {};
    }
    QByteArrayView body(bytes);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        body = body.sliced(3);
    }
    // Stateless, so that a sequence cut off at the end of the file is an error too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = decoder.decode(body);
    if (decoder.hasError()) {
        return Failure(FileError::InvalidUtf8);
    }
    text = std::move(decoded);
    return {};
}

QString JoinLinesWithCrLf(QStringView text) {
    if (text.isEmpty()) {
        return {};
    }
    // Every LF may become two characters; one pass with room for the worst case is cheaper than
    // counting first.
    QString out(text.size() * 2 + 2, Qt::Uninitialized);
    QChar* dst = out.data();
    const QChar* src = text.data();
    const QChar* const end = src + text.size();
    while (src != end) {
        const char16_t c = src->unicode();
        if (c == u'\n') {
            *dst++ = u'\r';
            *dst++ = u'\n';
            ++src;
        } else if (c == u'\r' && src + 1 != end && src[1].unicode() == u'\n') {
            *dst++ = u'\r';
            *dst++ = u'\n';
            src += 2;
        } else {
            *dst++ = *src++;
        }
    }
    if (text.back() != u'\n') {
        *dst++ = u'\r';
        *dst++ = u'\n';
    }
    out.truncate(dst - out.constData());
    out.squeeze();
    return out;
}

QByteArray EncodeUtf8WithLineEnding(std::u16string_view text, std::string_view lineEnding) {
    // A text of megabytes is encoded as two halves at once. They meet just after a line feed,
    // where neither a surrogate pair nor a CR LF pair can be cut in two, so each half is encoded
    // and given its line endings exactly as it would be inside the whole.
    constexpr std::size_t kTwoHalvesFrom = std::size_t{1} << 20;
    const std::size_t lineFeed = text.size() < kTwoHalvesFrom ? std::u16string_view::npos
                                                              : text.find(u'\n', text.size() / 2);
    if (lineFeed == std::u16string_view::npos || lineFeed + 1 == text.size()) {
        return EncodePart(text, lineEnding);
    }
    const std::size_t middle = lineFeed + 1;
    std::future<QByteArray> second =
        std::async(std::launch::async, [&] { return EncodePart(text.substr(middle), lineEnding); });
    QByteArray out = EncodePart(text.substr(0, middle), lineEnding);
    out.append(second.get());
    return out;
}

FileResult ReadTextFile(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure(OpenError(path), file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Failure(FileError::ReadFailed, file.errorString());
    }
    file.close();

    QString decoded;
    FileResult result = DecodeFileBytes(bytes, decoded);
    if (!result.ok()) {
        return result;
    }
    text = JoinLinesWithCrLf(decoded);
    return {};
}

FilePairResult ReplaceFilePairContents(const QString& firstPath, const QByteArray& firstBytes,
                                       const QString& secondPath, const QByteArray& secondBytes) {
    FilePairResult result;
    QSaveFile first(firstPath);
    result.first = OpenForReplacing(first);
    if (!result.first.ok()) {
        return result;
    }
    // The second file's new content goes to disk while the first one's does; only this thread
    // touches `second` again, after the write has ended.
    QSaveFile second(secondPath);
    result.second = OpenForReplacing(second);
    std::future<FileResult> secondWritten;
    if (result.second.ok()) {
        secondWritten = std::async(std::launch::async, [&second, &secondBytes] {
            FileResult written = WriteNewContent(second, secondBytes);
            if (written.ok()) {
                SyncToDisk(second);
            }
            return written;
        });
    }
    result.first = WriteNewContent(first, firstBytes);
    if (result.first.ok()) {
        result.first = PutInPlace(first);
    }
    if (secondWritten.valid()) {
        result.second = secondWritten.get();
    }
    if (!result.first.ok()) {
        // The new content of the second file is thrown away with its new file.
        second.cancelWriting();
        result.second = {};
        return result;
    }
    if (result.second.ok()) {
        result.second = PutInPlace(second);
    }
    return result;
}

}  // namespace tessaly::platform
