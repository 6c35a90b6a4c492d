// Whole res folders built as the Android build builds each variant of a project: aapt2 compiles
// each res folder and links them in Gradle's layers (the lowest as inputs, the others as
// overlays) against Android's own framework package, and tells what each string shows in each
// configuration. Debian's aapt and android-framework-res packages provide them.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tessaly::testing {

// Runs one tool in `folder`; returns what it said when it failed, else nothing.
inline QString RunTool(const QString& folder, const QString& tool, const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return tool + u' ' + args.join(u' ') + u'\n' + QString::fromLocal8Bit(process.readAll());
    }
    return {};
}

// Android's own framework package (Debian's android-framework-res), against which real layouts
// link unchanged.
inline const QString kFrameworkRes =
    QStringLiteral("/usr/share/android-framework-res/framework-res.apk");

// Empty when whole res folders can be linked as a build links them; otherwise why not.
inline QString VariantsMissingReason() {
    if (QStandardPaths::findExecutable(QStringLiteral("aapt2")).isEmpty()) {
        return QStringLiteral("aapt2 is not installed (Debian package aapt)");
    }
    if (!QFileInfo::exists(kFrameworkRes)) {
        return QStringLiteral("%1 is missing (Debian package android-framework-res)")
            .arg(kFrameworkRes);
    }
    return {};
}

// string name -> configuration ("" for the default, "de" …) -> the text it shows.
using VariantStrings = std::map<QString, std::map<QString, QString>>;

// Links the res folders (relative to `project`, lowest layer first) as Gradle layers a build
// variant: the first as the inputs, each other as an overlay (-R) that may add names
// (--auto-add-overlay). Returns what aapt2 said when it failed; else fills `strings` from
// aapt2 dump resources.
inline QString LinkVariant(const QString& project, const QStringList& layers,
                           VariantStrings& strings) {
    QTemporaryDir dir;
    QFile manifest(dir.filePath("AndroidManifest.xml"));
    if (!manifest.open(QIODevice::WriteOnly) ||
        manifest.write("<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" "
                       "package=\"com.example.variant\"/>") < 0) {
        return QStringLiteral("cannot write the manifest");
    }
    manifest.close();
    QStringList link{"link", "-I", kFrameworkRes, "--manifest", "AndroidManifest.xml",
                     "--auto-add-overlay", "-o", "variant.apk"};
    for (qsizetype i = 0; i < layers.size(); ++i) {
        const QString zip = QStringLiteral("layer%1.zip").arg(i);
        if (const QString said = RunTool(dir.path(), "aapt2",
                                         {"compile", "--legacy", "--dir",
                                          QDir(project).filePath(layers[i]), "-o", zip});
            !said.isEmpty()) {
            return said;
        }
        link << (i == 0 ? QStringList{zip} : QStringList{"-R", zip});
    }
    if (const QString said = RunTool(dir.path(), "aapt2", link); !said.isEmpty()) {
        return said;
    }
    QProcess dump;
    dump.setWorkingDirectory(dir.path());
    dump.start("aapt2", {"dump", "resources", "variant.apk"});
    if (!dump.waitForFinished(120000) || dump.exitCode() != 0) {
        return QStringLiteral("aapt2 dump resources failed");
    }
    QString name;
    for (const QString& line : QString::fromUtf8(dump.readAllStandardOutput()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"resource ")) {
            const QString type = trimmed.section(u' ', 2, 2);
            name = type.startsWith(u"string/") ? type.mid(7) : QString();
        } else if (!name.isEmpty() && trimmed.startsWith(u'(')) {
            const QString config = trimmed.section(u')', 0, 0).mid(1);
            QString text = trimmed.section(u' ', 1).trimmed();
            text = text.mid(1, text.size() - 2);
            strings[name][config] = text.replace(QStringLiteral("\\\""), QStringLiteral("\""))
                                        .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        }
    }
    return {};
}

