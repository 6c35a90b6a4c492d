/*
 * Turns the texts of layouts and code files into rows, and the rows into new file contents. The
 * constructor first prepares the strings text and the existing names, then scans the files in
 * order, so that each file's rows form one unbroken range starting at m_firstRow. Edits touch only
 * a row's name, value and how it was named; spans and scans keep describing the input as read. The
 * output methods therefore start again from that input with the rows' current names, and can be
 * called repeatedly and after any edit. FilesToSave gathers those outputs and encodes them in each
 * file's own form.
 */
#include "core/Conversion.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "core/StringsDocument.h"
#include "engine/AndroidRules.h"

namespace tessaly::core {
namespace {

Text ToText(const QString& text) {
    return text.toStdU16String();
}

// The characters of a text read, as the engine reads them, without a copy: QChar and char16_t are
// the same UTF-16 unit.
std::u16string_view View(const QString& text) {
    // The view borrows the string's memory, so the QString must outlive it unchanged.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString FromText(const Text& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FileForm FindFileForm(const QByteArray& bytes) {
    FileForm form;
    form.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    form.utf16 = bytes.startsWith("\xFF\xFE");
    QString text;
    if (form.utf16) {
        // The two mark bytes are skipped, and the division drops an odd last byte: 7 bytes give (7
        // - 2) / 2 = 2 units.
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    } else {
        text = QString::fromLatin1(bytes);  // line breaks are ASCII in UTF-8 too
    }
    // The window's rule for a file's own line ending, except that a file without any line break
    // gets LF here, as a new strings file does.
    if (text.contains(u'\n') || text.contains(u'\r')) {
        form.lineEnding = FirstLineBreak(text).toLatin1();
    }
    // As the text form counts lines: a file ending in a lone CR has an unfinished last line there.
    form.finalLineBreak = text.isEmpty() || text.endsWith(u'\n');
    return form;
}

// FindFileForm would count a lone LF as a final break. The stricter test matches the one in
// EncodeInForm: for "a\n" it gives false, so no CRLF is appended there and the end stays as it is.
FileForm TextForm(const QString& text) {
    FileForm form = FindFileForm(text.toUtf8());
    form.finalLineBreak = text.endsWith(u"\r\n");
    return form;
}

// Expects text whose lines end in CRLF. It first makes the end agree with the form, then converts
// the line breaks, and puts the mark in front last.
QByteArray EncodeInForm(const Text& text, const FileForm& form) {
    std::u16string_view body = text;
    Text withBreak;
    if (!form.finalLineBreak && body.ends_with(u"\r\n")) {
        // Only one break goes: "a\r\n\r\n" becomes "a\r\n". Blank lines before the end survive.
        body.remove_suffix(2);
    } else if (form.finalLineBreak && !body.empty() && !body.ends_with(u"\r\n")) {
        // withBreak is declared outside this branch because body only views it and is still read
        // below. An empty text gets no break.
        withBreak = text + u"\r\n";
        body = withBreak;
    }
    QByteArray bytes = EncodeUtf8WithLineEnding(body, form.lineEnding.toStdString());
    if (form.byteOrderMark) {
        bytes.prepend("\xEF\xBB\xBF");
    }
    return bytes;
}

// prefix + a new UUID + suffix, different from every placeholder given before.
Text NewPlaceholder(const Text& prefix, const Text& suffix, std::unordered_set<Text>& given) {
    // The set is shared by all files of a conversion, so a placeholder identifies one row across
    // them. A name already given fails to insert and another UUID is tried.
    for (;;) {
        Text name = prefix + MakeUuidText() + suffix;
        if (given.insert(name).second) {
            return name;
        }
    }
}

Conversion::Conversion(std::vector<LayoutInput> layouts, StringsInput strings,
                       ConversionOptions options)
    : m_layouts(std::move(layouts)), m_strings(std::move(strings)), m_options(std::move(options)) {
    QString stringsText = m_strings.text;
    if (!m_strings.exists) {
        stringsText = FromText(Text(kNewStringsDocument));
        // A strings file that does not exist yet has no form to keep, so whatever the caller
        // passed gives way to the defaults: LF, a final line break and no mark.
        m_strings.form = FileForm{};
    }
    // This comes before the two uses of the text below, so that the text merged into later and the
    // entries read from it agree.
    OpenEmptyResourcesElement(stringsText);
    m_stringsText = ToText(stringsText);
    m_existing = ReadExistingStrings(stringsText);
    if (m_strings.project) {
        m_resFolder = m_strings.project->IndexOf(m_strings.resFolder);
        // merge adds only names that are not there yet: where both define a name, the content read
        // from the strings file stays.
        m_existing.merge(m_strings.project->OwnEntries(m_resFolder));
        for (const auto& [name, content] : m_existing) {
            // Names collected here are passed to the naming rules and counted by
            // TranslatedTextsKeptApart. Without a project the set stays empty.
            if (!m_strings.project->SameEverywhere(name, content)) {
                m_translated.insert(name);
            }
        }
    }

    const Text prefix = ToText(m_options.prefix);
    const Text suffix = ToText(m_options.suffix);
    std::unordered_set<Text> placeholders;
    // XML files get an unused slot too, so that a layout's index also finds its scan.
    m_scans.resize(m_layouts.size());
    for (std::size_t k = 0; k < m_layouts.size(); ++k) {
        // Recorded before the file is scanned, so that a file without rows still has a start.
        // Files with 3, 0 and 2 rows start at 0, 3 and 3; each range ends where the next begins,
        // and the last one at m_rows.size().
        m_firstRow.push_back(m_rows.size());
        if (IsCode(m_layouts[k].kind)) {
            AddCodeRows(k, prefix, suffix, placeholders);
            continue;
        }
        const std::u16string_view layout = View(m_layouts[k].text);
        const FileKind kind = m_layouts[k].kind;
        const std::vector<LiteralRecord> literals = ExtractStringResources(
            layout, kind == FileKind::Preferences ? LiteralSet::Preferences
                    : kind == FileKind::Manifest  ? LiteralSet::Manifest
                                                  : LiteralSet::Lint);
        for (std::size_t i = 0; i < literals.size(); ++i) {
            // Every mode converts what lint reports (the scan leaves empty texts out): a text the
            // developer marked with tools:ignore to stay is left as it is.
            if (literals[i].ignored) {
                // This test comes first, so an ignored literal that also uses an own entity is not
                // listed among the left ones.
                continue;
            }
            if (literals[i].usesOwnEntity) {
                m_leftWithOwnEntities.push_back({k, literals[i]});
                continue;
            }
            ConversionRow row;
            row.layout = static_cast<int>(k);
            row.generatedName = NewPlaceholder(prefix, suffix, placeholders);
            row.name = row.generatedName;
            row.literal = literals[i];
            // The value is cut from the layout as written, with its entities and escapes still in
            // place. Comparisons with existing entries therefore go through
            // EscapeForStringResource first.
            row.value = Text(layout.substr(row.literal.span.begin,
                                           row.literal.span.end - row.literal.span.begin));
            // Literals left out count too: if the second of three is ignored, the rows are
            // numbered 1 and 3.
            row.number = i + 1;
            m_rows.push_back(std::move(row));
        }
    }
    // Without this first snapshot, RowsEditedSinceSave would have no pairs to compare the rows
    // with.
    NoteRowsSaved();
}

namespace {

// Where each byte offset of UTF-8 text stands in its UTF-16 form, counted on from the last one
// asked (offsets are asked in increasing order).
class Utf16Offsets {
public:
    // Keeps a reference, so the byte array must outlive this object.
    explicit Utf16Offsets(const QByteArray& utf8) : m_utf8(utf8) {}
    // Adds up the units of the characters that start before the byte asked for. In "aé😀b" the "b"
    // is at byte 7 (1 + 2 + 4) and at unit 4 (1 + 1 + 2). The position never moves back, so an
    // offset smaller than an earlier one would get the earlier answer.
    std::size_t At(std::size_t byte) {
        for (; m_byte < byte && m_byte < static_cast<std::size_t>(m_utf8.size()); ++m_byte) {
            const auto c = static_cast<unsigned char>(m_utf8[static_cast<qsizetype>(m_byte)]);
            // Bytes of the form 10xxxxxx continue a character whose first byte was already
            // counted.
            if ((c & 0xC0) != 0x80) {
                m_unit += c >= 0xF0 ? 2 : 1;  // a four-byte sequence is a surrogate pair
            }
        }
        return m_unit;
    }

private:
    const QByteArray& m_utf8;
    std::size_t m_byte = 0;
    std::size_t m_unit = 0;
};

code::SourceLanguage LanguageOf(FileKind kind) {
    return kind == FileKind::Java ? code::SourceLanguage::Java : code::SourceLanguage::Kotlin;
}

}  // namespace

bool IsCode(FileKind kind) {
    return kind == FileKind::Kotlin || kind == FileKind::Java;
}

// A code file's texts: each that can become a reference a row, the others left with their
// reason. A file the parser does not read without error keeps all its texts.
void Conversion::AddCodeRows(std::size_t k, const Text& prefix, const Text& suffix,
                             std::unordered_set<Text>& placeholders) {
    const LayoutInput& file = m_layouts[k];
    const QByteArray utf8 = file.text.toUtf8();
    m_scans[k] = code::ScanCode(std::string_view(utf8.constData(), utf8.size()),
                                LanguageOf(file.kind));
    const code::CodeScan& scan = m_scans[k];
    if (scan.hasError) {
        code::CodeText where;
        where.line = scan.errorLine;
        where.column = scan.errorColumn;
        // The file gets this single entry, which carries only the place of the error, and no rows,
        // so its row range is empty and LayoutChanged is false for it.
        m_leftInCode.push_back({k, where, LeftCodeText::Reason::Unreadable});
        return;
    }
    Utf16Offsets offsets(utf8);
    for (std::size_t i = 0; i < scan.texts.size(); ++i) {
        const code::CodeText& text = scan.texts[i];
        // A blocker takes precedence over a missing namespace as the reason reported.
        if (text.blocker != code::Blocker::None || file.resourceNamespace.isEmpty()) {
            m_leftInCode.push_back({k, text,
                                    text.blocker != code::Blocker::None
                                        ? LeftCodeText::Reason::Blocked
                                        : LeftCodeText::Reason::NoNamespace});
            continue;
        }
        ConversionRow row;
        row.layout = static_cast<int>(k);
        // Texts that were left have no row, so the row's own position would not lead back to its
        // text; CodeOutput and ProposeNames need this index into the scan.
        row.codeText = static_cast<int>(i);
        row.generatedName = NewPlaceholder(prefix, suffix, placeholders);
        row.name = row.generatedName;
        // The scan counts UTF-8 bytes, while a row's span counts UTF-16 units. Braces evaluate
        // left to right, so the beginning is asked before the end, as Utf16Offsets needs.
        row.literal.span = {offsets.At(text.begin), offsets.At(text.end)};
        row.literal.line = static_cast<std::size_t>(text.line);
        row.literal.column = static_cast<std::size_t>(text.column);
        // The <string> holds what an attribute holding this text would hold.
        row.value = code::AttributeFormOf(text);
        row.number = i + 1;
        m_rows.push_back(std::move(row));
    }
}

// The code file with its rows' texts pointed at their resources.
Text Conversion::CodeOutput(std::size_t k) const {
    const LayoutInput& file = m_layouts[k];
    // One slot for each text of the scan, not for each row. The slot of a text that was left stays
    // empty.
    std::vector<std::string> names(m_scans[k].texts.size());
    const std::size_t end = k + 1 < m_firstRow.size() ? m_firstRow[k + 1] : m_rows.size();
    for (std::size_t r = m_firstRow[k]; r < end; ++r) {
        names[static_cast<std::size_t>(m_rows[r].codeText)] = FromText(m_rows[r].name).toStdString();
    }
    // The scan's offsets are bytes of this same UTF-8 form, so the text is encoded again exactly
    // as in AddCodeRows.
    const QByteArray utf8 = file.text.toUtf8();
    const std::string output = code::RewriteCode(
        std::string_view(utf8.constData(), utf8.size()), LanguageOf(file.kind), m_scans[k], names,
        m_scans[k].package, file.resourceNamespace.toStdString());
    return ToText(QString::fromStdString(output));
}

// The one place where a name, its origin flag and its rule change together and are recorded. The
// record is made first because it copies the old values that are then overwritten.
void Conversion::ChangeName(std::size_t row, const Text& name, bool renamed, NameRule rule,
                            RowsEdit* edit) {
    ConversionRow& changed = m_rows[row];
    if (edit != nullptr) {
        edit->push_back(
            {row, false, changed.name, name, changed.renamedByUser, renamed, changed.rule, rule});
    }
    changed.name = name;
    changed.renamedByUser = renamed;
    changed.rule = rule;
}

void Conversion::SetName(std::size_t row, const Text& name, RowsEdit* edit) {
    // Giving a row its placeholder back clears the flag, so ProposeNames may name it again.
    const bool renamed = name != m_rows[row].generatedName;
    ChangeName(row, name, renamed, renamed ? NameRule::Renamed : NameRule::Placeholder, edit);
}

void Conversion::SetValue(std::size_t row, const Text& value, RowsEdit* edit) {
    if (edit != nullptr) {
        RowChange change;
        change.row = row;
        change.ofValue = true;
        change.before = m_rows[row].value;
        change.after = value;
        edit->push_back(std::move(change));
    }
    m_rows[row].value = value;
}

std::vector<std::size_t> Conversion::Rename(std::size_t row, const Text& name, RowsEdit* edit) {
    // A placeholder is the row's own, so no other row shares it.
    if (m_rows[row].name == m_rows[row].generatedName) {
        SetName(row, name, edit);
        return {row};
    }
    // The old name is copied, not referenced: the loop overwrites this row's name and must still
    // compare later rows with the old one. If rows 0 and 2 are "save" for "Save" and row 1 is
    // "save" for "Keep", renaming row 2 changes rows 0 and 2 only.
    const Text old = m_rows[row].name;
    const Text content = EscapeForStringResource(m_rows[row].value);
    std::vector<std::size_t> renamed;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (r == row ||
            (m_rows[r].name == old && EscapeForStringResource(m_rows[r].value) == content)) {
            SetName(r, name, edit);
            renamed.push_back(r);
        }
    }
    return renamed;
}

// Compares names alone, so a row that has the same name for a different text counts as sharing
// too.
bool Conversion::SharesName(std::size_t row) const {
    const Text& name = m_rows[row].name;
    if (m_existing.count(name) != 0) {
        return true;
    }
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (r != row && m_rows[r].name == name) {
            return true;
        }
    }
    return false;
}

