// One conversion of layouts into entries of one strings file, without widgets: what the window
// shows in its list and results, and what the command line converts and checks. Made from texts
// already read (see UnitReading.h); owns the rows and gives names, problems and outputs.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "code/CodeScan.h"
#include "core/ProjectStrings.h"
#include "core/TextFile.h"
#include "engine/ConversionRules.h"
#include "engine/Engine.h"
#include "engine/Naming.h"

namespace tessaly::core {

// How a file was written, so that a saved file differs from it only where texts changed.
struct FileForm {
    QByteArray lineEnding = "\n";  // its first line break; LF when it has none
    bool finalLineBreak = true;    // its last line ends with a line break
    bool byteOrderMark = false;    // UTF-8 with a byte-order mark
    bool utf16 = false;            // read as UTF-16 (saved as UTF-8)
};
FileForm FindFileForm(const QByteArray& bytes);
// The form of a text that no file holds (the clipboard's): its own first line break, and its
// end left as it is.
FileForm TextForm(const QString& text);

// What a file of a conversion is, and so which of its texts convert and how they are rewritten.
enum class FileKind {
    Layout,       // a layout or a menu: LiteralSet::Lint
    Preferences,  // a preference screen of res/xml: LiteralSet::Preferences
    Manifest,     // AndroidManifest.xml: LiteralSet::Manifest
    Kotlin,       // code: the code scan (code/CodeScan.h)
    Java,
};

bool IsCode(FileKind kind);

struct LayoutInput {
    QString path;     // as messages name it
    QString resPath;  // as the list shows it: "layout/activity_main.xml", "java/com/x/Main.kt"
    QString text;     // the program's text form (ReadTextFile)
    FileIdentity identity;
    FileForm form;
    FileKind kind = FileKind::Layout;
    // Code: the package of the module's R class (its namespace); empty when the build declares
    // none, and then no text of the file converts.
    QString resourceNamespace;
};

struct StringsInput {
    QString path;
    QString text;  // ignored when !exists: the empty strings document is used
    bool exists = true;
    FileIdentity identity;
    FileForm form;
    // The project's string resources (every values file of every res folder, module and source
    // set), so that an entry is reused only where every build and language shows the literal's
    // text and no new name collides with another definition; null: the strings file alone.
    // `resFolder` is the res folder converted, as the project knows it.
    std::shared_ptr<const ProjectStrings> project;
    QString resFolder;
};

struct ConversionOptions {
    QString prefix;
    QString suffix;
    // The window's one-layout conversion writes UTF-8 without a byte-order mark when a line
    // ending is chosen from the menu; with "元のまま" each file keeps its whole form.
    bool markOnlyWithOwnEnding = false;
};

// Which line ending saved files get.
enum class LineEndingChoice { OwnEach, CrLf, Lf, Cr };

// Where and how Conversion::Save writes.
struct SaveRequest {
    LineEndingChoice lineEnding = LineEndingChoice::OwnEach;
    // The window's file mode names its two files again at Save; empty: where each was read. A
    // file saved anywhere but where it was read has no reading to compare with.
    QString stringsPath;
    QString layoutPath;
    // Clipboard text has no file of its own: both files take the conversion's output, whether
    // it changed anything or not.
    bool everyFile = false;
    // Asked, with the question, when files changed on disk since they were read; true overwrites
    // them. Without it such a file is refused with the save's failure.
    std::function<bool(const QString& question)> confirmOverwrite;
    // How messages name a path.
    std::function<QString(const QString& path)> displayPath;
};

struct SaveOutcome {
    enum class Status { Saved, Declined, Failed };
    Status status = Status::Saved;
    QString failure;  // with Failed: the file, the reason and what became of each file
    // With Saved: how many files were written; none when each already held its new bytes.
    std::size_t filesWritten = 0;
    bool ok() const { return status == Status::Saved; }
};

struct ConversionRow {
    int layout = 0;  // index into the layouts
    int codeText = -1;  // in a code file: index into its scan's texts
    Text generatedName;
    Text name;
    Text value;  // as the layout has it
    bool renamedByUser = false;
    LiteralRecord literal;  // where it stands in the layout read
    std::size_t number = 1;  // its number among its layout's literals, counted from 1
    NameRule rule = NameRule::Placeholder;  // how its name came about
};

// One row's change by an edit of the list: its name, with how the name came about, or its value,
// before and after. An edit is recorded as the changes of the rows it changed and nothing else,
// so that the list's undo takes it back and makes it again without a copy of the rows.
struct RowChange {
    std::size_t row = 0;
    bool ofValue = false;  // the value changed; otherwise the name
    Text before;
    Text after;
    // Of a name: whether the user gave it, and the rule that gave it, before and after.
    bool renamedBefore = false;
    bool renamedAfter = false;
    NameRule ruleBefore = NameRule::Placeholder;
    NameRule ruleAfter = NameRule::Placeholder;
};
using RowsEdit = std::vector<RowChange>;

// A literal left as it is written: its value uses an entity that its layout's own document type
// declares (LiteralRecord::usesOwnEntity), so only that declaration tells the text it shows.
struct LeftLiteral {
    std::size_t layout = 0;  // index into the layouts
    LiteralRecord literal;
};

// A text of code that is listed but stays as it is, and why.
struct LeftCodeText {
    enum class Reason {
        Blocked,      // the scan's Blocker says why
        NoNamespace,  // the module's R class is not known: no namespace, no manifest package
        Unreadable,   // the file is not read without error (the text is the file's first error)
    };
    std::size_t layout = 0;  // index into the layouts
    code::CodeText text;     // for Unreadable, only line and column
    Reason reason = Reason::Blocked;
};

class Conversion {
public:
    Conversion(std::vector<LayoutInput> layouts, StringsInput strings, ConversionOptions options);

