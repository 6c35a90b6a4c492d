// Reading the user's files into the program's text form, and replacing their contents safely.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include "core/Conversion.h"
#include "core/SaveFiles.h"
#include "core/PathTests.h"
#include "core/TextFile.h"
#include "tests/gui/AsOrdinaryUser.h"
#include "tests/gui/TestSupport.h"

using tessaly::core::FileError;
using tessaly::core::FileResult;
using tessaly::core::SaveResult;

// Test data columns are stored by meta-type, and refusesWhatItCannotDecode_data has a column of
// this type. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(FileError)

using tessaly::testing::FailAfter;
using tessaly::testing::ReadBytes;
using tessaly::testing::SmallDisk;
using tessaly::testing::WriteBytes;

namespace {

// Builds the bytes of a UTF-16LE file: the mark FF FE, then each unit with its low byte first.
// U+5024 becomes 24 50. A character above U+FFFF is two units in a QString and so gives four
// bytes: U+1F600 is D83D DE00 and becomes 3D D8 00 DE.
QByteArray Utf16Le(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

}  // namespace

// The tests write real files into a folder of their own, call the functions of tessaly::core on
// them and look at the files again. In the tests that go through the Save helper, index 0 in the
// result is the strings file and index 1 the layout file.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row. The new folder is
    // created before the assignment destroys the old QTemporaryDir, which removes its folder from
    // the disk.
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }

    void readsEncodingsAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The file's own line ending, kept by a save "as it was": its first line break, LF
        // when it has none (FindFileForm).
        QTest::addColumn<QString>("ending");

        // The text form ends every line with CR LF, including a last line that had no break in the
        // file, so several different inputs share this expected text.
        const QString crlf = QStringLiteral("<a/>\r\n<b/>\r\n");
        QTest::newRow("LF") << QByteArray("<a/>\n<b/>\n") << crlf << QStringLiteral("\n");
        QTest::newRow("CR LF") << QByteArray("<a/>\r\n<b/>\r\n") << crlf << QStringLiteral("\r\n");
        QTest::newRow("UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF<a/>\n<b/>\n") << crlf << QStringLiteral("\n");
        QTest::newRow("no final break") << QByteArray("<a/>\n<b/>") << crlf << QStringLiteral("\n");
        QTest::newRow("mixed breaks")
            << QByteArray("<a/>\r\n<b/>\n") << crlf << QStringLiteral("\r\n");
        // A lone CR is not a line break in the text form: the content stays one line and gets a CR
        // LF at its end. It still counts as the file's own line ending when the file has no other.
        QTest::newRow("CR only stays in one line")
            << QByteArray("<a/>\r<b/>\r") << QStringLiteral("<a/>\r<b/>\r\r\n")
            << QStringLiteral("\r");
        // Only the second CR belongs to the break. The first one stays in the text as a character
        // and must not be reported as the line ending.
        QTest::newRow("CR before CR LF")
            << QByteArray("a\r\r\nb") << QStringLiteral("a\r\r\nb\r\n") << QStringLiteral("\r\n");
        QTest::newRow("empty lines kept")
            << QByteArray("\n\na\n") << QStringLiteral("\r\n\r\na\r\n") << QStringLiteral("\n");
        // No bytes means no line, so no CR LF is added; the same holds for a file with nothing but
        // a mark.
        QTest::newRow("empty file") << QByteArray() << QString() << QStringLiteral("\n");
        QTest::newRow("mark only")
            << QByteArray("\xEF\xBB\xBF") << QString() << QStringLiteral("\n");
        // A single break is one empty line, which is different from an empty file.
        QTest::newRow("one line break")
            << QByteArray("\n") << QStringLiteral("\r\n") << QStringLiteral("\n");
        // The literal is split because a hex escape takes all the hex digits that follow it, so
        // the b would become part of the number. The row shows that 1A does not end the text
        // early.
        QTest::newRow("Control-Z is text")
            << QByteArray(
                   "a\x1A"
                   "b\n")
            << QStringLiteral("a\u001Ab\r\n") << QStringLiteral("\n");
        QTest::newRow("Japanese") << QByteArray("<T android:text=\"\xE5\x80\xA4\"/>")
                                  << QStringLiteral("<T android:text=\"\u5024\"/>\r\n")
                                  << QStringLiteral("\n");
        // The first break is LF and the second CR LF, so LF is the file's ending. The emoji checks
        // that a surrogate pair comes through whole.
        QTest::newRow("UTF-16LE") << Utf16Le(QStringLiteral("<a/>\n\u5024\U0001F600\r\n"))
                                  << QStringLiteral("<a/>\r\n\u5024\U0001F600\r\n")
                                  << QStringLiteral("\n");
        QTest::newRow("UTF-16LE mark only")
            << QByteArray("\xFF\xFE") << QString() << QStringLiteral("\n");
        // Saved as UTF-8, a UTF-16 file's declaration must say so; a UTF-8 file's is its own.
        QTest::newRow("UTF-16LE declaration")
            << Utf16Le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a/>"))
            << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<a/>\r\n")
            << QStringLiteral("\n");
        // Only the encoding's value changes; the single quotes and the standalone part stay as
        // they were.
        QTest::newRow("UTF-16LE declaration in single quotes")
            << Utf16Le(QStringLiteral("<?xml version='1.0' encoding='utf-16' standalone='no'?>"))
            << QStringLiteral("<?xml version='1.0' encoding='utf-8' standalone='no'?>\r\n")
            << QStringLiteral("\n");
        // An attribute named encoding on an element is not the declaration's, so it must not be
        // rewritten.
        QTest::newRow("UTF-16LE declaration without encoding")
            << Utf16Le(QStringLiteral("<?xml version=\"1.0\"?><a encoding=\"x\"/>"))
            << QStringLiteral("<?xml version=\"1.0\"?><a encoding=\"x\"/>\r\n")
            << QStringLiteral("\n");
        QTest::newRow("UTF-8 declaration untouched")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-16\"?>")
            << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n")
            << QStringLiteral("\n");
    }

    void readsEncodingsAndLineBreaks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, ending);
        const QString path = m_tmp->filePath("in.xml");
        WriteBytes(path, bytes);
        // The text starts out filled so that the rows for empty files show it being cleared, not
        // merely left alone.
        QString read = QStringLiteral("untouched");
        tessaly::core::FileIdentity identity;
        const FileResult result = tessaly::core::ReadTextFile(path, read, &identity);
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(read, text);
        // The ending has to come from the identity's bytes: in the text the breaks have already
        // become CR LF. For UTF-16 files this also needs the breaks to be recognised in two-byte
        // units.
        QCOMPARE(tessaly::core::FindFileForm(identity.bytes).lineEnding, ending.toLatin1());
    }

    void refusesWhatItCannotDecode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileError>("error");
        // C3 opens a sequence of two bytes, but "(" is not a continuation byte.
        QTest::newRow("stray byte") << QByteArray("a\xC3(b") << FileError::InvalidUtf8;
        // E3 announces three bytes and the file ends after two.
        QTest::newRow("cut sequence at end") << QByteArray("a\xE3\x81") << FileError::InvalidUtf8;
        QTest::newRow("Latin-1 text") << QByteArray("caf\xE9\n") << FileError::InvalidUtf8;
        // These three bytes would decode to U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << FileError::InvalidUtf8;
        // C0 AF is "/" (2F) spelled in two bytes; UTF-8 accepts only the shortest form.
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << FileError::InvalidUtf8;
        // The length is given because the bytes contain a NUL, at which a QByteArray made from a
        // plain literal would stop. The same goes for the rows below that pass a count.
        QTest::newRow("FE FF") << QByteArray("\xFE\xFF\x00<", 4) << FileError::BigEndianUtf16;
        // After the mark come three bytes, one unit and a half.
        QTest::newRow("UTF-16LE odd count")
            << QByteArray("\xFF\xFE<\x00>", 5) << FileError::InvalidUtf16;
        // The unit D800 needs a low surrogate after it, but "<" follows.
        QTest::newRow("UTF-16LE lone surrogate")
            << QByteArray("\xFF\xFE\x00\xD8<\x00", 6) << FileError::InvalidUtf16;
        // The UTF-32LE mark begins with the UTF-16LE mark FF FE, so the longer one has to be ruled
        // out first. Otherwise this file would be reported as UTF-16 with a NUL character.
        QTest::newRow("UTF-32LE") << QByteArray("\xFF\xFE\x00\x00<\x00\x00\x00", 8)
                                  << FileError::Utf32;
        QTest::newRow("UTF-32BE") << QByteArray("\x00\x00\xFE\xFF\x00\x00\x00<", 8)
                                  << FileError::Utf32;
        QTest::newRow("NUL in UTF-8") << QByteArray("<a>\x00</a>", 8) << FileError::NulCharacter;
        // Four zero bytes at the start must not be taken for the UTF-32BE mark, which is 00 00 FE
        // FF.
        QTest::newRow("NUL bytes only") << QByteArray(64, '\0') << FileError::NulCharacter;
        // The NUL comes after "<" on purpose: directly after the mark it would make the bytes look
        // like UTF-32LE.
        QTest::newRow("NUL in UTF-16LE")
            << QByteArray("\xFF\xFE<\x00\x00\x00", 6) << FileError::NulCharacter;
        // The first byte, 89, is a continuation byte with nothing before it. The data also holds
        // NUL bytes, so the row fixes which of the two errors is reported.
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16)
                             << FileError::InvalidUtf8;
    }

    void refusesWhatItCannotDecode() {
        QFETCH(QByteArray, bytes);
        QFETCH(FileError, error);
        const QString path = m_tmp->filePath("bad.xml");
        WriteBytes(path, bytes);
        QString read = QStringLiteral("untouched");
        QCOMPARE(tessaly::core::ReadTextFile(path, read).error, error);
        // A failed read leaves the caller's text as it was, so a document already loaded is not
        // lost.
        QCOMPARE(read, QStringLiteral("untouched"));
    }

    void encodesForSaving_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("lineEnding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF kept")
            << QStringLiteral("a\r\nb\r\n") << QByteArray("\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("to LF") << QStringLiteral("a\r\nb\r\n") << QByteArray("\n")
                               << QByteArray("a\nb\n");
        // Encoding adds no final break; that is done when a file is read, not when it is written.
        QTest::newRow("to CR") << QStringLiteral("a\r\nb") << QByteArray("\r")
                               << QByteArray("a\rb");
        // Only the pair CR LF is replaced. After the c come CR, CR LF, LF and CR: the first CR
        // stays, the pair becomes LF, and the last two stay, which gives CR LF LF CR.
        QTest::newRow("lone CR and LF stay") << QStringLiteral("a\rb\nc\r\r\n\n\r")
                                             << QByteArray("\n") << QByteArray("a\rb\nc\r\n\n\r");
        QTest::newRow("empty") << QString() << QByteArray("\n") << QByteArray();
        QTest::newRow("two and three bytes")
            << QStringLiteral("\u00e9\u5024\u3002") << QByteArray("\r\n")
            << QByteArray("\xC3\xA9\xE5\x80\xA4\xE3\x80\x82");
        QTest::newRow("surrogate pair")
            << QStringLiteral("\U0001F600") << QByteArray("\n") << QByteArray("\xF0\x9F\x98\x80");
        // Half a pair has no UTF-8 form, so each one is written as U+FFFD, the bytes EF BF BD, and
        // the x between them is kept.
        QTest::newRow("lone surrogates")
            << QString(QChar(0xD800)) + u'x' + QChar(0xDC00) << QByteArray("\n")
            << QByteArray("\xEF\xBF\xBDx\xEF\xBF\xBD");
        // Twenty ASCII characters come first, so the replacement and the line ending are also
        // checked well away from the start of the text.
        QTest::newRow("lone surrogate in a long text")
            << QStringLiteral("0123456789abcdef0123") + QChar(0xDC01) + QStringLiteral("\r\n")
            << QByteArray("\n") << QByteArray("0123456789abcdef0123\xEF\xBF\xBD\n");
        QTest::newRow("pair in a long text")
            << QStringLiteral("0123456789abcdef0123\U0001F600") << QByteArray("\n")
            << QByteArray("0123456789abcdef0123\xF0\x9F\x98\x80");
        // A high surrogate as the last unit has no successor to look at; the encoder must replace
        // it without reading past the end.
        QTest::newRow("high surrogate at end") << QStringLiteral("a") + QChar(0xDBFF)
                                               << QByteArray("\n") << QByteArray("a\xEF\xBF\xBD");
    }

    void encodesForSaving() {
        QFETCH(QString, text);
        QFETCH(QByteArray, lineEnding);
        QFETCH(QByteArray, bytes);
        const std::u16string utf16 = text.toStdU16String();
        QCOMPARE(tessaly::core::EncodeUtf8WithLineEnding(utf16, lineEnding.toStdString()), bytes);
    }

    void missingFileIsAnOpenError() {
        QString read;
        QCOMPARE(tessaly::core::ReadTextFile(m_tmp->filePath("none.xml"), read).error,
                 FileError::OpenFailed);
    }