// What each attribute that became "@string/NAME" held as a literal: (NAME, text) in order,
// from the layout before and after its conversion.
inline std::vector<std::pair<QString, QString>> ConvertedLiterals(const QByteArray& before,
                                                                  const QByteArray& after) {
    std::vector<std::pair<QString, QString>> found;
    QXmlStreamReader old(before);
    QXmlStreamReader now(after);
    while (!old.atEnd() && !now.atEnd()) {
        old.readNext();
        now.readNext();
        if (!old.isStartElement() || !now.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes was = old.attributes();
        const QXmlStreamAttributes is = now.attributes();
        for (qsizetype a = 0; a < was.size() && a < is.size(); ++a) {
            if (was[a].value() != is[a].value() && is[a].value().startsWith(u"@string/")) {
                found.emplace_back(is[a].value().mid(8).toString(), was[a].value().toString());
            }
        }
    }
    return found;
}

// Every string name that a values folder (one res folder, one qualifier) defines more than
// once, over all its files: Gradle's resource merger refuses such a folder.
inline QStringList NamesDefinedTwice(const QString& folder) {
    QStringList twice;
    QDirIterator values(folder, {"values*"}, QDir::Dirs, QDirIterator::Subdirectories);
    while (values.hasNext()) {
        const QString path = values.next();
        std::set<QString> names;
        for (const QString& file : QDir(path).entryList({"*.xml"}, QDir::Files)) {
            QFile f(QDir(path).filePath(file));
            if (!f.open(QIODevice::ReadOnly)) {
                return {path + "/" + file + ": cannot read"};
            }
            QXmlStreamReader reader(&f);
            while (!reader.atEnd()) {
                if (reader.readNext() != QXmlStreamReader::StartElement ||
                    (reader.name() != u"string" &&
                     (reader.name() != u"item" ||
                      reader.attributes().value("type") != u"string"))) {
                    continue;
                }
                const QString name = reader.attributes().value("name").toString();
                if (!names.insert(name).second) {
                    twice.append(path + ": " + name);
                }
            }
        }
    }
    return twice;
}

// The multi-module fixture's builds, each as Gradle layers its res folders: the library alone,
// the app (the library under the app's main source set) and the app's debug build.
inline const std::vector<QStringList>& FixtureVariants() {
    static const std::vector<QStringList> variants = {
        {"lib/src/main/res"},
        {"lib/src/main/res", "app/src/main/res"},
        {"lib/src/main/res", "app/src/main/res", "app/src/debug/res"}};
    return variants;
}

// Judges a converted copy of the fixture against the original: no values folder defines a name
// twice, every variant links, and every converted attribute of every layout of the variant shows
// its literal's text in every configuration its string has (each language). Empty when all hold,
// else what failed.
inline QString JudgeFixtureVariants(const QString& original, const QString& converted) {
    if (const QStringList twice = NamesDefinedTwice(converted); !twice.isEmpty()) {
        return QStringLiteral("defined twice: ") + twice.join(", ");
    }
    for (const QStringList& layers : FixtureVariants()) {
        VariantStrings strings;
        if (const QString said = LinkVariant(converted, layers, strings); !said.isEmpty()) {
            return layers.join(" < ") + ": " + said;
        }
        for (const QString& layer : layers) {
            QDirIterator layouts(QDir(converted).filePath(layer), {"*.xml"}, QDir::Files,
                                 QDirIterator::Subdirectories);
            while (layouts.hasNext()) {
                const QString path = layouts.next();
                const QString relative = QDir(converted).relativeFilePath(path);
                if (!relative.contains("/layout")) {
                    continue;
                }
                QFile before(QDir(original).filePath(relative));
                QFile after(path);
                if (!before.open(QIODevice::ReadOnly) || !after.open(QIODevice::ReadOnly)) {
                    return relative + ": cannot read";
                }
                for (const auto& [name, text] : ConvertedLiterals(before.readAll(), after.readAll())) {
                    if (strings[name].count(QString()) == 0) {
                        return layers.join(" < ") + ": " + relative + ": no default for " + name;
                    }
                    for (const auto& [config, shown] : strings[name]) {
                        if (shown != text) {
                            return layers.join(" < ") + ": " + relative + ": " + name + " (" +
                                   config + ") shows \"" + shown + "\", not \"" + text + "\"";
                        }
                    }
                }
            }
        }
    }
    return {};
}

}  // namespace tessaly::testing