Text Conversion::NameOfItsOwn(std::size_t row) const {
    std::vector<Text> held;
    held.reserve(m_rows.size() + m_existing.size());
    for (const ConversionRow& each : m_rows) {
        // The row's own current name is included, so it counts as taken as well.
        held.push_back(each.name);
    }
    for (const auto& [name, content] : m_existing) {
        held.push_back(name);
    }
    return tessaly::NameOfItsOwn(
        m_rows[row].name, held,
        m_strings.project ? m_strings.project->Elsewhere() : NamesElsewhere());
}

// Undone in the reverse order of the changes, so that a row changed twice ends as it began.
void Conversion::Apply(const RowsEdit& edit, bool undo) {
    // Writes the fields directly instead of through ChangeName, so undoing or redoing records no
    // new edit.
    const auto apply = [this, undo](const RowChange& change) {
        ConversionRow& row = m_rows[change.row];
        // A value change leaves its name fields at their defaults; going on would reset the row's
        // flag and rule.
        if (change.ofValue) {
            row.value = undo ? change.before : change.after;
            return;
        }
        row.name = undo ? change.before : change.after;
        row.renamedByUser = undo ? change.renamedBefore : change.renamedAfter;
        row.rule = undo ? change.ruleBefore : change.ruleAfter;
    };
    if (undo) {
        std::for_each(edit.rbegin(), edit.rend(), apply);
    } else {
        std::for_each(edit.begin(), edit.end(), apply);
    }
}