#ifndef Q_OS_WIN  // POSIX modes, links, pipes and mounts; Windows' own: tst_windowsfiles
    void unreadableFileIsAccessDenied() {
        TESSALY_AS_ORDINARY_USER();
        // The folder is made here and not taken from init(), so that it belongs to the user the
        // rest of the test runs as.
        QTemporaryDir dir;
        const QString path = dir.filePath("secret.xml");
        WriteBytes(path, "<a/>");
        // Only the write bit is left, so opening for reading is refused. Root would be let through
        // whatever the bits say.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QString read = QStringLiteral("untouched");
        QCOMPARE(tessaly::core::ReadTextFile(path, read).error, FileError::AccessDenied);
        QCOMPARE(read, QStringLiteral("untouched"));
    }

    void refusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("kind");
        // Opening a pipe for reading normally waits for a writer, and reading one whose writer
        // stays open waits for data. The devices can be read without end. For the devices the
        // row's text is the path itself.
        QTest::newRow("named pipe without a writer") << "fifo";
        QTest::newRow("named pipe with a writer that never closes") << "fifo-writer";
        QTest::newRow("endless device") << "/dev/zero";
        QTest::newRow("random device") << "/dev/urandom";
    }

    void refusesWhatIsNoRegularFile() {
        QFETCH(QString, kind);
        QString path = kind;
        int writer = -1;
        if (kind.startsWith("fifo")) {
            path = m_tmp->filePath("pipe.xml");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            if (kind == "fifo-writer") {
                // O_RDWR makes the test hold the writing end itself. Opening with O_WRONLY and
                // O_NONBLOCK would fail here, as the pipe has no reader yet.
                writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
                QVERIFY(writer >= 0);
            }
        }
        const FailAfter watchdog(20);  // a read that blocks fails the test instead of hanging it
        QString read = QStringLiteral("untouched");
        const FileResult result = tessaly::core::ReadTextFile(path, read);
        // Closed before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave the descriptor open.
        if (writer >= 0) {
            ::close(writer);
        }
        QCOMPARE(result.error, FileError::NotRegularFile);
        QCOMPARE(read, QStringLiteral("untouched"));
    }
