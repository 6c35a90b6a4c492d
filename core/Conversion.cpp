#include "core/Conversion.h"

#include <QFileInfo>

#include <map>
#include <set>
#include <utility>

#include "core/StringsDocument.h"
#include "engine/AndroidRules.h"
#include "engine/StringsWriting.h"

namespace tessaly::core {
namespace {

Text ToText(const QString& text) {
    return text.toStdU16String();
}

QString FromText(const Text& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Which rule a proposed name came from, told from the name itself: the id's name stands after
// the prefix, alone or after the layout's name.
NameRule RuleOf(const Text& name, const ConversionRow& row, const StringResourceTable& table,
                const ExistingStrings& existing, const NamingSettings& settings) {
    const auto found = existing.find(name);
    if (found != existing.end() && found->second == EscapeForStringResource(row.value)) {
        return NameRule::Reused;
    }
    const auto startsWith = [&](const Text& stem) {
        const Text full = settings.prefix + stem;
        return !stem.empty() && name.compare(0, full.size(), full) == 0;
    };
    const LiteralPlace place = FindLiteralPlace(table.rewrittenLayout, row.generatedName);
    const Text idName = NameFromId(place.elementId, place.attribute);
    if (!idName.empty() &&
        (startsWith(idName) || startsWith(SnakeCase(settings.layoutBaseName) + u"_" + idName))) {
        return NameRule::ElementId;
    }
    return startsWith(NameFromText(row.value)) ? NameRule::Text : NameRule::Place;
}

// Puts the entry lines in front of the line holding "</resources>", so that the file gains
// exactly those lines; when the tag shares its line with other text, the lines go on a line of
// their own before it.
Text InsertEntries(const Text& strings, const Text& block) {
    const std::size_t tag = strings.find(u"</resources>");
    std::size_t at = tag;
    while (at > 0 && (strings[at - 1] == u' ' || strings[at - 1] == u'\t')) {
        --at;
    }
    Text output = strings.substr(0, at);
    if (at > 0 && strings[at - 1] != u'\n') {
        output += u"\r\n";
    }
    output += block;
    output += strings.substr(at);
    return output;
}

}  // namespace

FileForm FindFileForm(const QByteArray& bytes) {
    FileForm form;
    form.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    form.utf16 = bytes.startsWith("\xFF\xFE");
    QString text;
    if (form.utf16) {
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

QByteArray EncodeInForm(const Text& text, const FileForm& form, const QByteArray& lineEnding) {
    std::u16string_view body = text;
    Text withBreak;
    if (!form.finalLineBreak && body.ends_with(u"\r\n")) {
        body.remove_suffix(2);
    } else if (form.finalLineBreak && !body.empty() && !body.ends_with(u"\r\n")) {
        withBreak = text + u"\r\n";
        body = withBreak;
    }
    QByteArray bytes = EncodeUtf8WithLineEnding(body, lineEnding.toStdString());
    if (form.byteOrderMark) {
        bytes.prepend("\xEF\xBB\xBF");
    }
    return bytes;
}

Conversion::Conversion(std::vector<LayoutInput> layouts, StringsInput strings,
                       ConversionOptions options)
    : m_layouts(std::move(layouts)), m_strings(std::move(strings)), m_options(std::move(options)) {
    QString stringsText = m_strings.text;
    if (!m_strings.exists) {
        stringsText = FromText(Text(kEmptyStringsDocument)) + QStringLiteral("\r\n");
        m_strings.form = FileForm{};
    }
    OpenEmptyResourcesElement(stringsText);
    m_stringsText = ToText(stringsText);
    m_existing = ReadExistingStrings(stringsText);

    const Text prefix = ToText(m_options.prefix);
    const Text suffix = ToText(m_options.suffix);
    for (std::size_t k = 0; k < m_layouts.size(); ++k) {
        const Text layout = ToText(m_layouts[k].text);
        Spans spans;
        spans.table.lineEnding = u"\r\n";
        ExtractStringResources(Text(), prefix, spans.table, layout, suffix);
        spans.literals = FindLiterals(layout);
        spans.converted.assign(spans.literals.size(), true);
        if (m_options.honourToolsIgnore) {
            const std::vector<bool> ignored = FindIgnoredLiterals(layout, spans.literals);
            for (std::size_t i = 0; i < ignored.size(); ++i) {
                spans.converted[i] = !ignored[i];
            }
        }
        for (std::size_t i = 0; i < spans.literals.size(); ++i) {
            if (!spans.converted[i]) {
                continue;
            }
            const LiteralSpan& span = spans.literals[i];
            ConversionRow row;
            row.layout = static_cast<int>(k);
            row.generatedName = spans.table.generatedNames[i];
            row.name = row.generatedName;
            row.value = layout.substr(span.begin, span.end - span.begin);
            row.place = LineColumnAt(layout, span.begin);
            m_rows.push_back(std::move(row));
        }
        m_spans.push_back(std::move(spans));
    }
}

void Conversion::SetName(std::size_t row, const Text& name) {
    m_rows[row].name = name;
    m_rows[row].renamedByUser = name != m_rows[row].generatedName;
    m_rows[row].rule = m_rows[row].renamedByUser ? NameRule::Renamed : NameRule::Placeholder;
}

void Conversion::SetValue(std::size_t row, const Text& value) {
    m_rows[row].value = value;
}

std::vector<std::size_t> Conversion::Rename(std::size_t row, const Text& name) {
    const Text old = m_rows[row].name;
    const Text content = EscapeForStringResource(m_rows[row].value);
    std::vector<std::size_t> renamed;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (r == row ||
            (m_rows[r].name == old && EscapeForStringResource(m_rows[r].value) == content)) {
            SetName(r, name);
            renamed.push_back(r);
        }
    }
    return renamed;
}

void Conversion::ProposeNames() {
    std::vector<NamingRow> rows;
    std::vector<const StringResourceTable*> tables;
    std::size_t next = 0;
    for (std::size_t k = 0; k < m_layouts.size(); ++k) {
        const Spans& spans = m_spans[k];
        const Text baseName = ToText(QFileInfo(m_layouts[k].resPath).completeBaseName());
        for (std::size_t i = 0; i < spans.literals.size(); ++i) {
            if (!spans.converted[i]) {
                continue;
            }
            const ConversionRow& row = m_rows[next++];
            rows.push_back({row.generatedName, row.name, row.value,
                            FindLiteralPlace(spans.table.rewrittenLayout, row.generatedName),
                            baseName, i + 1});
            tables.push_back(&spans.table);
        }
    }
    const Text prefix = ToText(m_options.prefix);
    const Text suffix = ToText(m_options.suffix);
    const std::vector<Text> names = tessaly::ProposeNames(rows, m_existing, prefix, suffix);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        ConversionRow& row = m_rows[r];
        if (!row.renamedByUser) {
            row.name = names[r];
            const NamingSettings settings{prefix, suffix, rows[r].layoutBaseName};
            row.rule = RuleOf(row.name, row, *tables[r], m_existing, settings);
        }
    }
}

void Conversion::SetAffixes(const QString& prefix, const QString& suffix) {
    m_options.prefix = prefix;
    m_options.suffix = suffix;
}

std::vector<unsigned> Conversion::Problems() const {
    ResourceEntryList rows;
    for (const ConversionRow& row : m_rows) {
        rows.push_back({row.name, row.value});
    }
    return FindNameProblems(rows, m_existing);
}

ResourceEntryList Conversion::EntriesToWrite() const {
    ResourceEntryList rows;
    for (const ConversionRow& row : m_rows) {
        rows.push_back({row.name, row.value});
    }
    return tessaly::EntriesToWrite(rows, m_existing);
}

Text Conversion::LayoutOutput(std::size_t layout) const {
    const Text source = ToText(m_layouts[layout].text);
    const Spans& spans = m_spans[layout];
    std::size_t next = 0;
    while (next < m_rows.size() && m_rows[next].layout != static_cast<int>(layout)) {
        ++next;
    }
    Text output;
    output.reserve(source.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < spans.literals.size(); ++i) {
        if (!spans.converted[i]) {
            continue;
        }
        output.append(source, copied, spans.literals[i].begin - copied);
        output += u"@string/";
        output += m_rows[next++].name;
        copied = spans.literals[i].end;
    }
    output.append(source, copied);
    return output;
}

Text Conversion::StringsOutput() const {
    const ResourceEntryList entries = EntriesToWrite();
    if (m_options.entriesAtTag) {
        Text block;
        for (const ResourceEntry& entry : entries) {
            detail::AppendEntryLine(block, entry.name, entry.value, u"\r\n");
        }
        return detail::MergeBlock(m_stringsText, block, u"\r\n");
    }
    if (entries.empty()) {
        return m_stringsText;
    }
    Text block;
    for (const ResourceEntry& entry : entries) {
        detail::AppendEntryLine(block, entry.name, entry.value, u"\r\n");
    }
    return InsertEntries(m_stringsText, block);
}

bool Conversion::LayoutChanged(std::size_t layout) const {
    return LayoutOutput(layout) != ToText(m_layouts[layout].text);
}

bool Conversion::StringsChanged() const {
    return !EntriesToWrite().empty();
}

std::vector<Conversion::FileToSave> Conversion::FilesToSave(LineEndingChoice choice) const {
    std::vector<FileToSave> files;
    if (StringsChanged()) {
        files.push_back({-1, m_strings.path, StringsBytes(choice), m_strings.identity,
                         !m_strings.exists});
    }
    for (std::size_t k = 0; k < m_layouts.size(); ++k) {
        if (LayoutChanged(k)) {
            files.push_back({static_cast<int>(k), m_layouts[k].path, LayoutBytes(k, choice),
                             m_layouts[k].identity, false});
        }
    }
    return files;
}

namespace {

QByteArray ChosenEnding(LineEndingChoice choice, const FileForm& form) {
    switch (choice) {
        case LineEndingChoice::CrLf:
            return "\r\n";
        case LineEndingChoice::Lf:
            return "\n";
        case LineEndingChoice::Cr:
            return "\r";
        case LineEndingChoice::OwnEach:
            break;
    }
    return form.lineEnding;
}

}  // namespace

QByteArray Conversion::LayoutBytes(std::size_t layout, LineEndingChoice choice) const {
    const FileForm& form = m_layouts[layout].form;
    return EncodeInForm(LayoutOutput(layout), form, ChosenEnding(choice, form));
}

QByteArray Conversion::StringsBytes(LineEndingChoice choice) const {
    return EncodeInForm(StringsOutput(), m_strings.form, ChosenEnding(choice, m_strings.form));
}

}  // namespace tessaly::core