QString Conversion::PlaceOf(std::size_t row) const {
    const ConversionRow& own = m_rows[row];
    const LayoutInput& file = m_layouts[static_cast<std::size_t>(own.layout)];
    //: Where a row's text comes from when it was parsed from the clipboard, before ":line".
    const QString name = file.resPath.isEmpty()
                             ? QCoreApplication::translate("Messages", "クリップボード")
                             : file.resPath;
    QString place = QStringLiteral("%1:%2").arg(name).arg(own.literal.line);
    const LiteralSpan element = own.literal.element;
    // Code texts, and literals without a recorded element, are placed by file and line alone.
    if (own.codeText >= 0 || element.end == element.begin) {
        return place;
    }
    const LiteralSpan id = own.literal.idAttribute;
    const auto at = [&file](LiteralSpan span) {
        return QStringView(file.text).mid(static_cast<qsizetype>(span.begin),
                                          static_cast<qsizetype>(span.end - span.begin));
    };
    place += QStringLiteral("\n<");
    place += at(element);
    if (id.end > id.begin) {
        place += u' ';
        place += at(id);
    }
    return place + u'>';
}

// Keeps one pair per row at the row's own index, which RowsEditedSinceSave relies on. The flag and
// the rule are not kept, so a change of those alone is no unsaved edit.
void Conversion::NoteRowsSaved() {
    m_savedRows.clear();
    m_savedRows.reserve(m_rows.size());
    for (const ConversionRow& row : m_rows) {
        m_savedRows.emplace_back(row.name, row.value);
    }
}

