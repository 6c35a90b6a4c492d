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

QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// The res folder of the main source set of a Gradle module's source set ("M/src/debug/res" ->
// "M/src/main/res"); a res folder outside src/<set>/ is its module's only one.
QString MainOfModule(const QString& resFolder) {
    const QDir set = QFileInfo(resFolder).dir();
    const QDir src = QFileInfo(set.path()).dir();
    if (QFileInfo(resFolder).fileName() == QLatin1String("res") &&
        QFileInfo(src.path()).fileName() == QLatin1String("src")) {
        return src.path() + QStringLiteral("/main/res");
    }
    return resFolder;
}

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
    entries.insert(m_ownEntries[resFolder].begin(), m_ownEntries[resFolder].end());
    const int main = resFolders[resFolder].mainOfModule;
    if (main >= 0 && main != resFolder) {
        entries.insert(m_ownEntries[main].begin(), m_ownEntries[main].end());
    }
    return entries;
}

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
            if (d.content != content && !(ownEntry && d.qualified)) {
                return project.relativeFilePath(d.file);
            }
        }
    }
    const auto [from, to] = m_given.equal_range(FoldedName(name));
    for (auto it = from; it != to; ++it) {
        const int in = m_givenIn.at(it->second.first);
        if (it->second.first == name && it->second.second != content && in != resFolder) {
            return in < 0 ? project.path() : project.relativeFilePath(resFolders[in].path);
        }
    }
    return {};
}

void ProjectStrings::NoteGiven(int resFolder, const Text& name, const Text& content) {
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
        if (!qualified) {
            m_ownEntries[resFolder].emplace_back(name, content);
        }
    }
}

QString FindProjectRoot(const QString& folder) {
    const QString start = Clean(folder);
    for (QDir dir(start);;) {
        if (dir.exists(QStringLiteral("settings.gradle")) ||
            dir.exists(QStringLiteral("settings.gradle.kts"))) {
            return dir.path();
        }
        if (!dir.cdUp()) {
            return start;
        }
    }
}

bool ReadProjectStrings(const QString& root, const QStringList& resFolders, ProjectStrings& project,
                        UnitFailures& failures) {
    project = ProjectStrings();
    project.root = Clean(root);
    QStringList folders;
    std::set<QString> seen;
    for (const QString& folder : FindAllResFolders(project.root) + resFolders) {
        if (seen.insert(Clean(folder)).second) {
            folders.append(Clean(folder));
        }
    }
    std::map<QString, int>& indexOf = project.m_index;
    for (const QString& folder : folders) {
        indexOf.emplace(folder, static_cast<int>(project.resFolders.size()));
        project.resFolders.push_back({folder, -1});
    }
    project.m_ownEntries.resize(folders.size());
    bool read = true;
    for (int i = 0; i < static_cast<int>(folders.size()); ++i) {
        const auto main = indexOf.find(MainOfModule(folders[i]));
        project.resFolders[i].mainOfModule = main == indexOf.end() ? -1 : main->second;
        const QDir res(folders[i]);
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
    return read;
}

}  // namespace tessaly::core
