/*
 * Collects what a res folder brings in beyond its layouts, straight from disk at each call.
 * FindUnitSources lists the preference screens first, whatever the project says. It then looks for
 * the source set whose first res folder is the given one, in the project's modules when the folder
 * lies under one of them, else in a module read from the folder's surroundings. The first match
 * supplies manifest, code and namespace; without a match those stay empty.
 */
#include "core/UnitSources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace tessaly::core {
namespace {

// The local name of a file's root element; empty when it has none that XML reads.
QString RootElement(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader reader(&file);
    // Stops at the root's start tag, so damage further down the file does not matter. The copy to
    // QString is needed because name() is a view into a reader that ends with this function.
    return reader.readNextStartElement() ? reader.name().toString() : QString();
}

// Preference screens (androidx.preference.PreferenceScreen, the framework's PreferenceScreen,
// preference-headers) among the res folder's xml* files; other files there (searchable, widget
// info, network security) show no texts of theirs.
QStringList PreferenceScreens(const QString& resFolder) {
    QStringList found;
    const QDir res(resFolder);
    // Takes in qualified folders such as xml-v21 too; sorting by name keeps the order of the
    // result stable.
    for (const QString& folder : res.entryList({QStringLiteral("xml*")},
                                               QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir xml(res.filePath(folder));
        for (const QString& name : xml.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            const QString root = RootElement(xml.filePath(name));
            if (root.endsWith(QLatin1String("PreferenceScreen")) ||
                root == u"preference-headers" || root == u"PreferenceHeaders") {
                found.append(xml.filePath(name));
            }
        }
    }
    return found;
}

QStringList CodeFiles(const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.kt"), QStringLiteral("*.java")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next());
        }
    }
    // The iterator promises no order, and the folders were read one after another, so the whole
    // list is sorted once at the end.
    files.sort();
    return files;
}

}  // namespace

bool IsTestSourceSet(const QString& name) {
    // Case and position count: testDebug and androidTestDebug match, debugTest does not.
    return name.startsWith(QLatin1String("test")) || name.startsWith(QLatin1String("androidTest"));
}

QString ManifestPackage(const QString& manifest) {
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader reader(&file);
    return reader.readNextStartElement() ? reader.attributes().value("package").toString()
                                         : QString();
}

namespace {

// The module of a res folder "M/src/<set>/res" that no settings file declares, read from M.
std::vector<gradle::Module> ModuleAround(const QString& resFolder) {
    // For /p/app/src/main/res, set is /p/app/src/main and src is /p/app/src, so the module folder
    // src.path() is /p/app.
    const QFileInfo set(QFileInfo(resFolder).path());
    const QFileInfo src(set.path());
    if (QFileInfo(resFolder).fileName() != u"res" || src.fileName() != u"src") {
        return {};
    }
    std::vector<gradle::Warning> warnings;  // named where the project is read, not here
    return {gradle::ReadModule(src.path(), src.path(), src.path(), warnings)};
}

}  // namespace

UnitSources FindUnitSources(const QString& resFolder, const gradle::Project& build) {
    UnitSources sources;
    sources.preferences = PreferenceScreens(resFolder);
    const bool declared = std::any_of(build.modules.begin(), build.modules.end(),
                                      [&](const gradle::Module& module) {
                                          // The slash keeps a module in /p/app from claiming
                                          // /p/app2/src/main/res.
                                          return resFolder.startsWith(module.folder + u'/');
                                      });
    const std::vector<gradle::Module> around =
        declared ? std::vector<gradle::Module>() : ModuleAround(resFolder);
    for (const gradle::Module& module : declared ? build.modules : around) {
        for (const gradle::SourceSet& set : module.sourceSets) {
            const QString setFolder = module.folder + QStringLiteral("/src/") + set.name;
            // A source set without res folders converts into the one it would have.
            const QString first =
                set.resFolders.isEmpty() ? setFolder + QStringLiteral("/res") : set.resFolders[0];
            // Paths are compared as plain strings, so a trailing slash in resFolder would prevent
            // a match.
            if (first != resFolder || IsTestSourceSet(set.name)) {
                continue;
            }
            sources.sourceSetFolder = setFolder;
            const QString manifest = sources.sourceSetFolder + QStringLiteral("/AndroidManifest.xml");
            sources.manifest = QFileInfo(manifest).isFile() ? manifest : QString();
            sources.code = CodeFiles(set.codeFolders);
            // The fallback reads the main set's manifest even when the matched set is another one,
            // such as debug.
            sources.resourceNamespace =
                !module.ns.isEmpty()
                    ? module.ns
                    : ManifestPackage(module.folder + QStringLiteral("/src/main/AndroidManifest.xml"));
            return sources;
        }
    }
    return sources;
}

}  // namespace tessaly::core
