// The command line's verbs in one table, which main() and the program's help share: a verb is
// one row here and one file of this folder. Each verb runs without a display.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextStream>

#include <span>

namespace tessaly::cli {

struct Verb {
    QStringView name;  // the first argument that asks for it
    // What its --help says it does: one line of Japanese, marked for Qt's translation tools as
    // QT_TRANSLATE_NOOP("CommandLine", "…") and shown translated (Description).
    const char* description;
    // Takes the program's arguments (the verb at index 1) and its two output streams; returns
    // the exit status.
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

// Every verb, in the order the program's help names them.
std::span<const Verb> Verbs();

// The verb the command line `arguments` (the program's name first) asks for with its first
// argument; nullptr when it asks for none, and so for the window.
const Verb* VerbOf(const QStringList& arguments);

// The first argument when it is a word that asks for no verb and names no existing file or
// folder (a mistyped verb, "chek"); empty otherwise. An option, or a path (a word with a dot or a
// folder separator), is the window's.
QString UnknownVerbOf(const QStringList& arguments);

// Says on `err` that `word` is no verb, with the verb nearest to it; returns the exit status.
int AnswerUnknownVerb(const QString& word, QTextStream& err);

// What `verb`'s --help says it does, in the program's language.
QString Description(const Verb& verb);

// How the program's help names the verbs: "tessaly convert PATH...、tessaly check PATH...".
QString VerbUsages();

}  // namespace tessaly::cli
