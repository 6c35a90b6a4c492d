#include "core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tessaly::core {
namespace {

FileResult Failure(FileError error, const QString& detail = {}) {
    return {error, detail, 0};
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

}  // namespace

FileResult DecodeFileBytes(const QByteArray& bytes, QString& text, bool* wasUtf16) {
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}) ||
        StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        return Failure(FileError::Utf32);
    }
    if (StartsWith(bytes, {0xFE, 0xFF})) {
        return Failure(FileError::BigEndianUtf16);
    }
    QString decoded;
    const bool utf16 = StartsWith(bytes, {0xFF, 0xFE});
    if (utf16) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        if (body.size() % 2 != 0) {
            return Failure(FileError::InvalidUtf16);
        }
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        decoded = decoder.decode(body);
        if (decoder.hasError() || !QStringView(decoded).isValidUtf16()) {
            return Failure(FileError::InvalidUtf16);
        }
    } else {
        QByteArrayView body(bytes);
        if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
            body = body.sliced(3);
        }
        // Stateless, so that a sequence cut off at the end of the file is an error too.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        decoded = decoder.decode(body);
        if (decoder.hasError()) {
            return Failure(FileError::InvalidUtf8);
        }
    }
    if (decoded.contains(QChar(u'\0'))) {
        return Failure(FileError::NulCharacter);
    }
    text = std::move(decoded);
    if (wasUtf16 != nullptr) {
        *wasUtf16 = utf16;
    }
    return {};
}

QString JoinLinesWithCrLf(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    // Whole lines are appended at once: most of a file is the text between its line feeds.
    qsizetype start = 0;
    for (qsizetype lf = text.indexOf(u'\n'); lf >= 0; lf = text.indexOf(u'\n', start)) {
        const qsizetype end = lf > start && text[lf - 1] == u'\r' ? lf - 1 : lf;
        out += text.mid(start, end - start);
        out += QLatin1String("\r\n");
        start = lf + 1;
    }
    if (start < text.size()) {
        out += text.mid(start);
        out += QLatin1String("\r\n");
    }
    return out;
}

bool DeclareUtf8(QString& text) {
    // Only a declaration at the very start is one; its encoding value may be in either quotes.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*(["'])([^"']*)\1)"));
    const QRegularExpressionMatch match = declaration.match(text);
    if (!match.hasMatch() || match.captured(2).compare(u"utf-8", Qt::CaseInsensitive) == 0) {
        return false;
    }
    text.replace(match.capturedStart(2), match.capturedLength(2), QStringLiteral("utf-8"));
    return true;
}

QByteArray EncodeUtf8WithLineEnding(std::u16string_view text, std::string_view lineEnding) {
    // The UTF-8 encoder would write "?" for a surrogate without its partner; U+FFFD says plainly
    // that a character was lost.
    const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
    QByteArray out;
    if (view.isValidUtf16()) {
        out = view.toUtf8();
    } else {
        QString whole = view.toString();
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (whole[i].isHighSurrogate() && i + 1 < whole.size() &&
                whole[i + 1].isLowSurrogate()) {
                ++i;
            } else if (whole[i].isSurrogate()) {
                whole[i] = QChar::ReplacementCharacter;
            }
        }
        out = whole.toUtf8();
    }
    // A CR LF pair is the same two bytes in UTF-8, and no other character's encoding contains
    // them, so the line endings can be exchanged in the bytes: copied piece by piece into a new
    // array, since replacing them in place moves the rest of the text at each line.
    if (lineEnding == "\r\n") {
        return out;
    }
    QByteArray changed;
    changed.reserve(out.size());
    qsizetype start = 0;
    for (qsizetype at = out.indexOf("\r\n"); at >= 0; at = out.indexOf("\r\n", start)) {
        changed.append(out.constData() + start, at - start);
        changed.append(lineEnding.data(), static_cast<qsizetype>(lineEnding.size()));
        start = at + 2;
    }
    changed.append(out.constData() + start, out.size() - start);
    return changed;
}

QString FirstLineBreak(QStringView text) {
    // A lone CR inside a line is kept as it is when the lines are read, so it counts as the line
    // ending only where no line ends in LF.
    const qsizetype lf = text.indexOf(u'\n');
    if (lf > 0 && text[lf - 1] == u'\r') {
        return QStringLiteral("\r\n");
    }
    if (lf >= 0) {
        return QStringLiteral("\n");
    }
    return text.contains(u'\r') ? QStringLiteral("\r") : QStringLiteral("\r\n");
}

FileResult ReadTextFile(const QString& path, QString& text, FileIdentity* identity) {
    QByteArray bytes;
    FileResult result = ReadFileBytes(path, bytes, identity);
    if (!result.ok()) {
        return result;
    }
    QString decoded;
    bool wasUtf16 = false;
    result = DecodeFileBytes(bytes, decoded, &wasUtf16);
    if (!result.ok()) {
        return result;
    }
    if (wasUtf16) {
        DeclareUtf8(decoded);
    }
    text = JoinLinesWithCrLf(decoded);
    return {};
}

bool GetFileKey(const QString& path, FileKey& key) {
    FileIdentity identity;
    if (path.isEmpty() || !ReadIdentity(path, identity)) {
        return false;
    }
    key = {identity.device, identity.inode, identity.inodeHigh};
    return identity.inode != 0 || identity.inodeHigh != 0;
}

bool HasChangedSince(const QString& path, const FileIdentity& identity) {
    FileIdentity now;
    if (!ReadIdentity(path, now)) {
        return true;
    }
#ifndef Q_OS_WIN
    if (now.device == identity.device && now.inode == identity.inode &&
        now.size == identity.size && now.modifiedNs == identity.modifiedNs) {
        return false;
    }
#endif
    // On Windows the bytes always decide: FAT keeps write times to 2 seconds, NTFS may set the
    // time only when the writer closes the file, and a file id may be 0 (unknown).
    // Touched or replaced: it has changed only if its bytes are not those that were read, so an
    // editor that saved the same text again is no reason to ask.
    QByteArray bytes;
    return !ReadFileBytes(path, bytes).ok() || bytes != identity.bytes;
}

bool IsSameFile(const QString& first, const QString& second) {
    FileKey a;
    FileKey b;
    if (GetFileKey(first, a) && GetFileKey(second, b)) {
        return a == b;
    }
    // QFileInfo compares canonical paths, without case where the system ignores it.
    return QFileInfo::exists(first) && QFileInfo(first) == QFileInfo(second);
}

}  // namespace tessaly::core