    const std::vector<LayoutInput>& layouts() const { return m_layouts; }
    const StringsInput& strings() const { return m_strings; }
    const std::vector<ConversionRow>& rows() const { return m_rows; }
    const ConversionOptions& options() const { return m_options; }
    const ExistingStrings& existing() const { return m_existing; }
    // The literals that became no row because they use an entity of their layout's document type,
    // in the order of the layouts and their texts (tools:ignore's literals, when honoured, are not
    // among them).
    const std::vector<LeftLiteral>& leftWithOwnEntities() const { return m_leftWithOwnEntities; }
    // The texts of code files that became no row, in the order of the files and their texts.
    const std::vector<LeftCodeText>& leftInCode() const { return m_leftInCode; }

    // The list's edits. A name other than the generated one marks the row renamed by the user.
    // Each edit appends what it changed to `edit` when one is given, row by row in order.
    void SetName(std::size_t row, const Text& name, RowsEdit* edit = nullptr);
    void SetValue(std::size_t row, const Text& value, RowsEdit* edit = nullptr);
    // Renames a row's resource, as the list's name cell does: every row that holds the row's name
    // for the same text once escaped (one resource, as the naming command gives all copies of a
    // text) takes the new name with it, so that the list never shows one resource under two
    // names. A row still carrying its placeholder shares it with no other row and is renamed
    // alone. Returns the rows renamed, in order.
    std::vector<std::size_t> Rename(std::size_t row, const Text& name, RowsEdit* edit = nullptr);
    // Whether the row's resource is not its own: another row or an existing entry holds its
    // name (a placeholder is never shared).
    bool SharesName(std::size_t row) const;
    // A name for the row alone, taking it out of the resource it shares with other rows or an
    // existing entry (see tessaly::NameOfItsOwn): its name numbered on, held by nothing else.
    Text NameOfItsOwn(std::size_t row) const;
    // Takes an edit back (`undo`), or makes it again, from its record alone.
    void Apply(const RowsEdit& edit, bool undo);
    // Where the row's text stands, as its tooltip names it: the file (as the list shows it) and
    // line, and for a layout's text the element that holds it with its id as written
    // ("<Button android:id=\"@+id/save\">").
    QString PlaceOf(std::size_t row) const;
    // Whether any row's name or value differs from what the conversion gave it or the last
    // successful Save wrote: the window's unsaved edits.
    bool RowsEditedSinceSave() const;