#endif

    void refusesAFileTooLargeToBeAResource() {
        const QString path = m_tmp->filePath("huge.xml");
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // 2 << 30 is 2147483648, one more than a signed 32-bit int can hold, so the shift has to
        // be done in qint64.
        QVERIFY(huge.resize(qint64{2} << 30));  // sparse: takes no room on the disk
        huge.close();
        QString read;
        const FileResult result = tessaly::core::ReadTextFile(path, read);
        QCOMPARE(result.error, FileError::TooLarge);
        QCOMPARE(result.size, qint64{2} << 30);
    }

    // What was read is told apart from what another program wrote since: by the bytes, so that
    // a file saved again with the same text is not "changed".
    void tellsWhetherAFileChanged() {
        using tessaly::core::HasChangedSince;
        const QString path = m_tmp->filePath("watched.xml");
        WriteBytes(path, "<a/>");
        QString text;
        tessaly::core::FileIdentity identity;
        QVERIFY(tessaly::core::ReadTextFile(path, text, &identity).ok());
        // Nothing has touched the file since the read, so the identity just filled in must still
        // match.
        QVERIFY(!HasChangedSince(path, identity));

        WriteBytes(path, "<a/>");  // written again, same bytes
        QVERIFY(!HasChangedSince(path, identity));

        const QFileInfo before(path);
        WriteBytes(path, "<b/>");  // same size, other bytes, the old time put back
        QFile same(path);
        QVERIFY(same.open(QIODevice::ReadWrite));
        QVERIFY(same.setFileTime(before.lastModified(), QFileDevice::FileModificationTime));
        same.close();
        // Both contents are 4 bytes long, so the size gives nothing away and the bytes have to be
        // compared.
        QVERIFY(HasChangedSince(path, identity));

        // Replaced through a new file, as many editors save.
        WriteBytes(path, "<a/>");
        // Read again, so that the identity describes the file as it is before the replacement.
        QVERIFY(tessaly::core::ReadTextFile(path, text, &identity).ok());
        WriteBytes(path + ".new", "<a>edited</a>");
        // QFile::rename does not replace an existing file, so the old one is removed first.
        QVERIFY(QFile::remove(path) && QFile::rename(path + ".new", path));
        QVERIFY(HasChangedSince(path, identity));
        QVERIFY(QFile::remove(path));
        // A file that is gone counts as changed.
        QVERIFY(HasChangedSince(path, identity));
    }

