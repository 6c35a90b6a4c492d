// A Gradle script (settings.gradle, build.gradle, either in Groovy or in Kotlin) read as text, the
// way the few declarations Tessaly needs are written: `include ':a'`, `project(':x').projectDir =
// file('…')`, `android { namespace …; sourceSets { main { res.srcDirs … } }; lint { … } }`.
// No Gradle is run and no script is evaluated: a statement is a dotted path (the blocks around it
// and its own chain, `sourceSets.getByName("main")` read as sourceSets.main) with an operation
// and its values, each value a string, a list of strings, or a file made of them. A value in any
// other form is left unknown, and the caller names it in a warning rather than guess.
//
// Written by hand: neither Qt nor Debian ships a reader of Groovy or of Kotlin script that gives
// statements without running Gradle, and the forms read here are few and fixed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly::gradle {

// What a script's variables stand for where a value names a folder.
struct ScriptFolders {
    QString script;  // the script's own folder: file('x'), $projectDir, projectDir
    QString root;    // the settings file's folder: $rootDir, settingsDir, rootProject.file('x')
};

struct Statement {
    enum class Op {
        Block,   // path { … }: reported when the block opens
        Assign,  // path = value
        Append,  // path += value, or path.add(value) / path.addAll(value)
        Call,    // path(values) or, in Groovy, path values
    };
    QStringList path;  // the enclosing blocks, then the statement's own chain
    Op op = Op::Call;
    QStringList values;  // the strings of the values, folders resolved (see Value below)
    bool known = true;   // false when a value is in a form not read
    QString written;     // the chain as written, for a warning: "project(':x').projectDir"
    int line = 1;
    int column = 1;
};

// Calls `each` for every statement of the script, in order.
void ReadStatements(const QString& script, const ScriptFolders& folders,
                    const std::function<void(const Statement&)>& each);

}  // namespace tessaly::gradle
