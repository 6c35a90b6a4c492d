/*
 * Collects the strings that a project's res folders and build files define, and tells where a name
 * already stands for another text. ReadProjectStrings fills a ProjectStrings: it settles the list
 * of folders first, then passes the strings of each file it could read to Add, which keeps the
 * lookup tables in step. IndexOf gives the folder index that the other queries take, with -1 for
 * no known folder. Names reported through NoteGiven are held apart from those read, and
 * OtherDefinition searches both.
 */
#include "core/ProjectStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <set>

#include "core/Messages.h"
#include "core/ResFolders.h"
#include "core/StringsDocument.h"
#include "core/UnitReading.h"

namespace tessaly::core {
namespace {

// Gives different spellings of a folder one key: app/../app/res and app/res come out the same.
// Symbolic links are not resolved. The paths from ReadProjectFolders go into m_index as they are,
// so they must already have this form to be found.
QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// On failure it adds one entry to failures, leaves strings untouched and returns false. The text
// is parsed only after the check that it is well-formed.
bool ReadValuesFile(const QString& path, ExistingStrings& strings, UnitFailures& failures) {
    QString text;
    const FileResult result = ReadTextFile(path, text);
    if (!result.ok()) {
        failures.push_back(
            {path,
             ReadErrorReason(result) +
                 (result.detail.isEmpty()
                      ? QString()
                      : QCoreApplication::translate("UnitReading", "（%1）").arg(result.detail))});
        return false;
    }
    if (const QString problem = WellFormedProblem(text); !problem.isEmpty()) {
        failures.push_back({path, problem});
        return false;
    }
    strings = ReadExistingStrings(text);
    return true;
}

}  // namespace

int ProjectStrings::IndexOf(const QString& resFolder) const {
    const auto found = m_index.find(Clean(resFolder));
    return found == m_index.end() ? -1 : found->second;
}

ExistingStrings ProjectStrings::OwnEntries(int resFolder) const {
    ExistingStrings entries;
    if (resFolder < 0) {
        return entries;
    }
    // Its own first: an entry it defines is the one it points at.
    entries.insert(m_ownEntries[resFolder].begin(), m_ownEntries[resFolder].end());
    const ProjectResFolder& own = resFolders[resFolder];
    for (int i = 0; i < static_cast<int>(resFolders.size()); ++i) {
        const ProjectResFolder& other = resFolders[i];
        // A folder sees its module's folders of the same source set and of main: debug sees debug
        // and main but not release, and main sees only main. A folder with module -1 shares with
        // no other.
        if (i != resFolder && own.module >= 0 && other.module == own.module &&
            (other.sourceSet == own.sourceSet || other.sourceSet == u"main")) {
            entries.insert(m_ownEntries[i].begin(), m_ownEntries[i].end());
        }
    }
    return entries;
}

// A name without definitions counts as the same. Qualified definitions are compared too, so a
// differing text in values-ja gives false.
bool ProjectStrings::SameEverywhere(const Text& name, const Text& content) const {
    const auto found = m_definitions.find(name);
    return found == m_definitions.end() ||
           std::all_of(found->second.begin(), found->second.end(),
                       [&](const StringDefinition& d) { return d.content == content; });
}

QString ProjectStrings::OtherDefinition(const Text& name, const Text& content, int resFolder,
                                        bool ownEntry) const {
    const QDir project(root);
    if (const auto found = m_definitions.find(name); found != m_definitions.end()) {
        for (const StringDefinition& d : found->second) {
            // With ownEntry set, a differing qualified definition, such as a translation, is no
            // conflict; a differing unqualified one still is.
            if (d.content != content && !(ownEntry && d.qualified)) {
                return project.relativeFilePath(d.file);
            }
        }
    }
    // The key is the folded name, so the range can also hold other spellings; the exact name is
    // compared below.
    const auto [from, to] = m_given.equal_range(FoldedName(name));
    for (auto it = from; it != to; ++it) {
        // Cannot throw, because NoteGiven fills m_givenIn before it adds to m_given.
        const int in = m_givenIn.at(it->second.first);
        if (it->second.first == name && it->second.second != content && in != resFolder) {
            return in < 0 ? project.path() : project.relativeFilePath(resFolders[in].path);
        }
    }
    return {};
}

void ProjectStrings::NoteGiven(int resFolder, const Text& name, const Text& content) {
    // The first call for a name decides; a later one with another folder or content changes
    // nothing.
    if (m_givenIn.emplace(name, resFolder).second) {
        m_given.emplace(FoldedName(name), std::pair(name, content));
    }
}

void ProjectStrings::Add(int resFolder, const QString& file, bool qualified,
                         const ExistingStrings& strings) {
    for (const auto& [name, content] : strings) {
        std::vector<StringDefinition>& definitions = m_definitions[name];
        if (definitions.empty()) {
            m_folded.emplace(FoldedName(name), name);
        }
        definitions.push_back({resFolder, file, qualified, content});
        // Only unqualified strings reach m_ownEntries, so resFolder may be -1 only when qualified
        // is true.
        if (!qualified) {
            m_ownEntries[resFolder].emplace_back(name, content);
        }
    }
}

// Replaces the old contents of project but appends to failures. A file that cannot be read makes
// the result false, and the rest is still loaded.
bool ReadProjectStrings(const QString& root, const QStringList& resFolders, ProjectStrings& project,
                        UnitFailures& failures) {
    project = ProjectStrings();
    ProjectFolders folders = ReadProjectFolders(root);
    // Copied before the next line moves folders.build away.
    project.root = folders.build.root;
    project.build = std::move(folders.build);
    project.resFolders = std::move(folders.resFolders);
    for (const QString& named : resFolders) {
        // Added after the project's own folders, so that a folder named twice keeps the entry that
        // knows its module.
        project.resFolders.push_back({Clean(named), -1, QStringLiteral("main")});
    }
    std::map<QString, int>& indexOf = project.m_index;
    // A failed emplace marks a duplicate, and the map's size is the next free index: A, B, A keeps
    // A as 0 and B as 1, matching the positions left in the vector.
    std::erase_if(project.resFolders, [&](const ProjectResFolder& res) {
        return !indexOf.emplace(res.path, static_cast<int>(indexOf.size())).second;
    });
    project.m_ownEntries.resize(project.resFolders.size());
    bool read = true;
    for (int i = 0; i < static_cast<int>(project.resFolders.size()); ++i) {
        const QDir res(project.resFolders[i].path);
        for (const QString& values : res.entryList({QStringLiteral("values*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir dir(res.filePath(values));
            for (const QString& name :
                 dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
                ExistingStrings strings;
                const QString file = dir.filePath(name);
                if (ReadValuesFile(file, strings, failures)) {
                    project.Add(i, file, values != QLatin1String("values"), strings);
                } else {
                    read = false;
                }
            }
        }
    }
    // The strings a build file defines hold their names as a values file's do, and are never
    // reused: they may differ from build to build.
    for (int m = 0; m < static_cast<int>(project.build.modules.size()); ++m) {
        const gradle::Module& module = project.build.modules[m];
        ExistingStrings generated;
        for (const auto& [name, value] : module.resValues) {
            generated.emplace(name.toStdU16String(), value.toStdU16String());
        }
        const auto own = std::find_if(project.resFolders.begin(), project.resFolders.end(),
                                      [&](const ProjectResFolder& res) { return res.module == m; });
        // A module without a res folder gets -1, which Add accepts because these strings are
        // passed as qualified.
        project.Add(own == project.resFolders.end()
                        ? -1
                        : static_cast<int>(own - project.resFolders.begin()),
                    module.buildFile, true, generated);
    }
    return read;
}

}  // namespace tessaly::core
