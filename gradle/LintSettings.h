// Whether Android lint reports an issue (HardcodedText, or the code texts' own id) in a file, as
// the project tells lint: the module's lint { } block (disable, ignore, enable, checkOnly,
// ignoreWarnings, lintConfig), which wins, else the lint.xml files from the project's folder (or
// the module's, for a module outside it) down to the file's folder, the nearest one that speaks
// of the issue (or, failing that, of "all") deciding its severity, and any of them ignoring the
// file for it by <ignore path="…"/>
// (relative to that lint.xml's folder or to the module's, '*' and '**' as globs, a folder
// standing for all below it) or <ignore regexp="…"/> (found in the path or the text).
#pragma once

#include <QString>

#include <QStringList>

#include <map>
#include <vector>

#include "gradle/GradleProject.h"

namespace tessaly::gradle {

class LintSettings {
public:
    explicit LintSettings(const Project& project) : m_project(project) {}

    // Whether lint reports the issue `id` for `text` in `file` (absolute); for a file in no
    // module only the lint.xml files speak.
    bool Reports(const QString& id, const QString& file, const QString& text);

    // lint.xml files that are not well-formed, named once each.
    const std::vector<Warning>& warnings() const { return m_warnings; }

private:
    struct Ignore {
        QString id;      // the issue, or "all"
        QString path;    // empty for a regexp
        QString regexp;  // empty for a path
    };
    struct Config {
        QString folder;
        std::map<QString, int> severity;  // by id, "all" among them: 1 reported, -1 ignored
        std::vector<Ignore> ignores;
    };
    const Config* ConfigAt(const QString& path);
    // The lint.xml files that speak for the files of a folder, from the top down.
    const std::vector<const Config*>& ConfigsFor(const QString& folder, const Module* module);
    const Module* ModuleOf(const QString& file) const;

    const Project& m_project;
    std::map<QString, Config> m_configs;  // by lint.xml path, read once; absent: no file
    std::map<QString, std::vector<const Config*>> m_chains;  // by folder
    std::vector<Warning> m_warnings;
};

}  // namespace tessaly::gradle
