// The user's files on Windows: what Windows adds to the promises of Save and of reading (files
// other programs hold open, the read-only attribute, devices, long and UNC-style paths, hard
// links, attributes) and a real full disk. Run under Wine by scripts/windows.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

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

// What the swap hook does to the program's own files just before the swap, as another program or
// a full folder would.
enum class Interference {
    HeldForAMoment,
    HeldThroughout,
    BackupNameTaken,
    OldFileMovedAway,      // as if the swap had stopped after its first step
    OldFileMovedAndHeld,   // the same, and the moved file cannot be moved back
    BothHeld,              // the same, and the new file cannot be moved in either
};
Interference g_interference = Interference::HeldForAMoment;
HANDLE g_held = INVALID_HANDLE_VALUE;
HANDLE g_heldNew = INVALID_HANDLE_VALUE;
std::thread g_releaser;
bool g_interfered = false;
QString g_target;  // the file of the first swap

// Meets the first swap of a save only.
void Interfere(const QString& newFile, const QString& backup) {
    if (g_interfered) {
        return;
    }
    g_interfered = true;
    if (g_interference == Interference::BackupNameTaken) {
        QDir().mkpath(backup);
        return;
    }
    if (g_interference != Interference::HeldForAMoment &&
        g_interference != Interference::HeldThroughout) {
        ::MoveFileW(Wide(g_target).c_str(), Wide(backup).c_str());
        if (g_interference != Interference::OldFileMovedAway) {
            g_held = ::CreateFileW(Wide(backup).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        if (g_interference == Interference::BothHeld) {
            g_heldNew = ::CreateFileW(Wide(newFile).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        return;
    }
    // Opened without sharing, as an antivirus program scanning the new file does.
    g_held = ::CreateFileW(Wide(newFile).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (g_interference == Interference::HeldForAMoment) {
        g_releaser = std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::CloseHandle(g_held);
            g_held = INVALID_HANDLE_VALUE;
        });
    }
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

        // A plain file replaced through a new file stays plain.
        const QString plain = m_tmp->filePath("plain.xml");
        WriteBytes(plain, "old");
        QVERIFY(SaveOne(plain, "new").ok());
        QCOMPARE(ReadBytes(plain), QByteArray("new"));
        QVERIFY(!(::GetFileAttributesW(Wide(plain).c_str()) & FILE_ATTRIBUTE_HIDDEN));
        QVERIFY(QFile::remove(plain));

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

    // Another program holding the new file, or the backup's name taken, at the moment of the
    // swap: the path holds the old or the new content, the outcome and the message say which,
    // and neither content is lost. A hold that ends within the retries is no failure at all.
    void swapMetByAnotherProgram_data() {
        QTest::addColumn<int>("interference");
        QTest::newRow("new file held for a moment") << int(Interference::HeldForAMoment);
        QTest::newRow("new file held throughout") << int(Interference::HeldThroughout);
        QTest::newRow("backup name taken") << int(Interference::BackupNameTaken);
        QTest::newRow("old file moved away") << int(Interference::OldFileMovedAway);
        QTest::newRow("old file moved away and held") << int(Interference::OldFileMovedAndHeld);
        QTest::newRow("old and new file held") << int(Interference::BothHeld);
    }

    void swapMetByAnotherProgram() {
        QFETCH(int, interference);
        g_interference = Interference(interference);
        g_interfered = false;
        const QString strings = m_tmp->filePath("strings.xml");
        g_target = strings;
        const QString layout = m_tmp->filePath("layout.xml");
        WriteBytes(strings, "old 0");
        WriteBytes(layout, "old 1");
        SetSwapHook(Interfere);
        const SaveResult result = SaveFiles({strings, layout}, {"new 0", "new 1"});
        SetSwapHook(nullptr);
        if (g_releaser.joinable()) {
            g_releaser.join();
        }
        for (HANDLE* held : {&g_held, &g_heldNew}) {
            if (*held != INVALID_HANDLE_VALUE) {
                ::CloseHandle(*held);
                *held = INVALID_HANDLE_VALUE;
            }
        }
        const QString message =
            result.ok() ? QString() : DescribeSaveFailure({strings, layout}, result);
        const QStringList paths = {strings, layout};
        if (g_interference == Interference::BothHeld) {
            // Neither content could be put at the path: both are kept, named, and whole.
            QCOMPARE(result.failed, 0);
            QVERIFY(!QFile::exists(strings));
            QCOMPARE(ReadBytes(result.backupPath), QByteArray("old 0"));
            QCOMPARE(ReadBytes(result.newContentPath), QByteArray("new 0"));
            QVERIFY2(message.contains("次のファイルがなくなっています：\n  " + strings) &&
                         message.contains(result.backupPath) &&
                         message.contains(result.newContentPath),
                     qPrintable(message));
            QCOMPARE(ReadBytes(layout), QByteArray("old 1"));
            return;
        }
        for (int i = 0; i < 2; ++i) {
            const QByteArray now = ReadBytes(paths[i]);
            const QByteArray expected = (result.changed[i] ? "new " : "old ") + QByteArray::number(i);
            QVERIFY2(now == expected, qPrintable(paths[i] + ": " + now + "\n" + message));
        }
        if (g_interference == Interference::OldFileMovedAway) {
            QCOMPARE(result.failed, 0);
            QVERIFY(!result.changed[0]);
        }
        if (g_interference == Interference::OldFileMovedAndHeld) {
            QCOMPARE(result.failed, 0);
            QVERIFY(result.changed[0]);
            QVERIFY2(!result.backupPath.isEmpty(), qPrintable(message));
        }
        if (g_interference == Interference::HeldForAMoment) {
            QVERIFY2(result.ok(), qPrintable(message));
            QCOMPARE(Listing(m_tmp->path()), (QStringList{"layout.xml", "strings.xml"}));
        }
        if (!result.ok()) {
            const QString heading = result.changed[std::size_t(result.failed)]
                                        ? "新しい内容になったファイル：\n  "
                                        : "変更していないファイル：\n  ";
            QVERIFY2(message.contains(heading + paths[result.failed]), qPrintable(message));
        }
        // No old content is left behind beside a file that holds its new one, unnamed.
        for (const QString& name : Listing(m_tmp->path())) {
            if (name.contains("tessaly-old")) {
                QVERIFY2(message.contains(name), qPrintable(name + "\n" + message));
            }
        }
    }

    // A file reached through a symbolic link is written through it (the link stays a link), and
    // a name ending in dots or spaces names the file Windows' own clean-up finds.
    void pathsAsWindowsReadsThem() {
        const QString real = m_tmp->filePath("real.xml");
        const QString link = m_tmp->filePath("link.xml");
        WriteBytes(real, "old");
        QVERIFY(SaveOne(real + ". ", "dotted").ok());
        QCOMPARE(ReadBytes(real), QByteArray("dotted"));
        QCOMPARE(Listing(m_tmp->path()), QStringList{"real.xml"});
        // Wine 8's CreateSymbolicLinkW says it made the link and makes nothing; on Windows,
        // GetFinalPathNameByHandleW is documented to give the path the link leads to.
        if (!::CreateSymbolicLinkW(Wide(link).c_str(), Wide(real).c_str(), 0) ||
            ::GetFileAttributesW(Wide(link).c_str()) == INVALID_FILE_ATTRIBUTES) {
            QSKIP("this system makes no symbolic links for this user");
        }
        QVERIFY(SaveOne(link, "through the link").ok());
        QCOMPARE(ReadBytes(real), QByteArray("through the link"));
        // Still a link: what the real file says next, the link says too.
        WriteBytes(real, "later");
        QCOMPARE(ReadBytes(link), QByteArray("later"));
    }

    // Another program's change is found by the bytes, even with the same size and write time
    // (FAT keeps times to 2 seconds; NTFS may set the time only when the writer closes).
    void changeFoundByBytes() {
        const QString file = m_tmp->filePath("strings.xml");
        WriteBytes(file, "aaaa");
        QByteArray bytes;
        FileIdentity read;
        QVERIFY(ReadFileBytes(file, bytes, &read).ok());
        FILETIME written {};
        {
            HANDLE handle = ::CreateFileW(Wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(::GetFileTime(handle, nullptr, nullptr, &written));
            ::CloseHandle(handle);
        }
        WriteBytes(file, "bbbb");
        HANDLE handle = ::CreateFileW(Wide(file).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(::SetFileTime(handle, nullptr, nullptr, &written));
        ::CloseHandle(handle);
        FileIdentity now;
        QVERIFY(ReadIdentity(file, now));
        QCOMPARE(now.modifiedNs, read.modifiedNs);
        QVERIFY(HasChangedSince(file, read));
        QVERIFY(SaveOne(file, "ours", read).changedOnDisk);
        QCOMPARE(ReadBytes(file), QByteArray("bbbb"));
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
        QCOMPARE(int(result.error.error), int(FileError::DiskFull));
        QVERIFY(!result.error.detail.isEmpty());
        QVERIFY(DescribeSaveFailure({strings}, result).contains("ディスクの空き容量が足りません"));
        QCOMPARE(ReadBytes(strings), QByteArray("old 0"));
        QCOMPARE(Listing(folder), QStringList{"strings.xml"});
        QDir(folder).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestWindowsFiles)
#include "tst_windowsfiles.moc"
