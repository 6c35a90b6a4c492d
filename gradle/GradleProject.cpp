/*
 * Finds the settings file that governs a path, then turns it and the build files it leads to into
 * a Project. ReadProject cleans the path, asks FindSettingsFile for the settings file and hands it
 * to AddBuild, which reads that file, then each module's build file, and calls itself for included
 * builds that have settings of their own. Both readers work on the statements BuildScript reports;
 * ReadSettings and ReadBuildFile collect them first and settle folders afterwards. Declarations
 * whose values could not be read travel along as warnings, ending in the Project's list.
 */
#include "gradle/GradleProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>

#include "gradle/BuildScript.h"

namespace tessaly::gradle {
namespace {

// Folders are compared as plain strings from here on, so each one must first be absolute and free
// of `..` and doubled slashes. A relative path is taken from the process's working directory, and
// symbolic links are not resolved.
QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// The slash added before the prefix test keeps /w/app2 from counting as below /w/app. A folder
// that already ends in one, such as the filesystem root, gets no second slash, which would match
// nothing.
bool AtOrBelow(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// A script that cannot be opened gives the same empty text as an empty one, and no warning.
QString ReadScript(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A path a script gives, relative to the script's folder unless absolute.
QString Resolve(const QString& folder, const QString& path) {
    return Clean(QDir::isAbsolutePath(path) ? path : folder + u'/' + path);
}

// What one settings file declares.
struct Settings {
    QString file;
    QString root;
    std::vector<std::pair<QString, QString>> modules;  // name, folder
    QStringList includedBuilds;                        // folders
    std::vector<Warning> warnings;
};

QString ModuleName(const QString& written) {
    return written.startsWith(u':') ? written : u':' + written;
}

// Only top-level declarations are taken: a path of exactly `include` counts, while one inside a
// block has a longer path and ends in the last branch as a warning. Module folders are not checked
// for existence here.
Settings ReadSettings(const QString& file) {
    Settings settings{file, QFileInfo(file).absolutePath(), {}, {}, {}};
    std::map<QString, QString> folders;  // projectDir declarations, by module name
    QStringList names;
    const auto warn = [&](const Statement& s) {
        settings.warnings.push_back({file, s.line, s.column, s.written});
    };
    ReadStatements(ReadScript(file), {settings.root, settings.root}, [&](const Statement& s) {
        const QString last = s.path.isEmpty() ? QString() : s.path.last();
        if (s.path == QStringList{"include"} && s.op == Statement::Op::Call) {
            // The void casts give both arms of the conditional the type of warn's result. One
            // unread value drops the whole include statement, whereas includeFlat below keeps the
            // names it could read and warns as well.
            s.known ? void(names += s.values) : warn(s);
        } else if (s.path == QStringList{"includeFlat"} && s.op == Statement::Op::Call) {
            // The older form for a module beside the root's folder.
            for (const QString& name : s.values) {
                names << name;
                folders[ModuleName(name)] = Resolve(settings.root, QStringLiteral("../") + name);
            }
            s.known ? void() : warn(s);
        } else if (s.path.size() == 3 && s.path[0] == u"project" && last == u"projectDir" &&
                   s.op == Statement::Op::Assign) {
            // Writes to the same map as includeFlat, so whichever statement comes later in the
            // script decides the module's folder.
            s.known && s.values.size() == 1
                ? void(folders[ModuleName(s.path[1])] = Resolve(settings.root, s.values[0]))
                : warn(s);
        } else if (s.path == QStringList{"includeBuild"} && s.op == Statement::Op::Call) {
            s.known && !s.values.isEmpty()
                ? void(settings.includedBuilds << Resolve(settings.root, s.values[0]))
                : warn(s);
        } else if ((last == u"include" || last == u"includeFlat" || last == u"projectDir") &&
                   !s.path.startsWith(QStringLiteral("pluginManagement"))) {
            warn(s);  // inside a condition, a loop or a closure: modules it makes are not known
        }
    });
    // Modules are built only once the whole script is read, because a projectDir may stand before
    // or after the include it belongs to. Without one, colons become folders: `include 'lib:ui'`
    // is named :lib:ui and lies in <root>/lib/ui. A projectDir for a name never included adds no
    // module, and a name included twice is listed twice here, AddBuild dropping the repeat by its
    // folder.
    for (const QString& written : names) {
        const QString name = ModuleName(written);
        const auto declared = folders.find(name);
        settings.modules.emplace_back(
            name, declared != folders.end()
                      ? declared->second
                      : Clean(settings.root + u'/' + name.mid(1).replace(u':', u'/')));
    }
    return settings;
}

// Applies one declaration of a source set's folders: `=` and setSrcDirs replace, the others
// add.
void ApplyFolders(QStringList& folders, const Statement& s, const QString& op,
                  const QString& moduleFolder) {
    QStringList given;
    for (const QString& value : s.values) {
        given << Resolve(moduleFolder, value);
    }
    // The list arrives holding the default folders or the result of earlier declarations. With
    // src/main/res in it, `res.srcDirs 'extra'` leaves both folders, while `res.srcDirs =
    // ['extra']` leaves only extra.
    if (op == u"setSrcDirs" || (s.op == Statement::Op::Assign && op != u"directories")) {
        folders = given;
    } else {
        folders += given;
    }
}

// The lint block's word on its issues, in the order the statements come.
void ApplyLint(LintOptions& lint, const Statement& s, const QString& op,
               const QString& moduleFolder) {
    QStringList ids;
    for (const QString& value : s.values) {
        // One string may name several issues: "A, B" gives the ids A and B, the blanks trimmed so
        // that they match on lookup.
        for (const QString& id : value.split(u',')) {
            ids << id.trimmed();
        }
    }
    if (op == u"disable" || op == u"ignore" || op == u"enable") {
        for (const QString& id : ids) {
            // A later statement overwrites an earlier one for the same id, so disable followed by
            // enable leaves the issue enabled.
            lint.issues[id] = op == u"enable";
        }
    } else if (op == u"checkOnly") {
        // Repeated checkOnly statements add up. The optional stays unset until the first one,
        // since a list that was given, even an empty one, turns off what it does not name.
        lint.checkOnly = lint.checkOnly.value_or(QStringList()) + ids;
    } else if (op == u"ignoreWarnings" || op == u"isIgnoreWarnings") {
        lint.ignoreWarnings = ids == QStringList{"true"};
    } else if ((op == u"lintConfig" || op == u"setLintConfig") && ids.size() == 1) {
        lint.lintConfig = Resolve(moduleFolder, s.values[0]);
    }
}

bool IsLintOption(const QString& op) {
    static const QStringList kOptions = {"disable", "ignore", "enable", "checkOnly",
                                         "ignoreWarnings", "isIgnoreWarnings", "lintConfig",
                                         "setLintConfig"};
    return kOptions.contains(op);
}

bool IsFolderOperation(const QString& op) {
    static const QStringList kOperations = {"srcDirs", "srcDir", "setSrcDirs", "directories"};
    return kOperations.contains(op);
}

// Reads the module's build file: namespace, source sets' folders and lint options.
void ReadBuildFile(Module& module, const QString& root, std::vector<Warning>& warnings) {
    std::map<QString, QStringList> res;   // declared, by source set
    std::map<QString, QStringList> code;  // declared, by source set
    std::set<QString> codeDeclared;
    const QString& folder = module.folder;
    const QString script = module.buildFile.isEmpty() ? QString() : ReadScript(module.buildFile);
    ReadStatements(script, {folder, root}, [&](const Statement& s) {
        QStringList path = s.path;
        // Drops the leading `android` so that the tests below see the same path with or without
        // that block. For the opening of the block itself the path becomes empty, which is why
        // value() is used where the size is not known: out of range it gives an empty string.
        if (path.value(0) == u"android") {
            path.removeFirst();
        }
        const auto warn = [&] { warnings.push_back({module.buildFile, s.line, s.column, s.written}); };
        if (path == QStringList{"namespace"} && s.op != Statement::Op::Block) {
            s.known && s.values.size() == 1 ? void(module.ns = s.values[0]) : warn();
        } else if (s.path.value(0) == u"android" && path.value(path.size() - 1) == u"resValue" &&
                   s.op == Statement::Op::Call) {
            if (!s.known || s.values.size() != 3) {
                warn();
            } else if (s.values[0] == u"string") {
                // Resources of other types are passed over without a warning, as only strings are
                // collected.
                module.resValues.emplace_back(s.values[1], s.values[2]);
            }
        } else if (path.size() == 4 && path[0] == u"sourceSets" && IsFolderOperation(path[3]) &&
                   (path[2] == u"res" || path[2] == u"java" || path[2] == u"kotlin")) {
            // Leaving before the list is created means an unread value changes nothing: the set
            // keeps its default folders, or those declared so far.
            if (!s.known) {
                warn();
                return;
            }
            const QString& set = path[1];
            if (path[2] == u"res") {
                // The first declaration starts from the default folder, so that an adding form
                // keeps it and a replacing form discards it; later declarations build on what the
                // earlier ones left.
                if (!res.contains(set)) {
                    res[set] = QStringList{folder + QStringLiteral("/src/%1/res").arg(set)};
                }
                ApplyFolders(res[set], s, path[3], folder);
            } else {
                // Java and kotlin share one list per source set, filled with both default folders
                // at the first declaration of either.
                if (codeDeclared.insert(set).second) {
                    code[set] = QStringList{folder + QStringLiteral("/src/%1/java").arg(set),
                                            folder + QStringLiteral("/src/%1/kotlin").arg(set)};
                }
                ApplyFolders(code[set], s, path[3], folder);
            }
        } else if (path.size() == 2 && (path[0] == u"lint" || path[0] == u"lintOptions") &&
                   IsLintOption(path[1])) {
            s.known ? ApplyLint(module.lint, s, path[1], folder) : warn();
        }
    });
    // Every source set the module has a folder for, and those it declares.
    std::set<QString> sets;
    for (const QString& name :
         QDir(folder + QStringLiteral("/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        sets.insert(name);
    }
    for (const auto& [name, folders] : res) {
        sets.insert(name);
    }
    for (const auto& [name, folders] : code) {
        sets.insert(name);
    }
    // The set brings together folders found under src and names found only in the script, each
    // once and in sorted order. A source set declared with folders elsewhere therefore counts even
    // without a src/<name> folder.
    for (const QString& name : sets) {
        SourceSet set{name, {}, {}};
        const QString src = folder + QStringLiteral("/src/") + name;
        const QStringList resFolders = res.contains(name) ? res[name] : QStringList{src + "/res"};
        const QStringList codeFolders =
            code.contains(name) ? code[name] : QStringList{src + "/java", src + "/kotlin"};
        for (const QString& f : resFolders) {
            // Declared order is kept, and a folder named twice stays at its first place.
            if (QFileInfo(f).isDir() && !set.resFolders.contains(f)) {
                set.resFolders << f;
            }
        }
        for (const QString& f : codeFolders) {
            if (QFileInfo(f).isDir() && !set.codeFolders.contains(f)) {
                set.codeFolders << f;
            }
        }
        // A source set left with no existing folder is not reported at all, so those in the module
        // have at least one.
        if (!set.resFolders.isEmpty() || !set.codeFolders.isEmpty()) {
            module.sourceSets.push_back(std::move(set));
        }
    }
}

}  // namespace

Module ReadModule(const QString& name, const QString& folder, const QString& root,
                  std::vector<Warning>& warnings) {
    Module module{name, folder, {}, {}, {}, {}, {}};
    // The Kotlin script wins when both are present. With neither, buildFile stays empty and the
    // source sets come from the default folders alone.
    for (const char* file : {"build.gradle.kts", "build.gradle"}) {
        if (QFileInfo(folder + u'/' + QLatin1String(file)).isFile()) {
            module.buildFile = folder + u'/' + QLatin1String(file);
            break;
        }
    }
    ReadBuildFile(module, root, warnings);
    return module;
}

namespace {

// Whether the settings declare `folder`'s project: a module or an included build at or below
// it, or one it lies in.
bool Declares(const Settings& settings, const QString& folder, bool orAbove) {
    // With a module in /w/app, the folder /w is declared in either mode, since the module lies
    // below it; /w/app/src is declared only with orAbove, as it lies inside the module.
    for (const auto& [name, moduleFolder] : settings.modules) {
        if (AtOrBelow(moduleFolder, folder) || (orAbove && AtOrBelow(folder, moduleFolder))) {
            return true;
        }
    }
    for (const QString& build : settings.includedBuilds) {
        if (AtOrBelow(build, folder) || (orAbove && AtOrBelow(folder, build))) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString FindSettingsFile(const QString& folder) {
    QString found;
    QDir dir(folder);
    // Starts with the folder itself and stops at the first settings file, or when there is no
    // parent left.
    do {
        found = SettingsFileIn(dir.path());
    } while (found.isEmpty() && dir.cdUp());
    if (!found.isEmpty()) {
        // A settings file further up that includes this one's folder (a submodule with its own
        // settings, built as part of the app around it) makes the including build the project.
        QDir up(QFileInfo(found).absolutePath());
        // The climb goes on to the filesystem root after a match, and each outer file is tested
        // against the one found so far. If C includes B's folder and B includes A's, the result is
        // C. An outer file that does not include the current one is skipped without ending the
        // search. Warnings from these reads are dropped; AddBuild reads the chosen file again and
        // keeps them.
        while (up.cdUp()) {
            const QString outer = SettingsFileIn(up.path());
            if (!outer.isEmpty() &&
                Declares(ReadSettings(outer), QFileInfo(found).absolutePath(), false)) {
                found = outer;
            }
        }
        return found;
    }
    // A module kept beside its project's folder: a settings file one folder below any folder
    // above `folder` that includes it.
    for (QDir above(folder); above.cdUp();) {
        // Nearer parents are searched first and the first match is returned. For /w/libs/ui this
        // looks into the folders of /w/libs, then those of /w, where /w/app/settings.gradle may
        // include ../libs/ui.
        for (const QString& name : above.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString beside = SettingsFileIn(above.filePath(name));
            if (!beside.isEmpty() && Declares(ReadSettings(beside), folder, true)) {
                return beside;
            }
        }
    }
    return {};
}

namespace {

void AddBuild(Project& project, const QString& settingsFile, std::set<QString>& seen) {
    // Stops builds that include each other from recursing forever, and a build included from two
    // places from being added twice.
    if (!seen.insert(settingsFile).second) {
        return;
    }
    Settings settings = ReadSettings(settingsFile);
    project.warnings.insert(project.warnings.end(), settings.warnings.begin(),
                            settings.warnings.end());
    std::set<QString> folders;
    // The first name given to a folder within this build is kept. The root is added before the
    // others, so a module declared in the root's own folder does not appear a second time.
    const auto add = [&](const QString& name, const QString& folder) {
        if (folders.insert(folder).second) {
            project.modules.push_back(ReadModule(name, folder, settings.root, project.warnings));
        }
    };
    add(QStringLiteral(":"), settings.root);
    for (const auto& [name, folder] : settings.modules) {
        add(name, folder);
    }
    for (const QString& build : settings.includedBuilds) {
        const QString file = SettingsFileIn(build);
        if (!file.isEmpty()) {
            AddBuild(project, file, seen);
        } else {
            // With no settings file there is nothing to recurse into, so the folder is read as a
            // single module; /w/tools is named `tools:`.
            add(QFileInfo(build).fileName() + u':', build);  // a build of one project
        }
    }
}

}  // namespace

QString SettingsFileIn(const QString& folder) {
    for (const char* name : {"settings.gradle.kts", "settings.gradle"}) {
        const QString path = folder + u'/' + QLatin1String(name);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

Project ReadProject(const QString& named) {
    // A file stands for the folder it lies in, so a module's build file can be named as well as
    // its folder. A path that does not exist is treated like a file.
    const QFileInfo info(Clean(named));
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    Project project;
    project.root = folder;
    project.settingsFile = FindSettingsFile(folder);
    if (!project.settingsFile.isEmpty()) {
        project.root = QFileInfo(project.settingsFile).absolutePath();
        std::set<QString> seen;
        AddBuild(project, project.settingsFile, seen);
    }
    return project;
}

}  // namespace tessaly::gradle