bool Conversion::RowsEditedSinceSave() const {
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].name != m_savedRows[r].first || m_rows[r].value != m_savedRows[r].second) {
            return true;
        }
    }
    return false;
}

void Conversion::ProposeNames(RowsEdit* edit) {
    std::vector<NamingRow> rows;
    rows.reserve(m_rows.size());
    Text baseName;
    int baseNameOf = -1;
    for (const ConversionRow& row : m_rows) {
        // Rows of one file stand together, so its base name is worked out once per file. The start
        // value -1 matches no layout, and "layout/activity_main.xml" gives "activity_main".
        if (row.layout != baseNameOf) {
            baseNameOf = row.layout;
            baseName = ToText(QFileInfo(m_layouts[row.layout].resPath).completeBaseName());
        }
        // A text of code is named by its place after the function that shows it.
        const std::string& function =
            row.codeText >= 0 ? m_scans[row.layout].texts[row.codeText].function : std::string();
        // A code text for which the scan names no function falls back to the file's base name, as
        // a layout's text does.
        rows.push_back({row.generatedName, row.name, row.value,
                        {row.literal.attribute, row.literal.elementId},
                        function.empty() ? SnakeCase(baseName)
                                         : SnakeCase(ToText(QString::fromStdString(function))),
                        row.number});
    }
    std::vector<NameRule> rules;
    const std::vector<Text> names = tessaly::ProposeNames(
        rows, m_existing, ToText(m_options.prefix), ToText(m_options.suffix), m_translated, &rules,
        m_strings.project ? m_strings.project->Elsewhere() : NamesElsewhere());
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const ConversionRow& row = m_rows[r];
        // Rows the user renamed take part in the proposal but keep their names. Rows whose name
        // comes out the same are skipped, so the edit holds real changes only.
        if (!row.renamedByUser && row.name != names[r]) {
            ChangeName(r, names[r], false, rules[r], edit);
        }
    }
}

