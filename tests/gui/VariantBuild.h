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

// Compiles one res folder into `zip` in `dir`: the whole folder, or its values folders alone (the
// layouts of an app whose libraries are not at hand cannot link).
inline QString CompileLayer(const QString& dir, const QString& res, const QString& zip,
                            bool valuesOnly) {
    QString from = res;
    if (valuesOnly) {
        from = dir + u'/' + zip + QStringLiteral(".res");
        QDir().mkpath(from);
        for (const QString& values :
             QDir(res).entryList({"values*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDir().mkpath(from + u'/' + values);
            for (const QString& file : QDir(res + u'/' + values).entryList({"*.xml"}, QDir::Files)) {
                if (!QFile::copy(res + u'/' + values + u'/' + file,
                                 from + u'/' + values + u'/' + file)) {
                    return QStringLiteral("cannot copy ") + values + u'/' + file;
                }
            }
        }
    }
    return RunTool(dir, "aapt2", {"compile", "--legacy", "--dir", from, "-o", zip});
}

// Links the res folders (relative to `project`, lowest layer first) as Gradle layers a build
// variant: the first as the inputs, each other as an overlay (-R) that may add names
// (--auto-add-overlay). A layer "a+b" is the res folders of one source set: as the inputs, a name
// both define stops the link as it stops Gradle's merge. Returns what aapt2 said when it failed; else fills `strings` from
// aapt2 dump resources.
inline QString LinkVariant(const QString& project, const QStringList& layers,
                           VariantStrings& strings, bool valuesOnly = false) {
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
        // "a+b": the res folders of one source set, which may not define a name twice.
        const QStringList parts = layers[i].split(u'+');
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const QString zip = QStringLiteral("layer%1_%2.zip").arg(i).arg(p);
            if (const QString said =
                    CompileLayer(dir.path(), QDir(project).filePath(parts[p]), zip, valuesOnly);
                !said.isEmpty()) {
                return said;
            }
            link << (i == 0 ? QStringList{zip} : QStringList{"-R", zip});
        }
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

// Judges a converted copy of a project against the original: no values folder defines a name
// twice, and every variant links (its layouts too, unless `valuesOnly`). Every converted attribute
// of every layout of a variant names a string with a default text that every configuration of
// it (each language) shows, and that text is the literal's own (with `plainLiterals`, texts that
// read the same in an attribute and in a string) or else the one it shows in the layers up to
// the layout's own, so that no higher source set or app changes it. Empty when all hold, else
// what failed.
inline QString JudgeVariants(const QString& original, const QString& converted,
                             const std::vector<QStringList>& variants, bool valuesOnly,
                             bool plainLiterals) {
    if (const QStringList twice = NamesDefinedTwice(converted); !twice.isEmpty()) {
        return QStringLiteral("defined twice: ") + twice.join(", ");
    }
    std::map<QString, VariantStrings> linked;  // by the layers, joined
    QString said;
    const auto link = [&](const QStringList& layers) -> VariantStrings& {
        const QString key = layers.join(" < ");
        if (linked.count(key) == 0 && said.isEmpty()) {
            said = LinkVariant(converted, layers, linked[key], valuesOnly);
            said = said.isEmpty() ? said : key + ": " + said;
        }
        return linked[key];
    };
    for (const QStringList& layers : variants) {
        VariantStrings& strings = link(layers);
        for (qsizetype l = 0; l < layers.size() && said.isEmpty(); ++l) {
            VariantStrings& own = link(layers.mid(0, l + 1));
            QStringList paths;
            for (const QString& part : layers[l].split(u'+')) {
                QDirIterator files(QDir(converted).filePath(part), {"*.xml"}, QDir::Files,
                                   QDirIterator::Subdirectories);
                while (files.hasNext()) {
                    paths << files.next();
                }
            }
            for (auto layouts = paths.cbegin(); layouts != paths.cend() && said.isEmpty();) {
                const QString path = *layouts++;
                const QString relative = QDir(converted).relativeFilePath(path);
                const QString type = QFileInfo(QFileInfo(path).path()).fileName();
                if (!type.startsWith("layout") && !type.startsWith("menu")) {
                    continue;
                }
                QFile before(QDir(original).filePath(relative));
                QFile after(path);
                if (!before.open(QIODevice::ReadOnly) || !after.open(QIODevice::ReadOnly)) {
                    return relative + ": cannot read";
                }
                for (const auto& [name, text] :
                     ConvertedLiterals(before.readAll(), after.readAll())) {
                    const QString where = layers.join(" < ") + ": " + relative + ": " + name;
                    if (strings[name].count(QString()) == 0 || own[name].count(QString()) == 0) {
                        return where + ": no default text";
                    }
                    const QString expected = plainLiterals ? text : own[name][QString()];
                    for (const auto& [config, shown] : strings[name]) {
                        if (shown != expected) {
                            return where + " (" + config + ") shows \"" + shown + "\", not \"" +
                                   expected + "\"";
                        }
                    }
                }
            }
        }
    }
    return said;
}

// The multi-module fixture judged in its three builds.
inline QString JudgeFixtureVariants(const QString& original, const QString& converted) {
    return JudgeVariants(original, converted, FixtureVariants(), false, true);
}

}  // namespace tessaly::testing
