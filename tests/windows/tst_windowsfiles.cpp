// The user's files on Windows: what Windows adds to the promises of Save and of reading (files
// other programs hold open, the read-only attribute, devices, long and UNC-style paths, hard
// links, attributes) and a real full disk. Run under Wine by scripts/windows.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <windows.h>

#include "core/Messages.h"
#include "core/SaveFiles.h"
#include "core/TextFile.h"

using namespace tessaly::core;

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path) {
    QByteArray bytes;
    return ReadFileBytes(path, bytes).ok() ? bytes : QByteArray("<unreadable>");
}

std::wstring Wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

SaveResult SaveOne(const QString& path, const QByteArray& bytes, const FileIdentity& read = {}) {
    return SaveFiles({path}, {bytes}, {read});
}

// What a folder holds, so that a test can tell that no new or backup file was left behind.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

class TestWindowsFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
    }

    // What another program or the file's owner does to a file makes Save fail with the
    // program's own reason, naming the file, and nothing changes.
    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open elsewhere without sharing")
            << "locked" << int(FileError::InUse)
            << "ほかのプログラムがファイルを開いているため、書き込めません。";
        QTest::newRow("read-only attribute") << "read-only" << int(FileError::ReadOnly)
                                             << "読み取り専用のファイルです。";
    }

    void refusalsChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, reason);
        const QString strings = m_tmp->filePath("strings.xml");
        const QString layout = m_tmp->filePath("layout.xml");
        WriteBytes(strings, "old 0");
        WriteBytes(layout, "old 1");
        HANDLE held = INVALID_HANDLE_VALUE;
        if (kind == "locked") {
            held = ::CreateFileW(Wide(layout).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(held != INVALID_HANDLE_VALUE);
        } else {
            QVERIFY(::SetFileAttributesW(Wide(layout).c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const SaveResult result = SaveFiles({strings, layout}, {"new 0", "new 1"});
        if (kind == "locked") {
            QByteArray bytes;
            QCOMPARE(int(ReadFileBytes(layout, bytes).error), error);
            ::CloseHandle(held);
        } else {
            ::SetFileAttributesW(Wide(layout).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        QCOMPARE(result.failed, 1);
        QCOMPARE(int(result.error.error), error);
        QVERIFY(!result.changed[0] && !result.changed[1]);
        const QString message = DescribeSaveFailure({strings, layout}, result);
        QVERIFY2(message.contains(layout) && message.contains(reason), qPrintable(message));
        QCOMPARE(ReadBytes(strings), QByteArray("old 0"));
        QCOMPARE(ReadBytes(layout), QByteArray("old 1"));
        QCOMPARE(Listing(m_tmp->path()), (QStringList{"layout.xml", "strings.xml"}));
    }

    // Devices and pipes are neither read nor written, however they are named.
    void refusesDevices_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("NUL") << "NUL";
        QTest::newRow("nul in a folder") << "C:/work/nul";
        QTest::newRow("CON with an extension") << "con.xml";
        QTest::newRow("COM1") << "COM1";
        QTest::newRow("device namespace") << "\\\\.\\NUL";
        QTest::newRow("pipe") << "\\\\.\\pipe\\tessaly";
    }

    void refusesDevices() {
        QFETCH(QString, path);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_tmp->path()));
        QByteArray bytes = "untouched";
        const FileError read = ReadFileBytes(path, bytes).error;
        const SaveResult saved = SaveOne(path, "written");
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(int(read), int(FileError::NotRegularFile));
        QCOMPARE(bytes, QByteArray("untouched"));
        QCOMPARE(int(saved.error.error), int(FileError::NotRegularFile));
        // Nor is a file of the device's name made in its place.
        QCOMPARE(Listing(m_tmp->path()), QStringList());
    }

    // Paths Windows writes in other ways than C:\folder\file: longer than MAX_PATH (260), in
    // Windows' own long form, with forward slashes. A file made there, read, replaced and read.
    void pathsOfEveryForm_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("longForm");
        const QString deep = QString(60, u'd') + u'/' + QString(60, u'e') + u'/' +
                             QString(60, u'f') + u'/' + QString(60, u'g') + u'/' + QString(60, u'h');
        QTest::newRow("longer than MAX_PATH") << deep + "/strings.xml" << false;
        QTest::newRow("long form") << "values/strings.xml" << true;
        QTest::newRow("long form, longer than MAX_PATH") << deep + "/strings.xml" << true;
        QTest::newRow("UNC") << "unc" << false;
        QTest::newRow("UNC, long form") << "unc" << true;
    }

    void pathsOfEveryForm() {
        QFETCH(QString, relative);
        QFETCH(bool, longForm);
        QString path = m_tmp->filePath(relative);
        QString plain = path;
        QVERIFY(path.size() > 300 || !relative.contains(u'd'));
        if (relative == "unc") {
            // A share of the test's own: \\localhost\tessaly is TESSALY_UNC_FOLDER.
            const QString share = qEnvironmentVariable("TESSALY_UNC_SHARE");
            if (share.isEmpty()) {
                QSKIP("no share to reach by a UNC path (TESSALY_UNC_SHARE)");
            }
            const QString name = QFileInfo(m_tmp->path()).fileName() + "/strings.xml";
            path = share + u'\\' + QDir::toNativeSeparators(name);
            plain = qEnvironmentVariable("TESSALY_UNC_FOLDER") + u'/' + name;
            QVERIFY(QDir().mkpath(QFileInfo(plain).path()));
            if (longForm) {
                path = QStringLiteral("\\\\?\\UNC\\") + path.mid(2);
            }
        } else if (longForm) {
            path = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(path);
        }
        QVERIFY(SaveOne(path, "first").ok());
        // A file made for the first time is an ordinary one, not hidden as its new content was.
        const DWORD attributes = ::GetFileAttributesW(
            (L"\\\\?\\" + Wide(QFileInfo(plain).absoluteFilePath())).c_str());
        QVERIFY(attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN));
        QByteArray bytes;
        FileIdentity read;
        QVERIFY(ReadFileBytes(path, bytes, &read).ok());
        QCOMPARE(bytes, QByteArray("first"));
        const SaveResult second = SaveOne(path, "second", read);
        QVERIFY2(second.ok(), qPrintable(second.error.detail));
        QCOMPARE(ReadBytes(path), QByteArray("second"));
        QVERIFY(IsSameFile(path, QDir::toNativeSeparators(plain)));
        QVERIFY(QFile::remove(plain));
    }

    // A file with two names is written in place, so that both see the new content; a file's
    // attributes stay; a file another program changed is not overwritten.
    void keepsWhatTheFileIs() {
        const QString file = m_tmp->filePath("layout.xml");
        const QString second = m_tmp->filePath("second.xml");
        WriteBytes(file, "old");
        QVERIFY(::CreateHardLinkW(Wide(second).c_str(), Wide(file).c_str(), nullptr));
        QVERIFY(IsSameFile(file, second));
        QVERIFY(SaveOne(file, "new").ok());
        QCOMPARE(ReadBytes(second), QByteArray("new"));
        QVERIFY(IsSameFile(file, second));

        const QString hidden = m_tmp->filePath("hidden.xml");
        WriteBytes(hidden, "old");
        QVERIFY(::SetFileAttributesW(Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
        QVERIFY(SaveOne(hidden, "new").ok());
        QVERIFY(::GetFileAttributesW(Wide(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);

        QByteArray bytes;
        FileIdentity read;
        QVERIFY(ReadFileBytes(hidden, bytes, &read).ok());
        WriteBytes(hidden, "another program's");
        const SaveResult result = SaveOne(hidden, "ours", read);
        QVERIFY(result.changedOnDisk);
        QCOMPARE(ReadBytes(hidden), QByteArray("another program's"));
        QCOMPARE(Listing(m_tmp->path()), (QStringList{"hidden.xml", "layout.xml", "second.xml"}));
    }

    // A real full disk, a small tmpfs that scripts/windows mounts where Wine sees it: nothing
    // changes and the system's reason is told.
    void fullDiskChangesNothing() {
        const QString disk = qEnvironmentVariable("TESSALY_SMALL_DISK");
        if (disk.isEmpty() || QStorageInfo(disk).bytesTotal() > (1 << 20)) {
            QSKIP("no small disk mounted (TESSALY_SMALL_DISK; mounting needs root)");
        }
        const QString folder = disk + QStringLiteral("/full");
        QVERIFY(QDir().mkpath(folder));
        const QString strings = folder + QStringLiteral("/strings.xml");
        WriteBytes(strings, "old 0");
        {
            QFile filler(folder + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        const SaveResult result = SaveOne(strings, QByteArray(40000, 's'));
        QFile::remove(folder + QStringLiteral("/filler"));
        QCOMPARE(result.failed, 0);
        QCOMPARE(int(result.error.error), int(FileError::WriteFailed));
        QVERIFY(!result.error.detail.isEmpty());
        QCOMPARE(ReadBytes(strings), QByteArray("old 0"));
        QCOMPARE(Listing(folder), QStringList{"strings.xml"});
        QDir(folder).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestWindowsFiles)
#include "tst_windowsfiles.moc"