// Names already given, placeholders included, stay as they are until they are proposed again.
void Conversion::SetAffixes(const QString& prefix, const QString& suffix) {
    m_options.prefix = prefix;
    m_options.suffix = suffix;
}

// One entry per row, in row order and with repeats, because Problems reads the result by row
// index.
ResourceEntryList Conversion::RowEntries() const {
    ResourceEntryList rows;
    rows.reserve(m_rows.size());
    for (const ConversionRow& row : m_rows) {
        rows.push_back({row.name, row.value});
    }
    return rows;
}

std::vector<unsigned> Conversion::Problems() const {
    std::vector<unsigned> problems = FindNameProblems(RowEntries(), m_existing);
    if (m_strings.project) {
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            // The flag is tested first, which saves the project lookup for rows already marked.
            if ((problems[r] & kNameDefinedWithOtherText) == 0 && !OtherDefinition(r).isEmpty()) {
                problems[r] |= kNameDefinedWithOtherText;
            }
        }
    }
    return problems;
}

QString Conversion::OtherDefinition(std::size_t row) const {
    if (!m_strings.project) {
        return {};
    }
    const Text content = EscapeForStringResource(m_rows[row].value);
    const auto own = m_existing.find(m_rows[row].name);
    // The last argument tells the project whether the existing entries already hold this name with
    // this very text, compared in escaped form.
    return m_strings.project->OtherDefinition(
        m_rows[row].name, content, m_resFolder, own != m_existing.end() && own->second == content);
}

