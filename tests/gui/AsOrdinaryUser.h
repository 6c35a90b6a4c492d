// Permission faults only show for an ordinary user: root reads and writes anything. When the
// tests run as root, a permission test runs itself again in a child process under the user
// "nobody", through setpriv, and passes when that child passes.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace tessaly::testing {

inline constexpr char kChildVariable[] = "TESSALY_TEST_AS_ORDINARY_USER";

// "function" or "function:row", as the test program takes it on its command line.
inline QString TestWithRow(const char* name) {
    const char* row = QTest::currentDataTag();
    return row ? QStringLiteral("%1:%2").arg(QLatin1String(name), QLatin1String(row))
               : QString::fromLatin1(name);
}

// True in the process that should run the permission case itself.
inline bool RunsPermissionCase() {
#ifdef Q_OS_WIN
    return true;
#else
    return ::geteuid() != 0;
#endif
}

// Runs test function `name` (with the current data row, if any) of this test program as the user
// nobody and checks that it passed.
inline void RunAsOrdinaryUser(const char* name) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QFAIL("a permission case ran as root inside its own child");
    }
    // The build folder may lie where that user cannot reach (a clone under /root): run a copy.
    QTemporaryDir copyDir;
    QVERIFY(copyDir.isValid());
    const QString program = copyDir.filePath("child-test");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const auto readExec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(program, readExec));
    QVERIFY(QFile::setPermissions(copyDir.path(), readExec));

    QProcess child;
    child.setWorkingDirectory(copyDir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    env.insert("HOME", "/tmp");
    env.remove("XDG_RUNTIME_DIR");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("setpriv",
                {"--reuid=65534", "--regid=65534", "--clear-groups", program, TestWithRow(name)});
    QVERIFY2(child.waitForFinished(120000), "the child test process did not finish");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
}

}  // namespace tessaly::testing

// Opens a permission test: as root, hands the test to a child process of the user nobody. The
// cases are of POSIX modes; Windows' own refusals are tried in tst_windowsfiles.
#ifdef Q_OS_WIN
#define TESSALY_AS_ORDINARY_USER() QSKIP("POSIX file modes; Windows' own: tst_windowsfiles")
#else
#define TESSALY_AS_ORDINARY_USER()                                             \
    do {                                                                       \
        if (!tessaly::testing::RunsPermissionCase()) {                         \
            tessaly::testing::RunAsOrdinaryUser(QTest::currentTestFunction()); \
            return;                                                            \
        }                                                                      \
    } while (false)
#endif
