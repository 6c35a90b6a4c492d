// Reading the user's files into the program's text form, and replacing their contents safely.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/PathTests.h"
#include "platform/TextFile.h"
#include "tests/gui/AsOrdinaryUser.h"
#include "tests/gui/TestSupport.h"

using tessaly::platform::FileError;
using tessaly::platform::FileResult;

Q_DECLARE_METATYPE(FileError)

using tessaly::testing::ReadBytes;
using tessaly::testing::WriteBytes;

namespace {

QByteArray Utf16Le(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

}  // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }

    void readsEncodingsAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        const QString crlf = QStringLiteral("<a/>\r\n<b/>\r\n");
        QTest::newRow("LF") << QByteArray("<a/>\n<b/>\n") << crlf;
        QTest::newRow("CR LF") << QByteArray("<a/>\r\n<b/>\r\n") << crlf;
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF<a/>\n<b/>\n") << crlf;
        QTest::newRow("no final break") << QByteArray("<a/>\n<b/>") << crlf;
        QTest::newRow("mixed breaks") << QByteArray("<a/>\r\n<b/>\n") << crlf;
        QTest::newRow("CR only stays in one line")
            << QByteArray("<a/>\r<b/>\r") << QStringLiteral("<a/>\r<b/>\r\r\n");
        QTest::newRow("CR before CR LF")
            << QByteArray("a\r\r\nb") << QStringLiteral("a\r\r\nb\r\n");
        QTest::newRow("empty lines kept")
            << QByteArray("\n\na\n") << QStringLiteral("\r\n\r\na\r\n");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << QString();
        QTest::newRow("one line break") << QByteArray("\n") << QStringLiteral("\r\n");
        QTest::newRow("Control-Z is text") << QByteArray(
                                                  "a\x1A"
                                                  "b\n")
                                           << QStringLiteral("a\u001Ab\r\n");
        QTest::newRow("Japanese") << QByteArray("<T android:text=\"\xE5\x80\xA4\"/>")
                                  << QStringLiteral("<T android:text=\"\u5024\"/>\r\n");
        QTest::newRow("UTF-16LE") << Utf16Le(QStringLiteral("<a/>\n\u5024\U0001F600\r\n"))
                                  << QStringLiteral("<a/>\r\n\u5024\U0001F600\r\n");
        QTest::newRow("UTF-16LE mark only") << QByteArray("\xFF\xFE") << QString();
    }

    void readsEncodingsAndLineBreaks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = m_tmp->filePath("in.xml");
        WriteBytes(path, bytes);
        QString read = QStringLiteral("untouched");
        const FileResult result = tessaly::platform::ReadTextFile(path, read);
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(read, text);
    }

    void refusesWhatItCannotDecode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileError>("error");
        QTest::newRow("stray byte") << QByteArray("a\xC3(b") << FileError::InvalidUtf8;
        QTest::newRow("cut sequence at end") << QByteArray("a\xE3\x81") << FileError::InvalidUtf8;
        QTest::newRow("Latin-1 text") << QByteArray("caf\xE9\n") << FileError::InvalidUtf8;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << FileError::InvalidUtf8;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << FileError::InvalidUtf8;
        QTest::newRow("FE FF") << QByteArray("\xFE\xFF\x00<", 4) << FileError::BigEndianUtf16;
        QTest::newRow("UTF-16LE odd count")
            << QByteArray("\xFF\xFE<\x00>", 5) << FileError::InvalidUtf16;
        QTest::newRow("UTF-16LE lone surrogate")
            << QByteArray("\xFF\xFE\x00\xD8<\x00", 6) << FileError::InvalidUtf16;
    }

    void refusesWhatItCannotDecode() {
        QFETCH(QByteArray, bytes);
        QFETCH(FileError, error);
        const QString path = m_tmp->filePath("bad.xml");
        WriteBytes(path, bytes);
        QString read = QStringLiteral("untouched");
        QCOMPARE(tessaly::platform::ReadTextFile(path, read).error, error);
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
        QTest::newRow("to CR") << QStringLiteral("a\r\nb") << QByteArray("\r")
                               << QByteArray("a\rb");
        QTest::newRow("lone CR and LF stay") << QStringLiteral("a\rb\nc\r\r\n\n\r")
                                             << QByteArray("\n") << QByteArray("a\rb\nc\r\n\n\r");
        QTest::newRow("empty") << QString() << QByteArray("\n") << QByteArray();
        QTest::newRow("two and three bytes")
            << QStringLiteral("\u00e9\u5024\u3002") << QByteArray("\r\n")
            << QByteArray("\xC3\xA9\xE5\x80\xA4\xE3\x80\x82");
        QTest::newRow("surrogate pair")
            << QStringLiteral("\U0001F600") << QByteArray("\n") << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("lone surrogates")
            << QString(QChar(0xD800)) + u'x' + QChar(0xDC00) << QByteArray("\n")
            << QByteArray("\xEF\xBF\xBDx\xEF\xBF\xBD");
        QTest::newRow("lone surrogate in a long text")
            << QStringLiteral("0123456789abcdef0123") + QChar(0xDC01) + QStringLiteral("\r\n")
            << QByteArray("\n") << QByteArray("0123456789abcdef0123\xEF\xBF\xBD\n");
        QTest::newRow("pair in a long text")
            << QStringLiteral("0123456789abcdef0123\U0001F600") << QByteArray("\n")
            << QByteArray("0123456789abcdef0123\xF0\x9F\x98\x80");
        QTest::newRow("high surrogate at end") << QStringLiteral("a") + QChar(0xDBFF)
                                               << QByteArray("\n") << QByteArray("a\xEF\xBF\xBD");
    }

    void encodesForSaving() {
        QFETCH(QString, text);
        QFETCH(QByteArray, lineEnding);
        QFETCH(QByteArray, bytes);
        const std::u16string utf16 = text.toStdU16String();
        QCOMPARE(tessaly::platform::EncodeUtf8WithLineEnding(utf16, lineEnding.toStdString()),
                 bytes);
    }

    // Texts of megabytes are encoded in two halves that meet after a line feed; the bytes must
    // be those of the whole, whatever stands around the meeting point.
    void encodesLongTextsLikeTheWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("lineEnding");
        const QString line = QStringLiteral("<TextView android:text=\"\u5024\U0001F600\" />\r\n");
        QString lines;
        while (lines.size() < (1 << 21)) {
            lines += line;
        }
        QTest::newRow("CR LF lines to LF") << lines << QByteArray("\n");
        QTest::newRow("CR LF lines kept") << lines << QByteArray("\r\n");
        // Around the middle: a pair cut by the middle itself, lone CRs and LFs, a CR LF pair.
        const QString half(1 << 20, u'a');
        QTest::newRow("pairs and breaks at the middle")
            << half.left(half.size() - 1) + QStringLiteral("\U0001F600\r\r\n\n\rb\r\n") + half
            << QByteArray("\r");
        QTest::newRow("lone surrogates on both sides")
            << half + QChar(0xDC00) + QStringLiteral("\r\n") + QChar(0xD800) + half
            << QByteArray("\n");
        QTest::newRow("one long line") << half + half + QStringLiteral("\r\n") << QByteArray("\n");
    }

    void encodesLongTextsLikeTheWhole() {
        QFETCH(QString, text);
        QFETCH(QByteArray, lineEnding);
        QString whole = text;
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (whole[i].isHighSurrogate() && i + 1 < whole.size() &&
                whole[i + 1].isLowSurrogate()) {
                ++i;
            } else if (whole[i].isSurrogate()) {
                whole[i] = QChar::ReplacementCharacter;
            }
        }
        const QByteArray expected = whole.toUtf8().replace("\r\n", lineEnding);
        QCOMPARE(tessaly::platform::EncodeUtf8WithLineEnding(text.toStdU16String(),
                                                             lineEnding.toStdString()),
                 expected);
    }

    void missingFileIsAnOpenError() {
        QString read;
        QCOMPARE(tessaly::platform::ReadTextFile(m_tmp->filePath("none.xml"), read).error,
                 FileError::OpenFailed);
    }

    void unreadableFileIsAccessDenied() {
        TESSALY_AS_ORDINARY_USER();
        QTemporaryDir dir;
        const QString path = dir.filePath("secret.xml");
        WriteBytes(path, "<a/>");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QString read = QStringLiteral("untouched");
        QCOMPARE(tessaly::platform::ReadTextFile(path, read).error, FileError::AccessDenied);
        QCOMPARE(read, QStringLiteral("untouched"));
    }

    void replaceWritesExactBytesAndKeepsPermissions() {
        const QString path = m_tmp->filePath("out.xml");
        WriteBytes(path, "old content that is longer than the new one");
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, mode));
        const QByteArray bytes("<a/>\n\xE5\x80\xA4");
        QVERIFY(ReplaceAsFirstOfPair(path, bytes).ok());
        QCOMPARE(ReadBytes(path), bytes);
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), mode);
        QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList{"out.xml"});

        QVERIFY(ReplaceAsFirstOfPair(path, {}).ok());
        QCOMPARE(ReadBytes(path), QByteArray());
    }

    void replacesAPairOfFiles() {
        const QString first = m_tmp->filePath("layout.xml");
        const QString second = m_tmp->filePath("strings.xml");
        WriteBytes(first, QByteArray(3 << 20, 'o'));
        WriteBytes(second, "old strings");
        const QByteArray firstBytes(2 << 20, 'n');
        const tessaly::platform::FilePairResult result =
            tessaly::platform::ReplaceFilePairContents(first, firstBytes, second, "new strings");
        QVERIFY(result.first.ok() && result.second.ok());
        QCOMPARE(ReadBytes(first), firstBytes);
        QCOMPARE(ReadBytes(second), QByteArray("new strings"));
        QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files),
                 (QStringList{"layout.xml", "strings.xml"}));
    }

    // Row by row: which file of the pair cannot be replaced, and what each file then holds.
    void pairStopsAtTheFirstFailure_data() {
        QTest::addColumn<bool>("firstReadOnly");
        QTest::addColumn<QByteArray>("firstAfter");
        QTest::addColumn<QByteArray>("secondAfter");
        QTest::newRow("first fails: neither changes")
            << true << QByteArray("old 1") << QByteArray("old 2");
        QTest::newRow("second fails: first saved")
            << false << QByteArray("new 1") << QByteArray("old 2");
    }

    void pairStopsAtTheFirstFailure() {
        TESSALY_AS_ORDINARY_USER();
        QFETCH(bool, firstReadOnly);
        QFETCH(QByteArray, firstAfter);
        QFETCH(QByteArray, secondAfter);
        QTemporaryDir dir;
        const QString first = dir.filePath("layout.xml");
        const QString second = dir.filePath("strings.xml");
        WriteBytes(first, "old 1");
        WriteBytes(second, "old 2");
        QVERIFY(QFile::setPermissions(firstReadOnly ? first : second, QFile::ReadOwner));
        const tessaly::platform::FilePairResult result =
            tessaly::platform::ReplaceFilePairContents(first, "new 1", second, "new 2");
        QCOMPARE(result.first.ok(), !firstReadOnly);
        QCOMPARE(result.second.error, firstReadOnly ? FileError::None : FileError::AccessDenied);
        QCOMPARE(ReadBytes(first), firstAfter);
        QCOMPARE(ReadBytes(second), secondAfter);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{"layout.xml", "strings.xml"}));
    }

    void replaceThroughLinkWritesTheTarget() {
        const QString target = m_tmp->filePath("real.xml");
        const QString link = m_tmp->filePath("link.xml");
        WriteBytes(target, "old");
        QVERIFY(QFile::link(target, link));
        QVERIFY(ReplaceAsFirstOfPair(link, "new").ok());
        QCOMPARE(ReadBytes(target), QByteArray("new"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void readOnlyTargetIsLeftAlone() {
        TESSALY_AS_ORDINARY_USER();
        QTemporaryDir dir;
        const QString path = dir.filePath("ro.xml");
        WriteBytes(path, "keep me");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QCOMPARE(ReplaceAsFirstOfPair(path, "new").error, FileError::AccessDenied);
        QCOMPARE(ReadBytes(path), QByteArray("keep me"));
    }

    void unwritableFolderLeavesFileAlone() {
        TESSALY_AS_ORDINARY_USER();
        QTemporaryDir dir;
        const QString path = dir.filePath("in-locked-folder.xml");
        WriteBytes(path, "keep me");
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const FileResult result = ReplaceAsFirstOfPair(path, "new");
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(result.error, FileError::AccessDenied);
        QCOMPARE(ReadBytes(path), QByteArray("keep me"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"in-locked-folder.xml"});
    }

    void pathTests() {
        using tessaly::platform::PathFileExists;
        using tessaly::platform::PathIsDirectory;
        const QString file = m_tmp->filePath("f.xml");
        WriteBytes(file, "x");
        QVERIFY(PathFileExists(file) && !PathIsDirectory(file));
        QVERIFY(PathFileExists(m_tmp->path()) && PathIsDirectory(m_tmp->path()));
        QVERIFY(!PathFileExists(m_tmp->filePath("none")) &&
                !PathIsDirectory(m_tmp->filePath("none")));
        QVERIFY(!PathFileExists(QString()) && !PathIsDirectory(QString()));
        QVERIFY(!PathFileExists(file + " "));  // paths are taken exactly as typed
    }

private:
    // A fresh folder for every test, so that a folder listing shows only what that test made.
    // The program replaces files only in pairs: `path` as the first of a pair whose second
    // is a file of its own elsewhere, so that what a test checks is the first file's result.
    static FileResult ReplaceAsFirstOfPair(const QString& path, const QByteArray& bytes) {
        QTemporaryDir elsewhere;
        const QString second = elsewhere.filePath("second.xml");
        WriteBytes(second, "old");
        return tessaly::platform::ReplaceFilePairContents(path, bytes, second, "new").first;
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