void Conversion::NoteEntriesGiven(ProjectStrings& project) const {
    for (const ResourceEntry& entry : EntriesToWrite()) {
        project.NoteGiven(m_resFolder, entry.name, entry.value);
    }
}

// Worked out from the rows on each call, so it follows edits at once but costs a full pass; a
// caller that needs it twice should keep the result.
ResourceEntryList Conversion::EntriesToWrite() const {
    return tessaly::EntriesToWrite(RowEntries(), m_existing);
}

std::size_t Conversion::TranslatedTextsKeptApart() const {
    if (m_translated.empty()) {
        return 0;
    }
    std::set<Text> translatedContents;
    for (const Text& name : m_translated) {
        // The constructor took these names from m_existing itself, so the lookup finds them.
        translatedContents.insert(m_existing.at(name));
    }
    std::set<Text> keptApart;
    for (const ConversionRow& row : m_rows) {
        if (row.rule != NameRule::Placeholder && row.rule != NameRule::Reused) {
            const Text content = EscapeForStringResource(row.value);
            // A text counts only if its row's name is new. Contents go into a set: two rows for
            // "OK" named ok_title and ok_button add one, not two.
            if (translatedContents.count(content) != 0 && m_existing.count(row.name) == 0) {
                keptApart.insert(content);
            }
        }
    }
    return keptApart.size();
}

Text Conversion::LayoutOutput(std::size_t layout) const {
    if (IsCode(m_layouts[layout].kind)) {
        return CodeOutput(layout);
    }
    const std::size_t end =
        layout + 1 < m_firstRow.size() ? m_firstRow[layout + 1] : m_rows.size();
    std::vector<NamedLiteral> named;
    named.reserve(end - m_firstRow[layout]);
    for (std::size_t r = m_firstRow[layout]; r < end; ++r) {
        // Spans refer to the layout as read and go in row order, which is also their order in the
        // text.
        named.push_back({m_rows[r].literal.span, m_rows[r].name});
    }
    return ApplyResourceNames(View(m_layouts[layout].text), named);
}

