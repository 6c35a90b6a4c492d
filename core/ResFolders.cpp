#include "core/ResFolders.h"

#include <QDir>
#include <QFileInfo>

#include "core/UnitSources.h"

#include <algorithm>
#include <map>
#include <set>

namespace tessaly::core {
namespace {

// The folders whose files hold an app's user-interface texts, as lint reads them: layouts and
// menus, with any qualifiers (layout-land, menu-v21 …).
QStringList LayoutFolders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("layout*"), QStringLiteral("menu*")},
                                  QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool HasValuesFolder(const QString& folder) {
    return !QDir(folder).entryList({QStringLiteral("values*")}, QDir::Dirs | QDir::NoDotAndDotDot)
                .isEmpty();
}

// Every res folder at or below `folder`, hidden folders (QDir lists none without QDir::Hidden)
// and build output left out; none is looked for inside a res folder, whose subfolders are its
// resource types.
void CollectResFolders(const QString& folder, QStringList& found) {
    if (IsResFolder(folder)) {
        found.append(folder);
        return;
    }
    for (const QString& name :
         QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name != QLatin1String("build")) {
            CollectResFolders(folder + u'/' + name, found);
        }
    }
}

QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

bool AtOrBelow(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// A project no settings file declares: its modules are read from where its res folders are,
// "M/src/<set>/res" being the source set <set> of the module M, any other res folder its own
// module's main source set.
void AddFoundModules(ProjectFolders& project) {
    std::map<QString, int> moduleOf;  // module folder -> index
    for (const QString& res : FindAllResFolders(project.build.root)) {
        const QFileInfo set(QFileInfo(res).path());
        const bool inSourceSet = QFileInfo(res).fileName() == QLatin1String("res") &&
                                 QFileInfo(set.path()).fileName() == QLatin1String("src");
        const QString folder = inSourceSet ? QFileInfo(set.path()).path() : res;
        const QString setName = inSourceSet ? set.fileName() : QStringLiteral("main");
        auto [at, added] = moduleOf.emplace(folder, static_cast<int>(moduleOf.size()));
        if (added) {
            // A module's build file still tells its namespace and code folders.
            project.build.modules.push_back(
                inSourceSet ? gradle::ReadModule(folder, folder, project.build.root,
                                                 project.build.warnings)
                            : gradle::Module{folder, folder, {}, {}, {}, {}, {}});
        }
        gradle::Module& module = project.build.modules[at->second];
        const auto own = std::find_if(module.sourceSets.begin(), module.sourceSets.end(),
                                      [&](const gradle::SourceSet& s) { return s.name == setName; });
        if (own == module.sourceSets.end()) {
            module.sourceSets.push_back({setName, {res}, {}});
        } else if (!own->resFolders.contains(res)) {
            own->resFolders.append(res);
        }
        project.resFolders.push_back({res, at->second, setName});
    }
}

}  // namespace

ProjectFolders ReadProjectFolders(const QString& named) {
    return FoldersOf(gradle::ReadProject(named));
}

ProjectFolders FoldersOf(gradle::Project build) {
    ProjectFolders project;
    project.build = std::move(build);
    if (project.build.settingsFile.isEmpty()) {
        AddFoundModules(project);
        return project;
    }
    std::set<QString> seen;
    for (int m = 0; m < static_cast<int>(project.build.modules.size()); ++m) {
        for (const gradle::SourceSet& set : project.build.modules[m].sourceSets) {
            for (const QString& res : set.resFolders) {
                if (seen.insert(res).second) {
                    project.resFolders.push_back({res, m, set.name});
                }
            }
        }
    }
    return project;
}

QString FindProjectRoot(const QString& named) {
    const QFileInfo info(Clean(named));
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    const QString settings = gradle::FindSettingsFile(folder);
    return settings.isEmpty() ? folder : QFileInfo(settings).absolutePath();
}

bool IsResFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && (info.fileName() == QLatin1String("res") ||
                            (HasValuesFolder(folder) && !LayoutFolders(folder).isEmpty()));
}

QStringList FindResFolders(const QString& path) {
    QStringList found;
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (path.isEmpty() || !QFileInfo(folder).isDir()) {
        return found;
    }
    // The folder named is taken at its word when it holds layouts, whatever it is called.
    if (!LayoutFolders(folder).isEmpty()) {
        return {folder};
    }
    const QString absolute = Clean(folder);
    gradle::Project build = gradle::ReadProject(absolute);
    if (build.settingsFile.isEmpty()) {
        // No settings file declares it: the res folders below it, each placed on its own.
        CollectResFolders(folder, found);
        found.removeIf([&](const QString& res) { return !HasFilesToConvert(Clean(res), build); });
        found.sort();
        return found;
    }
    const ProjectFolders project = FoldersOf(std::move(build));
    const bool whole = absolute == project.build.root;
    QStringList candidates;
    for (const ProjectResFolder& res : project.resFolders) {
        candidates.append(res.path);
    }
    // A source set with code but no res folder converts into the one it would have.
    for (const gradle::Module& module : project.build.modules) {
        for (const gradle::SourceSet& set : module.sourceSets) {
            if (set.resFolders.isEmpty() && !set.codeFolders.isEmpty() &&
                !IsTestSourceSet(set.name)) {
                candidates.append(module.folder + QStringLiteral("/src/") + set.name +
                                  QStringLiteral("/res"));
            }
        }
    }
    for (const QString& res : candidates) {
        if ((whole || AtOrBelow(res, absolute)) && !found.contains(res)) {
            found.append(res);
        }
    }
    if (found.isEmpty()) {
        CollectResFolders(folder, found);
    }
    found.removeIf([&](const QString& res) { return !HasFilesToConvert(res, project.build); });
    found.sort();
    return found;
}

bool HasFilesToConvert(const QString& resFolder, const gradle::Project& build) {
    if (!LayoutFolders(resFolder).isEmpty()) {
        return true;
    }
    const UnitSources sources = FindUnitSources(resFolder, build);
    return !sources.preferences.isEmpty() || !sources.manifest.isEmpty() ||
           !sources.code.isEmpty();
}

QStringList FindAllResFolders(const QString& root) {
    QStringList found;
    if (!root.isEmpty() && QFileInfo(root).isDir()) {
        CollectResFolders(QDir::cleanPath(QDir::fromNativeSeparators(root)), found);
    }
    found.sort();
    return found;
}

QStringList FindLayoutFiles(const QString& resFolder) {
    QStringList files;
    for (const QString& folder : LayoutFolders(resFolder)) {
        const QString path = resFolder + u'/' + folder;
        for (const QString& name :
             QDir(path).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            files.append(path + u'/' + name);
        }
    }
    return files;
}

}  // namespace tessaly::core
