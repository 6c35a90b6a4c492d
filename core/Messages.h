// The program's own words for what happened to files and names, in one place for the window and
// the command line.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/Conversion.h"
#include "core/SaveFiles.h"
#include "core/TextFile.h"
#include "engine/Engine.h"

namespace tessaly::core {

// Why a file could not be read, or written.
QString ReadErrorReason(const FileResult& result);
QString WriteErrorReason(const FileResult& result);

// "<what>を<verb>ません" on the first line, then the path, the reason and the system's own words.
QString DescribeFailure(const QString& headline, const QString& path, const QString& reason,
                        const FileResult& result);

// What is wrong with a name (FindNameProblems' flags), one reason a line; empty when nothing.
// `where`: the values file or res folder that defines the name with another text, when it is
// not the strings file itself.
QString DescribeNameProblems(unsigned flags, const QString& where = QString());

// What a row still carrying the placeholder Parse gave it says about itself (with FindNameProblems'
// flags for that name): that it is a placeholder and how to name it, and what else is wrong.
QString DescribePlaceholder(unsigned flags, const QString& where = QString());

// The window's list by what its names need: rows whose names need attention (FindNameProblems'
// flags, placeholders apart) by kind, and rows still carrying their placeholder.
struct NameCounts {
    int attention = 0;  // rows other than placeholders with any problem
    int invalid = 0;
    int forTwoTexts = 0;
    int definedWithOtherText = 0;
    int placeholders = 0;
    int invalidPlaceholders = 0;  // placeholders whose names an Android build rejects
};
// The caption of the list's tab: "編集", with the counts when there are any; with its mnemonic.
QString EditTabText(const NameCounts& counts);
// The caption of the results' tab, which says when the last Parse found no text to convert;
// with its mnemonic.
QString ConvertTabText(bool nothingConverted);
// What Save asks before writing names the list marks.
QString MarkedNamesQuestion(const NameCounts& counts);

// What the window asks before the list's edits that no Save has written would be lost.
enum class ListLoss { Close, Parse };
QString UnsavedListQuestion(ListLoss loss);

// A literal as a warning line names it after "PATH:LINE:COLUMN: warning: ": the value as lint
// shows it (ShownValue), in double quotes after what became of it.
QString HardcodedTextWarning(const QString& layoutText, const LiteralRecord& literal);
// The value of a literal as XML reads it (entities decoded, line breaks and tabs as spaces), as
// lint shows it; as written where XML cannot read it alone (an entity of the layout's own).
QString ShownValue(const QString& layoutText, const LiteralRecord& literal);
// The same for a literal left as written because it uses an entity of its layout's own document
// type (LiteralRecord::usesOwnEntity).
QString OwnEntityWarning(const QString& layoutText, const LiteralRecord& literal);
// What the window says after a conversion about such literals, each named by "FILE:LINE:COLUMN
// "VALUE"" in `places`.
QString OwnEntityNotice(const QStringList& places);

// A text of code as a warning line names it after "PATH:LINE:COLUMN: warning: ": the text as the
// app shows it (a line break as a space), and, for one that convert leaves (`left`), why.
QString CodeTextWarning(const code::CodeText& text);
QString LeftCodeTextWarning(const LeftCodeText& left);

// A declaration of the Gradle files that was not read (gradle::Warning), as a warning line says
// it after "PATH:LINE:COLUMN: warning: "; `written` empty for a lint.xml that is not well-formed.
QString UnreadDeclarationWarning(const QString& written);

// Why an input that could be read is still refused.
QString NotWellFormedReason(qint64 line, qint64 column);
QString MissingResourcesEndReason();
QString ChangedOnDiskReason();

// What became of each file of a failed save: which took their new content and which did not,
// and where an old content is kept when it could not be put back.
QString DescribeSaveState(const std::vector<QString>& paths, const SaveResult& result);

// A failed save of the files at `paths` (as messages name them): the file that failed, why, and
// what became of each file.
QString DescribeSaveFailure(const std::vector<QString>& paths, const SaveResult& result);

// What Save asks before it writes over files another program changed since they were read.
QString ChangedOnDiskQuestion(const QStringList& paths);

// What the window's Save asks when the path fields name other files than those the list was
// parsed from (`parsed`): Save writes only into those, never into the ones the fields name.
QString OtherFilesQuestion(const QStringList& parsed, const QStringList& named);

}  // namespace tessaly::core