std::size_t Conversion::ReferenceOffset(std::size_t row) const {
    if (m_rows[row].codeText >= 0) {
        // The rewrite adds imports and calls: the reference is found in the output, the n-th
        // of its name where rows before it in the file share the name.
        const ConversionRow& own = m_rows[row];
        // The whole file is rewritten for this one lookup, so asking for many rows of code is
        // costly.
        const QString output = FromText(LayoutOutput(static_cast<std::size_t>(own.layout)));
        const QString reference = QStringLiteral("R.string.") + FromText(own.name);
        qsizetype at = -1;
        for (std::size_t r = m_firstRow[static_cast<std::size_t>(own.layout)]; r <= row; ++r) {
            if (m_rows[r].name == own.name) {
                at = output.indexOf(reference, at + 1);
            }
        }
        return at < 0 ? 0 : static_cast<std::size_t>(at);
    }
    // Each reference before the row's takes the place of its literal, as in LayoutOutput.
    std::size_t shift = 0;  // characters added minus characters removed
    const std::size_t first = m_firstRow[static_cast<std::size_t>(m_rows[row].layout)];
    for (std::size_t r = first; r < row; ++r) {
        const LiteralSpan& span = m_rows[r].literal.span;
        // A reference shorter than its literal makes this unsigned sum wrap, and the addition at
        // the end wraps it back. A 20-character literal named "save" gives 8 + 4 - 20 = -8, so a
        // later literal at 100 is found at 92.
        shift += Text(u"@string/").size() + m_rows[r].name.size() - (span.end - span.begin);
    }
    return m_rows[row].literal.span.begin + shift;
}

Text Conversion::StringsOutput() const {
    return StringsOutputOf(EntriesToWrite());
}

Text Conversion::StringsOutputOf(const ResourceEntryList& entries) const {
    // Merges into the text prepared by the constructor, not into an earlier output, so repeated
    // calls do not pile up entries.
    return MergeStringResources(m_stringsText, entries);
}

// A layout changes exactly when a literal of it became a reference.
bool Conversion::LayoutChanged(std::size_t layout) const {
    const std::size_t end =
        layout + 1 < m_firstRow.size() ? m_firstRow[layout + 1] : m_rows.size();
    // Having a row is enough: one that still carries its placeholder is written as a reference
    // too.
    return end > m_firstRow[layout];
}

bool Conversion::StringsChanged() const {
    // False when all rows reuse existing entries, even though their layouts still change.
    return !EntriesToWrite().empty();
}

namespace {

// The form a file is written in: its own, with the chosen line ending.
FileForm FormToWrite(LineEndingChoice choice, FileForm form, const ConversionOptions& options) {
    // Works on its own copy of the form, so a choice made for one save does not alter the form
    // stored for the file.
    if (choice != LineEndingChoice::OwnEach && options.markOnlyWithOwnEnding) {
        form.byteOrderMark = false;
    }
    switch (choice) {
        case LineEndingChoice::CrLf:
            form.lineEnding = "\r\n";
            break;
        case LineEndingChoice::Lf:
            form.lineEnding = "\n";
            break;
        case LineEndingChoice::Cr:
            form.lineEnding = "\r";
            break;
        case LineEndingChoice::OwnEach:
            break;
    }
    return form;
}

}  // namespace

std::vector<Conversion::FileToSave> Conversion::FilesToSave(LineEndingChoice choice,
                                                            bool everyFile) const {
    std::vector<FileToSave> files;
    // The entries are worked out once: with thousands of rows they are most of a save's work.
    if (const ResourceEntryList entries = EntriesToWrite(); everyFile || !entries.empty()) {
        // With everyFile this is reached without entries too, and the strings file is then written
        // with nothing added.
        files.push_back({-1, m_strings.path,
                         EncodeInForm(StringsOutputOf(entries),
                                FormToWrite(choice, m_strings.form, m_options)),
                         m_strings.identity, !m_strings.exists});
    }
    for (std::size_t k = 0; k < m_layouts.size(); ++k) {
        if (everyFile || LayoutChanged(k)) {
            files.push_back({static_cast<int>(k), m_layouts[k].path, LayoutBytes(k, choice),
                             m_layouts[k].identity, false});
        }
    }
    return files;
}


QByteArray Conversion::LayoutBytes(std::size_t layout, LineEndingChoice choice) const {
    return EncodeInForm(LayoutOutput(layout), FormToWrite(choice, m_layouts[layout].form, m_options));
}

// Works out the entries anew, unlike FilesToSave, but encodes them in the same way.
QByteArray Conversion::StringsBytes(LineEndingChoice choice) const {
    return EncodeInForm(StringsOutput(), FormToWrite(choice, m_strings.form, m_options));
}

}  // namespace tessaly::core
