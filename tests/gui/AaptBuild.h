// Android's resource compiler as the judge of saved files: builds a layout and a strings file as
// an Android build does (aapt2 compile --legacy, aapt2 link with R.java) against the small
// stand-in "android" package kept with the engine's tests. Debian's aapt package provides it.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/gui/VariantBuild.h"

namespace tessaly::testing {

// Empty when aapt and aapt2 can be run; otherwise why not.
inline QString AaptMissingReason() {
    for (const char* tool : {"aapt", "aapt2"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return QStringLiteral("%1 is not installed (Debian package aapt)").arg(tool);
        }
    }
    return {};
}

// Builds the layout and strings files; returns what the compiler said when the build failed,
// or nothing when it built.
inline QString BuildWithAapt2(const QByteArray& layout, const QByteArray& strings) {
    QTemporaryDir dir;
    const QString stand = QFINDTESTDATA("../engine/aapt/android/AndroidManifest.xml");
    const QString standRes = QFileInfo(stand).absolutePath() + "/res";
    QDir().mkpath(dir.filePath("res/layout"));
    QDir().mkpath(dir.filePath("res/values"));
    QDir().mkpath(dir.filePath("flat"));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (!write("res/layout/main.xml", layout) || !write("res/values/strings.xml", strings) ||
        !write("AndroidManifest.xml",
               "<manifest xmlns:android=\"http://schemas.android.com/"
               "apk/res/android\" package=\"com.example.saved\"/>")) {
        return QStringLiteral("cannot write the build folder");
    }
    QString said =
        RunTool(dir.path(), "aapt",
                {"package", "-x", "-f", "-M", stand, "-S", standRes, "-F", "android.apk"});
    for (const char* file : {"res/layout/main.xml", "res/values/strings.xml"}) {
        if (said.isEmpty()) {
            said = RunTool(dir.path(), "aapt2",
                           {"compile", "--legacy", "-o", "flat", QString::fromLatin1(file)});
        }
    }
    if (said.isEmpty()) {
        QDir().mkpath(dir.filePath("gen"));
        QStringList link{"link",
                         "-I",
                         "android.apk",
                         "--manifest",
                         "AndroidManifest.xml",
                         "--min-sdk-version",
                         "30",
                         "--java",
                         "gen",
                         "-o",
                         "app.apk"};
        for (const QString& flat : QDir(dir.filePath("flat")).entryList(QDir::Files)) {
            link.append("flat/" + flat);
        }
        said = RunTool(dir.path(), "aapt2", link);
    }
    return said;
}

}  // namespace tessaly::testing
