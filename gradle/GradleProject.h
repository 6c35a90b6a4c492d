// An Android project as its Gradle files declare it: the modules the settings file includes,
// wherever their folders are (projectDir, included builds, a settings file further up that
// includes this one), each module's namespace, the res and code folders of its source sets
// (res.srcDirs …, else src/<set>/res), and what its lint block says of HardcodedText. Read as
// text with gradle/BuildScript.h; a declaration in a form not read is a warning, never a guess.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tessaly::gradle {

// A declaration whose value was not read, so that the picture may miss a module or a folder;
// or a lint.xml that is not well-formed (`written` empty), so that lint's word is not known.
struct Warning {
    QString file;
    int line = 1;
    int column = 1;
    QString written;  // the declaration as written up to its value: "project(':x').projectDir"
};

struct SourceSet {
    QString name;             // main, debug, release, a flavour, test …
    QStringList resFolders;   // absolute and clean, existing folders only, in declared order
    QStringList codeFolders;  // java and kotlin, likewise
};

// What a module's lint { } (or the older lintOptions { }) block says of lint's issues.
struct LintOptions {
    std::map<QString, bool> issues;  // by id: false disabled (disable, ignore), true enabled
    std::optional<QStringList> checkOnly;  // when given, every issue not named is off
    bool ignoreWarnings = false;           // every warning is off
    QString lintConfig;  // the lint.xml it names, absolute; empty for the default
};

struct Module {
    QString name;       // ":app", ":" for the root project
    QString folder;     // absolute and clean
    QString buildFile;  // empty when the module has none
    QString ns;         // android { namespace … }, empty when not declared
    std::vector<SourceSet> sourceSets;
    LintOptions lint;
    // The strings the build itself defines, resValue("string", name, value) in any build type or
    // flavour: no resource of the module may take such a name.
    std::vector<std::pair<QString, QString>> resValues;
};

struct Project {
    QString root;          // the settings file's folder; the folder named when there is none
    QString settingsFile;  // empty when no settings file declares the project
    std::vector<Module> modules;
    std::vector<Warning> warnings;
};

// The project of the folder or file `named`: the nearest settings.gradle(.kts) at or above it,
// or one further up that includes that one's folder or a module in it; failing both, a settings
// file in a folder beside one above it that includes `named` as a module (a module kept outside
// its project's folder). Without any, the project has no modules and `root` is `named`'s folder.
Project ReadProject(const QString& named);

// One module in `folder`: its build file (build.gradle.kts or build.gradle) read, its source
// sets' folders as declared, else every src/<set>/ it has; `root` is what $rootDir stands for.
Module ReadModule(const QString& name, const QString& folder, const QString& root,
                  std::vector<Warning>& warnings);

// The settings file of the project `folder` belongs to, as ReadProject finds it; empty when none
// declares it.
QString FindSettingsFile(const QString& folder);

// The settings file in `folder`, empty when there is none.
QString SettingsFileIn(const QString& folder);

}  // namespace tessaly::gradle
