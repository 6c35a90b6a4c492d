// Small helpers shared by the window-system and command-line tests: files as bytes, a copy of a
// folder tree, and a step to run on the next modal dialog that opens.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace tessaly::testing {

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Copies every file below `from`, hidden ones included, to the same place below `to`; the
// copies are the user's own files, writable whatever the originals' permissions.
inline void CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
}

// Runs `step` on the modal dialog as soon as one is open.
inline void WhenModal(std::function<void(QWidget*)> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}

// Ends the test program when a step that must not block does block, so that a regression fails
// instead of holding the test run up for good.
class FailAfter {
public:
#ifdef Q_OS_WIN  // the test run's own time limit stops it there
    explicit FailAfter(unsigned) {}
#else
    explicit FailAfter(unsigned seconds) { ::alarm(seconds); }
    ~FailAfter() { ::alarm(0); }
#endif
    FailAfter(const FailAfter&) = delete;
    FailAfter& operator=(const FailAfter&) = delete;
};

// A real full disk: a 64 KiB tmpfs mounted on a folder for as long as this object lives.
// Mounting needs root (as CI runs); elsewhere `skipReason` says why there is no disk.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : m_folder(folder) {
#ifdef Q_OS_WIN
        skipReason = "a Windows program cannot mount a disk; tst_windowsfiles fills one";
        return;
#endif
        QDir().mkpath(folder);
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder});
        if (!mount.waitForFinished(10000) || mount.exitCode() != 0) {
            skipReason = "no small tmpfs to fill (mounting needs root): " +
                         QString::fromLocal8Bit(mount.readAll()).trimmed();
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted) {
            QProcess::execute("umount", {m_folder});
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Fills what is left of the disk with one file.
    void Fill() const {
        QFile filler(m_folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    QString skipReason;

private:
    QString m_folder;
    bool m_mounted = false;
};

}  // namespace tessaly::testing