#ifndef Q_OS_WIN  // POSIX modes, links, pipes and mounts; Windows' own: tst_windowsfiles
    void tellsTheSameFileHoweverItIsNamed() {
        using tessaly::core::IsSameFile;
        const QString file = m_tmp->filePath("f.xml");
        const QString other = m_tmp->filePath("g.xml");
        WriteBytes(file, "x");
        WriteBytes(other, "x");
        // QFile::link makes a symbolic link on these systems, while ::link below gives the file a
        // second name of equal standing. Both must be recognised.
        QVERIFY(QFile::link(file, m_tmp->filePath("link.xml")));
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(m_tmp->filePath("hard.xml")).constData()),
                 0);
        QVERIFY(IsSameFile(file, file));
        // Shortening "sub/.." as text would lead to f.xml, but the system has to pass through
        // "sub", which does not exist. The comparison must follow the system.
        QVERIFY(IsSameFile(file, m_tmp->path() + "/./sub/../f.xml") == false);  // no such folder
        QVERIFY(
            IsSameFile(file, m_tmp->path() + "/../" + QDir(m_tmp->path()).dirName() + "/f.xml"));
        QVERIFY(IsSameFile(file, m_tmp->filePath("link.xml")));
        QVERIFY(IsSameFile(m_tmp->filePath("hard.xml"), file));
        // Equal contents do not make two files the same file.
        QVERIFY(!IsSameFile(file, other));
        QVERIFY(!IsSameFile(file, m_tmp->filePath("none.xml")));
    }
