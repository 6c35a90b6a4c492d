// The project's string resources as an Android build merges them: every <string> of every
// values*/ file of every res folder of every module and source set, read once per run, so that
// each res folder's conversion names and reuses knowing what the others define.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

#include "core/ResFolders.h"
#include "engine/Naming.h"

namespace tessaly::core {

struct UnitFailure;
using UnitFailures = std::vector<UnitFailure>;

// One definition of a string name in one values file.
struct StringDefinition {
    int resFolder = 0;       // index into ProjectStrings::resFolders
    QString file;            // the values file
    bool qualified = false;  // in values-*/ (a language, night, sw600dp …), not values/
    Text content;            // as written between the tags
};

class ProjectStrings {
public:
    QString root;
    // The project's res folders (ProjectFolders), then those named by the user that it does not
    // count, each of a module of its own.
    std::vector<ProjectResFolder> resFolders;
    gradle::Project build;  // what the Gradle files declare, with their warnings

    // The res folder's index, or -1 when the project has no such res folder.
    int IndexOf(const QString& resFolder) const;
    // What a conversion of the res folder may point at without writing it: the entries of its
    // values/ files, then those of the other res folders of its source set and of its module's
    // main source set that it does not define itself.
    ExistingStrings OwnEntries(int resFolder) const;
    // Whether every definition of the name in the project (any qualifier, source set or module)
    // has this content, so that pointing at it shows the content in every build and language.
    bool SameEverywhere(const Text& name, const Text& content) const;
    // Where a row of the res folder named `name` for `content` would show another text or break
    // the build: a definition with another content (one in values-*/ only when the row does not
    // point at an entry of its own that has the content, `ownEntry`), or a name another res
    // folder of the run gave another text. Empty when there is none.
    QString OtherDefinition(const Text& name, const Text& content, int resFolder,
                            bool ownEntry) const;

    // What naming keeps clear of (see NamesElsewhere), valid while this object lives.
    NamesElsewhere Elsewhere() const { return {&m_folded, &m_given}; }
    // Notes a name a res folder's conversion gives to a new entry in this run.
    void NoteGiven(int resFolder, const Text& name, const Text& content);

private:
    friend bool ReadProjectStrings(const QString& root, const QStringList& resFolders,
                                   ProjectStrings& project, UnitFailures& failures);
    void Add(int resFolder, const QString& file, bool qualified, const ExistingStrings& strings);

    std::map<QString, int> m_index;  // res folder path -> its index
    std::map<Text, std::vector<StringDefinition>> m_definitions;  // by name
    std::vector<std::vector<std::pair<Text, Text>>> m_ownEntries;  // values/ entries of each
    std::multimap<Text, Text> m_folded;  // FoldedName -> name
    std::multimap<Text, std::pair<Text, Text>> m_given;  // FoldedName -> name, content
    std::map<Text, int> m_givenIn;  // name -> the res folder that gave it first
};

// Reads every visible *.xml of every values* folder of every res folder of the project at `root`
// (ReadProjectFolders) and of each of `resFolders` (res folders named by the user, which the
// project's rule may not count). Each file is read and checked as a strings file is; each refused
// one is added to `failures`, and the result is true only when there is none.
bool ReadProjectStrings(const QString& root, const QStringList& resFolders,
                        ProjectStrings& project, UnitFailures& failures);

}  // namespace tessaly::core
