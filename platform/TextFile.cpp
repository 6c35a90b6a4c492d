#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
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

FileResult ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Writing in place when the folder refuses a new file would lose the old content on a failed
    // write: better to refuse the save and leave the file as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        const QFileInfo info(path);
        const bool denied =
            (info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable();
        return Failure(denied ? FileError::AccessDenied : FileError::OpenFailed,
                       file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString detail = file.errorString();
        file.cancelWriting();
        return Failure(FileError::WriteFailed, detail);
    }
    if (!file.commit()) {
        return Failure(FileError::WriteFailed, file.errorString());
    }
    return {};
}

}  // namespace tessaly::platform