    // Names every row not renamed by the user with the naming command's rules, in one naming
    // space over all the layouts: each distinct text one name, existing entries reused. The
    // names it changed go into `edit` when one is given.
    void ProposeNames(RowsEdit* edit = nullptr);
    // The prefix and suffix of the names ProposeNames gives from now on.
    void SetAffixes(const QString& prefix, const QString& suffix);

    // FindNameProblems' flags, one per row; kNameDefinedWithOtherText also for a name that another
    // values file of the project or another res folder of the run defines with another text.
    std::vector<unsigned> Problems() const;
    // Where the row's name is defined with another text, as its tooltip says: a values file
    // (relative to the project) or a res folder; empty when only the strings file defines it so.
    QString OtherDefinition(std::size_t row) const;
    // Notes the entries this conversion writes as given in the project's run, so that the next
    // res folder's conversion gives their names to no other text.
    void NoteEntriesGiven(ProjectStrings& project) const;
    ResourceEntryList EntriesToWrite() const;
    // How many distinct texts of named rows equal an existing entry that another language
    // translates, and so got an entry of their own.
    std::size_t TranslatedTextsKeptApart() const;

    Text LayoutOutput(std::size_t layout) const;
    // Where the reference that takes row `row`'s literal begins in its layout's output.
    std::size_t ReferenceOffset(std::size_t row) const;
    Text StringsOutput() const;
    // A layout changes when a literal of it became a reference; the strings file when it gains
    // an entry. Nothing else is ever rewritten.
    bool LayoutChanged(std::size_t layout) const;
    bool StringsChanged() const;

    // The bytes to save: UTF-8, the chosen line ending, and the file's own final line break and
    // byte-order mark (see markOnlyWithOwnEnding).
    QByteArray LayoutBytes(std::size_t layout, LineEndingChoice choice) const;
    QByteArray StringsBytes(LineEndingChoice choice) const;

    // What a save of the whole conversion writes: the files that change, the strings file first
    // (so that no layout ever names a text that exists nowhere), then the layouts in order.
    struct FileToSave {
        int layout = -1;  // the layout's index; -1 for the strings file
        QString path;
        QByteArray bytes;
        FileIdentity read;  // what the file was when read; not valid for a new strings file
        bool isNew = false;
    };
    // With `everyFile`, the strings file and every layout, changed or not.
    std::vector<FileToSave> FilesToSave(LineEndingChoice choice, bool everyFile = false) const;

    // Saves FilesToSave as one change (SaveFiles). A file another program changed since it was
    // read (or since the last Save wrote it) is written only when confirmOverwrite says so; the
    // files written become what the next Save compares with. See ConversionSave.cpp.
    SaveOutcome Save(const SaveRequest& request);

private:
    void ChangeName(std::size_t row, const Text& name, bool renamed, NameRule rule, RowsEdit* edit);
    ResourceEntryList RowEntries() const;
    void NoteRowsSaved();
    Text StringsOutputOf(const ResourceEntryList& entries) const;

    std::vector<LayoutInput> m_layouts;
    StringsInput m_strings;
    ConversionOptions m_options;
    Text m_stringsText;
    ExistingStrings m_existing;
    // Existing names that some language, build variant or module gives another text.
    std::set<Text> m_translated;
    int m_resFolder = -1;  // the res folder's index in the project
    std::vector<std::size_t> m_firstRow;  // of each layout; its rows follow in order
    std::vector<ConversionRow> m_rows;
    std::vector<LeftLiteral> m_leftWithOwnEntities;
    std::vector<LeftCodeText> m_leftInCode;
    std::vector<code::CodeScan> m_scans;  // of each layout; empty for the XML files
    void AddCodeRows(std::size_t layout, const Text& prefix, const Text& suffix,
                     std::unordered_set<Text>& placeholders);
    Text CodeOutput(std::size_t layout) const;
    std::vector<std::pair<Text, Text>> m_savedRows;  // name and value of each row at the last Save
};

// The bytes of text in a file of the given form.
QByteArray EncodeInForm(const Text& text, const FileForm& form);

}  // namespace tessaly::core