#endif

    void savesBothFilesExactly() {
        const QString layout = m_tmp->filePath("layout.xml");
        const QString strings = m_tmp->filePath("strings.xml");
        // Both old contents are longer than the new ones, 40000 bytes against 8 for the layout, so
        // leftovers from a file that was not cut to its new length would show.
        WriteBytes(layout, QByteArray(40000, 'o'));
        WriteBytes(strings, "old strings that are longer than the new ones");
        const QByteArray layoutBytes("<a/>\n\xE5\x80\xA4");
        const SaveResult result = Save(strings, "new strings", layout, layoutBytes);
        QVERIFY2(result.ok(), qPrintable(result.error.detail));
        QCOMPARE(ReadBytes(layout), layoutBytes);
        QCOMPARE(ReadBytes(strings), QByteArray("new strings"));
        // The exact listing proves that no temporary file or copy stays behind.
        QCOMPARE(Listing(m_tmp->path()), (QStringList{"layout.xml", "strings.xml"}));

        QVERIFY(Save(strings, {}, layout, {}).ok());  // an empty output is an empty file
        QCOMPARE(ReadBytes(layout), QByteArray());
        QCOMPARE(ReadBytes(strings), QByteArray());
    }

#ifndef Q_OS_WIN  // POSIX modes, links, pipes and mounts; Windows' own: tst_windowsfiles
    void savesThroughALinkAndKeepsIt() {
        const QString target = m_tmp->filePath("real.xml");
        const QString link = m_tmp->filePath("link.xml");
        const QString other = m_tmp->filePath("other.xml");
        WriteBytes(target, "old");
        WriteBytes(other, "old");
        QVERIFY(QFile::link(target, link));
        // The new bytes must reach the link's target. Renaming a new file onto the path given
        // would replace the link itself and leave real.xml old.
        QVERIFY(Save(other, "new 2", link, "new").ok());
        QCOMPARE(ReadBytes(target), QByteArray("new"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // The saved file is the same file: what the system knows of it besides its bytes stays.
    void keepsWhatTheFileIs_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("owner and group of another user") << "owner";
        QTest::newRow("read-only, refused also to root") << "read-only";
        QTest::newRow("unusual mode bits") << "mode";
        QTest::newRow("a second hard link") << "hard link";
        QTest::newRow("extended attributes") << "attributes";
    }

    void keepsWhatTheFileIs() {
        QFETCH(QString, kind);
        // An ordinary user cannot chown to someone else, and followsThePermissions covers
        // read-only files for such a user.
        if ((kind == "owner" || kind == "read-only") && ::geteuid() != 0) {
            QSKIP("only root can give a file to another user or could write a read-only file");
        }
        const QString path = m_tmp->filePath("layout.xml");
        const QString strings = m_tmp->filePath("strings.xml");
        WriteBytes(path, "old");
        WriteBytes(strings, "old");
        const QByteArray name = QFile::encodeName(path);
        const QString hardLink = m_tmp->filePath("second-name.xml");
        if (kind == "owner") {
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        } else if (kind == "read-only") {
            QCOMPARE(::chmod(name.constData(), 0444), 0);
        } else if (kind == "mode") {
            // 0604 is a mode a newly created file would not get by default (0666 under the common
            // umask 022 gives 0644), so a file recreated without copying its mode is noticed.
            QCOMPARE(::chmod(name.constData(), 0604), 0);
        } else if (kind == "hard link") {
            QCOMPARE(::link(name.constData(), QFile::encodeName(hardLink).constData()), 0);
        } else if (::setxattr(name.constData(), "user.tessaly", "kept", 4, 0) != 0) {
            QSKIP(qPrintable("this file system keeps no extended attributes: " +
                             QString::fromLocal8Bit(std::strerror(errno))));
        }
        // Taken after the kind has been set up and before the save, so the comparison below covers
        // the save alone.
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);

        const SaveResult result = Save(strings, "new 2", path, "new content");
        if (kind == "read-only") {
            // A file without write permission bits is left as it is, whoever saves: the system
            // would let root write it, but its owner made it read-only.
            QVERIFY(!result.ok());
            QCOMPARE(result.error.error, FileError::AccessDenied);
            QVERIFY(ReadBytes(path) != QByteArray("new content"));
        } else {
            QVERIFY2(result.ok(), qPrintable(result.error.detail));
            QCOMPARE(ReadBytes(path), QByteArray("new content"));
        }
        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        // Mode, owner and group are compared for every kind, also for the read-only file whose
        // save was refused.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        if (kind == "hard link") {
            // The inode is compared only here: a file with one name may be replaced by a new one,
            // but with two names that would leave the second name on the old content.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(ReadBytes(hardLink), QByteArray("new content"));
        }
        if (kind == "attributes") {
            char value[16] = {};
            // getxattr returns the length and adds no NUL; the buffer was filled with zeros, so
            // the value still ends properly when it is read as a string below.
            QCOMPARE(::getxattr(name.constData(), "user.tessaly", value, sizeof value), 4);
            QCOMPARE(QByteArray(value), QByteArray("kept"));
        }
        QStringList expected{"layout.xml", "strings.xml"};
        if (kind == "hard link") {
            expected.append("second-name.xml");
        }
        // "second-name.xml" was appended last but sorts before "strings.xml", and Listing returns
        // sorted names.
        expected.sort();
        QCOMPARE(Listing(m_tmp->path()), expected);
    }

    // As an ordinary user: what the permissions refuse changes nothing; what they allow is saved,
    // in place when the folder refuses a new file but the file itself may be written.
    void followsThePermissions_data() {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<int>("failed");  // -1: saved
        QTest::newRow("layout file read-only") << "layout file" << 1;
        QTest::newRow("strings file read-only") << "strings file" << 0;
        // "both" locks the layout file and the folder but not the strings file, so index 1 is the
        // one that fails.
        QTest::newRow("read-only file in a read-only folder") << "both" << 1;
        QTest::newRow("writable file in a read-only folder") << "folder" << -1;
    }

    void followsThePermissions() {
        TESSALY_AS_ORDINARY_USER();
        QFETCH(QString, locked);
        QFETCH(int, failed);
        QTemporaryDir dir;
        const QString layout = dir.filePath("layout.xml");
        const QString strings = dir.filePath("strings.xml");
        WriteBytes(layout, "old 1");
        WriteBytes(strings, "old 0");
        if (locked == "layout file" || locked == "both") {
            QVERIFY(QFile::setPermissions(layout, QFile::ReadOwner));
        }
        if (locked == "strings file") {
            QVERIFY(QFile::setPermissions(strings, QFile::ReadOwner));
        }
        if (locked == "folder" || locked == "both") {
            // Without write permission on the folder no file can be created, renamed or removed in
            // it; the execute bit still lets the files inside be opened.
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        const SaveResult result = Save(strings, "new 0", layout, "new 1");
        // Unlocked before the first check, since a failing check returns at once and QTemporaryDir
        // could not then empty the folder.
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(result.failed, failed);
        if (failed >= 0) {
            QCOMPARE(result.error.error, FileError::AccessDenied);
            // Even when the layout file, which comes second, is refused, the strings file must not
            // have been written.
            QVERIFY(!result.changed[0] && !result.changed[1]);
        }
        QCOMPARE(ReadBytes(strings), failed < 0 ? QByteArray("new 0") : QByteArray("old 0"));
        QCOMPARE(ReadBytes(layout), failed < 0 ? QByteArray("new 1") : QByteArray("old 1"));
        QCOMPARE(Listing(dir.path()), (QStringList{"layout.xml", "strings.xml"}));
        // The copy of the old content kept while writing in place is gone too.
        QCOMPARE(Listing(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)),
                 QStringList());
    }

    void refusesToSaveOverWhatIsNoRegularFile() {
        const QString fifo = m_tmp->filePath("pipe.xml");
        const QString strings = m_tmp->filePath("strings.xml");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        WriteBytes(strings, "old");
        // Opening a pipe for writing waits for a reader, so a save that tried it would hang.
        const FailAfter watchdog(20);
        for (const QString& target : {fifo, QStringLiteral("/dev/null")}) {
            const SaveResult result = Save(strings, "new", target, "new");
            QCOMPARE(result.failed, 1);
            QCOMPARE(result.error.error, FileError::NotRegularFile);
            // The second target relies on this: the strings file is not written again between the
            // two.
            QCOMPARE(ReadBytes(strings), QByteArray("old"));
        }
        // The pipe must still be there as a pipe, not replaced by a regular file of the same name.
        QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    }

    // A real full disk, with new contents below and above the 16 KB that a buffered write holds
    // back: nothing changes and the system's reason is told.
    void fullDiskChangesNothing_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("small file") << 1000;
        QTest::newRow("large file") << 40000;
    }

    void fullDiskChangesNothing() {
        QFETCH(int, size);
        const SmallDisk disk(m_tmp->filePath("disk"));
        if (!disk.skipReason.isEmpty()) {
            QSKIP(qPrintable(disk.skipReason));
        }
        const QString layout = m_tmp->filePath("disk/layout.xml");
        const QString strings = m_tmp->filePath("disk/strings.xml");
        // The old files are written before the disk is filled, as there is no room for them
        // afterwards.
        WriteBytes(layout, "old 1");
        WriteBytes(strings, "old 0");
        disk.Fill();
        const SaveResult result =
            Save(strings, QByteArray(size, 's'), layout, QByteArray(size, 'l'));
        // The strings file comes first, so it is the one that meets the full disk.
        QCOMPARE(result.failed, 0);
        QCOMPARE(result.error.detail, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QVERIFY(!result.changed[0] && !result.changed[1]);
        QCOMPARE(ReadBytes(strings), QByteArray("old 0"));
        QCOMPARE(ReadBytes(layout), QByteArray("old 1"));
        // "filler" is what takes up the space; besides it only the two old files may remain, with
        // no half-written new file.
        QCOMPARE(Listing(m_tmp->filePath("disk")),
                 (QStringList{"filler", "layout.xml", "strings.xml"}));
    }

    // The layout file fails after the strings file took its new content: written in place (it
    // has two names), its old content is put back, and the strings file keeps the new entries.
    void layoutFailingLastIsPutBack() {
        const SmallDisk disk(m_tmp->filePath("disk"));
        if (!disk.skipReason.isEmpty()) {
            QSKIP(qPrintable(disk.skipReason));
        }
        const QString layout = m_tmp->filePath("disk/layout.xml");
        const QString strings = m_tmp->filePath("disk/strings.xml");
        WriteBytes(layout, "old 1");
        WriteBytes(strings, "old 0");
        // The second name keeps the layout file from being replaced by a new one, so its bytes
        // have to be overwritten in place.
        QCOMPARE(::link(QFile::encodeName(layout).constData(),
                        QFile::encodeName(m_tmp->filePath("disk/second.xml")).constData()),
                 0);
        disk.Fill();
        // Two pages free again: one for the strings file's new file, one for the layout's copy.
        QFile filler(m_tmp->filePath("disk/filler"));
        // 8192 is two pages of 4096 bytes. "new 0" and the copy of "old 1" take 5 bytes each and
        // so one page apiece, while the 40000 bytes of the new layout need ten pages and run out
        // of room.
        QVERIFY(filler.resize(filler.size() - 8192));
        const SaveResult result = Save(strings, "new 0", layout, QByteArray(40000, 'l'));
        QCOMPARE(result.failed, 1);
        QVERIFY(result.changed[0] && !result.changed[1]);
        // With the old content back in the layout file, there is no copy left for the user to be
        // pointed to.
        QVERIFY(result.backupPath.isEmpty());
        QCOMPARE(result.error.detail, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(ReadBytes(strings), QByteArray("new 0"));
        QCOMPARE(ReadBytes(layout), QByteArray("old 1"));
        QCOMPARE(Listing(m_tmp->filePath("disk")),
                 (QStringList{"filler", "layout.xml", "second.xml", "strings.xml"}));
    }
#endif

    // N files: a file changed since it was read stops the save before anything is written; a
    // late refusal changes nothing; a new file is made with its folder and the usual permissions.
    void savesManyFilesAsOneChange() {
        // The folder "values" does not exist yet; the last save has to create it.
        const QString strings = m_tmp->filePath("values/strings.xml");
        const QString a = m_tmp->filePath("a.xml");
        const QString b = m_tmp->filePath("b.xml");
        WriteBytes(a, "old a");
        WriteBytes(b, "old b");
        tessaly::core::FileIdentity readA;
        QByteArray bytes;
        QVERIFY(tessaly::core::ReadFileBytes(a, bytes, &readA).ok());

        WriteBytes(b, "changed b");
        // This identity is out of date on purpose: b is read after its first change and then
        // written once more.
        tessaly::core::FileIdentity readB;
        QVERIFY(tessaly::core::ReadFileBytes(b, bytes, &readB).ok());
        WriteBytes(b, "changed again");
        // Paths, contents and identities belong together by position. The empty identity stands
        // for the strings file, which was never read.
        tessaly::core::SaveResult result =
            tessaly::core::SaveFiles({strings, a, b}, {"s", "a", "b"}, {{}, readA, readB});
        QVERIFY(result.changedOnDisk);
        QCOMPARE(result.failed, 2);

#ifdef Q_OS_WIN
        const QString device = QStringLiteral("NUL");
#else
        const QString device = QStringLiteral("/dev/null");
#endif
        // The identities are left out here, so the refusal comes from the kind of the third file
        // and not from a change on disk.
        result = tessaly::core::SaveFiles({strings, a, device}, {"s", "a", "x"});
        QCOMPARE(result.failed, 2);
        QCOMPARE(result.error.error, FileError::NotRegularFile);
        // The refused file is last in the list, yet the new file before it must not have been
        // created.
        QVERIFY(!QFileInfo::exists(strings));
        QCOMPARE(ReadBytes(a), QByteArray("old a"));

        // readA still fits, because neither of the two refused saves wrote to a.
        result = tessaly::core::SaveFiles({strings, a}, {"s", "a"}, {{}, readA});
        QVERIFY2(result.ok(), qPrintable(result.error.detail));
        QCOMPARE(ReadBytes(strings), QByteArray("s"));
        QCOMPARE(ReadBytes(a), QByteArray("a"));
        QCOMPARE(Listing(m_tmp->filePath("values")), QStringList{"strings.xml"});
#ifndef Q_OS_WIN  // a new file gets the permissions the umask allows
        // This relies on a umask that takes write permission from others, such as 022, which turns
        // 0666 into 0644.
        QCOMPARE(QFileInfo(strings).permissions() & QFile::WriteOther, QFile::Permissions());
#endif
    }

    void pathTests() {
        using tessaly::core::PathFileExists;
        using tessaly::core::PathIsDirectory;
        const QString file = m_tmp->filePath("f.xml");
        WriteBytes(file, "x");
        QVERIFY(PathFileExists(file) && !PathIsDirectory(file));
        // A folder counts as existing as well; only PathIsDirectory tells it from a file.
        QVERIFY(PathFileExists(m_tmp->path()) && PathIsDirectory(m_tmp->path()));
        QVERIFY(!PathFileExists(m_tmp->filePath("none")) &&
                !PathIsDirectory(m_tmp->filePath("none")));
        // An empty path names nothing; it must not be taken for the current folder.
        QVERIFY(!PathFileExists(QString()) && !PathIsDirectory(QString()));
        QVERIFY(!PathFileExists(file + " "));  // paths are taken exactly as typed
    }

private:
    // Strings first and layout second is the order behind the values 0 and 1 of failed and the
    // indexes of changed in the tests. No identities are passed, so these saves do not check for
    // changes by others.
    static SaveResult Save(const QString& strings, const QByteArray& stringsBytes,
                           const QString& layout, const QByteArray& layoutBytes) {
        return tessaly::core::SaveFiles({strings, layout}, {stringsBytes, layoutBytes});
    }

    // Every entry of a folder, hidden ones included: a save must leave no new file behind.
    static QStringList Listing(const QString& folder) {
        // QDir::System adds what is neither a regular file nor a folder, such as pipes and broken
        // links.
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    // A fresh folder for every test, so that a folder listing shows only what that test made.
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// No widgets are used, so a QCoreApplication is enough and the tests need no display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
