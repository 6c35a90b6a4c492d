// libFuzzer target for the conversion engine. Each input is decoded into a layout, a strings
// text, a prefix, a suffix and a program of small choices (see LLVMFuzzerTestOneInput).
//
// For every input the target checks what holds of any text: the records' spans stand in order
// inside the layout with a plain count of lines and columns, names put in place of them leave
// nothing to convert, the merge keeps the strings text and writes every entry, values escaped for
// <string> are well-formed there, and the naming command keeps its promises.
//
// When Qt's QXmlStreamReader reads the layout as well-formed (as the program's file layer demands
// before any conversion), the scan is compared with that independent reading: the records must be
// exactly the text attributes the reader sees, with the reader's tools:ignore, and the converted
// layout read again must differ from the original only in the converted values. Any disagreement
// aborts, so libFuzzer keeps the input.
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/AndroidRules.h"
#include "engine/Engine.h"
#include "engine/Naming.h"
#include "tests/engine/TestSupport.h"

namespace {

using tessaly::LiteralAttribute;
using tessaly::LiteralRecord;
using tessaly::LiteralSet;
using tessaly::ResourceEntryList;
using tessaly::Text;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "engine check failed: %s\n", what);
        std::abort();
    }
}

// The bytes of one field become text: ASCII bytes stand for themselves; 0x80-0xAF stand for
// pieces the scan cares about, so that short inputs reach them; 0xF0 takes the next two bytes as
// any UTF-16 unit (lone surrogates included); other bytes stand for a character outside ASCII.
Text DecodeText(std::string_view bytes) {
    static const std::u16string_view kPieces[48] = {
        u"android:text", u"android:hint", u"android:contentDescription", u"@string/", u"=\"",
        u"\" ", u"android:", u"android:textSize", u"</resources>", u"\r\n", u"<resources>",
        u"\u3042", u"\xD800", u"\xDC00", u"-4", u"'",
        // 0x90 on: markup that holds no attributes, other quotes, suppression and ids.
        u"<!--", u"-->", u"<![CDATA[", u"]]>", u"?attr/", u"tools:ignore=\"HardcodedText\"",
        u"android:title", u"android:id=\"@+id/", u"<T ", u"/>", u"</T>", u"='", u"&amp;",
        u"android:label", u"<?p ", u"<!DOCTYPE T [",
        // 0xA0 on: what XML reads differently from how it is written.
        u"]>", u"<!ENTITY e \"@x\">", u"&e;", u"&#64;", u"&#x3F;", u"&#10;", u"&#9;",
        u"tools:ignore=\"", u"all", u"android:prompt", u"xmlns:android=\"a\" ", u"<resources/>",
        u"<string name=\"", u"</string>", u"\t", u"<L>"};
    Text text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
        } else if (b < 0xB0) {
            text += kPieces[b - 0x80];
        } else if (b == 0xF0 && i + 2 < bytes.size()) {
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i + 1]) |
                                          static_cast<unsigned char>(bytes[i + 2]) << 8);
            i += 2;
        } else {
            text += static_cast<char16_t>(0x3000 + b);
        }
    }
    return text;
}

// Reads the program a byte at a time; past its end every read gives zero.
class Program {
public:
    explicit Program(std::string_view bytes) : bytes_(bytes) {}
    unsigned Next() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0u; }
    Text Piece() {
        const std::size_t length = Next() % 6;
        const std::size_t start = std::min(at_, bytes_.size());
        const std::size_t end = std::min(start + length, bytes_.size());
        at_ = end;
        return DecodeText(bytes_.substr(start, end - start));
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

Text ValueOf(std::u16string_view layout, const LiteralRecord& record) {
    return Text(layout.substr(record.span.begin, record.span.end - record.span.begin));
}

std::vector<tessaly::NamedLiteral> Named(const std::vector<LiteralRecord>& records,
                                         const std::vector<Text>& names) {
    std::vector<tessaly::NamedLiteral> named;
    for (std::size_t i = 0; i < records.size(); ++i) {
        named.push_back({records[i].span, names[i]});
    }
    return named;
}

// ---- Checks that hold for any text ----

// Spans in order inside the text, each the text between a pair of equal quotes.
void CheckSpans(std::u16string_view layout, const std::vector<LiteralRecord>& records) {
    std::size_t previousEnd = 0;
    for (const LiteralRecord& record : records) {
        const auto [begin, end] = record.span;
        Check(begin >= previousEnd && begin <= end && end < layout.size() && begin > 0,
              "spans stand in order inside the text");
        Check((layout[begin - 1] == u'"' || layout[begin - 1] == u'\'') &&
                  layout[end] == layout[begin - 1] &&
                  ValueOf(layout, record).find(layout[end]) == Text::npos,
              "a span is the text between a pair of quotes");
        previousEnd = end + 1;
    }
}

// Line and column as a plain count gives them: lines end at LF, a surrogate pair is one column.
// Only for well-formed text, which holds no lone surrogate.
void CheckLineColumn(std::u16string_view layout, const std::vector<LiteralRecord>& records) {
    std::size_t line = 1;
    std::size_t column = 1;
    std::size_t counted = 0;
    for (const LiteralRecord& record : records) {
        for (; counted < record.span.begin; ++counted) {
            const char16_t c = layout[counted];
            const bool secondHalf = c >= 0xDC00 && c <= 0xDFFF && counted > 0 &&
                                    layout[counted - 1] >= 0xD800 && layout[counted - 1] <= 0xDBFF;
            line += c == u'\n' ? 1 : 0;
            column = c == u'\n' ? 1 : column + (secondHalf ? 0 : 1);
        }
        Check(record.line == line && record.column == column, "line and column are a plain count");
    }
}

// Names in place of every literal: each value gets "@string/" in front (here its own value is
// its name), and the result holds nothing left to convert. Out of order, the names are refused.
void CheckNamesInPlace(std::u16string_view layout, LiteralSet set,
                       const std::vector<LiteralRecord>& records) {
    std::vector<Text> values;
    Text expected;
    std::size_t copied = 0;
    for (const LiteralRecord& record : records) {
        values.push_back(ValueOf(layout, record));
        expected.append(layout.substr(copied, record.span.begin - copied));
        expected += u"@string/";
        copied = record.span.begin;
    }
    expected.append(layout.substr(copied));
    const Text output = tessaly::ApplyResourceNames(layout, Named(records, values));
    Check(output == expected, "names go where the literals stood");
    Check(tessaly::ApplyResourceNames(layout, {}) == layout, "no names change nothing");
    Check(tessaly::ExtractStringResources(output, set).empty(), "a converted layout has no literal");

    std::vector<tessaly::NamedLiteral> named = Named(records, values);
    named.push_back({{layout.size(), layout.size() + 1}, u"x"});
    if (records.size() >= 2 && records.front().span.begin < records.back().span.begin) {
        std::swap(named.front(), named[records.size() - 1]);
        named.pop_back();
    }
    bool refused = false;
    try {
        tessaly::ApplyResourceNames(layout, named);
    } catch (const std::invalid_argument&) {
        refused = true;
    }
    Check(refused, "names out of order or outside the text are refused");
}

Text EntryLine(const tessaly::ResourceEntry& entry) {
    return u"    <string name=\"" + entry.name +
           (tessaly::IsRejectedNonPositionalFormat(entry.value) ? u"\" formatted=\"false\">"
                                                                : u"\">") +
           entry.value + u"</string>\r\n";
}

// The merge keeps the strings text whole and puts every entry line in one block in front of the
// "</resources>" tag's line (after the whole text without one), each line with the same
// indentation of blanks. Where the tag stands (outside comments and CDATA) is checked against the
// XML reader below.
void CheckMerge(std::u16string_view strings, const ResourceEntryList& entries) {
    const Text before = tessaly::MergeStringResources(strings, entries);
    if (entries.empty()) {
        Check(before == strings, "no entries change nothing");
        return;
    }
    const std::size_t tag = tessaly::FindResourcesEndTag(strings);
    std::size_t at = tag == Text::npos ? strings.size() : tag;
    while (tag != Text::npos && at > 0 && (strings[at - 1] == u' ' || strings[at - 1] == u'\t')) {
        --at;
    }
    Check(before.size() > strings.size() &&
              std::u16string_view(before).substr(0, at) == strings.substr(0, at) &&
              std::u16string_view(before).substr(before.size() - (strings.size() - at)) ==
                  strings.substr(at),
          "the strings text is kept, the lines in front of the tag's line");
    std::u16string_view block = std::u16string_view(before).substr(at, before.size() - strings.size());
    if (at > 0 && strings[at - 1] != u'\n') {
        Check(block.starts_with(u"\r\n"), "the entry lines are whole lines");
        block.remove_prefix(2);
    }
    const std::size_t indent = block.find(u'<');
    Check(indent != Text::npos &&
              block.substr(0, indent).find_first_not_of(u" \t") == std::u16string_view::npos,
          "the entry lines are indented with blanks");
    Text expected;
    for (const tessaly::ResourceEntry& entry : entries) {
        expected += Text(block.substr(0, indent)) + EntryLine(entry).substr(4);
    }
    Check(block == expected, "the entry lines are written, each with the same indentation");
}

// Whether content can stand between <string name="…"> and </string>: no '<', every '&' starts
// an entity, no "]]>", no apostrophe without a backslash, and double quotes without one only as
// the pair that wraps the whole content.
bool WellFormedInString(const Text& content) {
    static const std::u16string_view kEntities[] = {u"&lt;", u"&gt;", u"&amp;", u"&quot;",
                                                    u"&apos;"};
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const std::u16string_view rest = std::u16string_view(content).substr(i);
        const char16_t c = content[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'<' || c == u'\'' || rest.starts_with(u"]]>")) {
            return false;
        } else if (c == u'"') {
            ++quotes;
            if (i != 0 && i + 1 != content.size()) {
                return false;
            }
        } else if (c == u'&') {
            const bool named =
                std::any_of(std::begin(kEntities), std::end(kEntities),
                            [&](std::u16string_view e) { return rest.starts_with(e); });
            const std::size_t semicolon = rest.find(u';');
            const bool numeric =
                rest.starts_with(u"&#") && semicolon != Text::npos && semicolon > 2;
            if (!named && !numeric) {
                return false;
            }
        }
    }
    return quotes == 0 || (quotes == 2 && content.size() >= 2);
}

Text Folded(Text name) {
    for (char16_t& c : name) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return name;
}

// Whether a proposed name is one that exists already: a name the user gave a row, or an entry's.
bool IsGivenName(const Text& name, const std::vector<tessaly::NamingRow>& rows,
                 const tessaly::ExistingStrings& existing) {
    for (const tessaly::NamingRow& row : rows) {
        if (row.name == name && row.name != row.generatedName) {
            return true;
        }
    }
    return existing.contains(name);
}

// The naming command over the window's rows after renaming some, repeating some values and
// defining some entries (some of them translated) as the program says.
struct NamingInput {
    std::vector<tessaly::NamingRow> rows;
    tessaly::ExistingStrings existing;
    std::set<Text> translated;
};

NamingInput MakeNamingInput(std::u16string_view layout, const std::vector<LiteralRecord>& records,
                            Program& program) {
    static const Text kNames[] = {u"a", u"b", u"text_1", u"_x", u"class"};
    NamingInput input;
    const Text baseName = program.Next() % 2 == 0 ? Text(u"fragment_button") : program.Piece();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Text placeholder = tessaly::MakeUuidText();
        Check(tessaly::testing::IsUuidText(placeholder), "a placeholder holds a UUID");
        tessaly::NamingRow row{placeholder, placeholder, ValueOf(layout, records[i]),
                               {records[i].attribute, records[i].elementId}, baseName, i + 1};
        const unsigned choice = program.Next() % 8;
        if (choice == 1) {
            row.name = kNames[program.Next() % 5];
        } else if (choice == 2) {
            row.name = program.Piece();
        }
        if (program.Next() % 3 == 0 && !input.rows.empty()) {
            row.value = input.rows[program.Next() % input.rows.size()].value;
        }
        input.rows.push_back(row);
    }
    for (std::size_t n = program.Next() % 4; n > 0 && !input.rows.empty(); --n) {
        const Text content =
            program.Next() % 2 == 0 ? tessaly::EscapeForStringResource(
                                          input.rows[program.Next() % input.rows.size()].value)
                                    : program.Piece();
        const Text name = program.Next() % 2 == 0 ? kNames[program.Next() % 5] : program.Piece();
        input.existing[name] = content;
        if (program.Next() % 3 == 0) {
            input.translated.insert(name);
        }
    }
    return input;
}

void CheckNaming(std::u16string_view layout, const std::vector<LiteralRecord>& records,
                 Program& program, const Text& prefix, const Text& suffix) {
    NamingInput input = MakeNamingInput(layout, records, program);
    const auto& rows = input.rows;
    std::vector<tessaly::NameRule> rules;
    const std::vector<Text> names =
        tessaly::ProposeNames(rows, input.existing, prefix, suffix, input.translated, &rules);
    Check(names.size() == rows.size() && rules.size() == rows.size(), "one name per row");
    std::map<Text, Text> nameByContent;
    std::map<Text, Text> renamedContent;
    for (const tessaly::NamingRow& row : rows) {
        if (row.name != row.generatedName) {
            renamedContent.emplace(row.name, tessaly::EscapeForStringResource(row.value));
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Text content = tessaly::EscapeForStringResource(rows[i].value);
        Check(WellFormedInString(content), "escaped content is well-formed inside <string>");
        if (rows[i].name != rows[i].generatedName) {
            Check(names[i] == rows[i].name && rules[i] == tessaly::NameRule::Renamed,
                  "renamed rows are untouched");
            continue;
        }
        Check(tessaly::IsValidResourceName(names[i]), "every proposed name is valid");
        Check(nameByContent.emplace(content, names[i]).first->second == names[i],
              "one name per escaped text");
        const auto entry = input.existing.find(names[i]);
        Check(entry == input.existing.end() || entry->second == content,
              "no proposed name is an entry with another text");
        Check(input.translated.count(names[i]) == 0 || renamedContent.count(names[i]) != 0,
              "a translated entry is never reused");
        Check(rules[i] != tessaly::NameRule::Reused || entry != input.existing.end(),
              "a reused name is an existing entry");
        for (std::size_t j = 0; j < rows.size(); ++j) {
            Check(names[j] != names[i] ||
                      tessaly::EscapeForStringResource(rows[j].value) == content,
                  "different texts never share a proposed name");
        }
        if (!IsGivenName(names[i], rows, input.existing)) {
            for (std::size_t j = 0; j < rows.size(); ++j) {
                Check(Folded(names[j]) != Folded(names[i]) || names[j] == names[i] ||
                          tessaly::EscapeForStringResource(rows[j].value) == content,
                      "no new name differs from a name of another text only in case");
            }
            for (const auto& [name, written] : input.existing) {
                Check(Folded(name) != Folded(names[i]) || written == content ||
                          input.translated.count(name) != 0,
                      "no new name differs from an entry of another text only in case");
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        input.rows[i].name = names[i];
    }
    Check(tessaly::ProposeNames(input.rows, input.existing, prefix, suffix, input.translated) ==
              names,
          "a second run changes nothing");
}

// ---- The layout as QXmlStreamReader reads it ----

QString ToQ(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct XmlAttribute {
    QString namespaceUri;
    QString name;  // the local name
    QString qualifiedName;
    QString value;
    bool operator==(const XmlAttribute&) const = default;
};

// One token; consecutive character data (CDATA sections included) form one.
struct XmlToken {
    QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
    QString name;
    QString text;
    std::vector<XmlAttribute> attributes;
    bool operator==(const XmlToken&) const = default;
};

const QString kAndroidUri = QStringLiteral("http://schemas.android.com/apk/res/android");
const QString kToolsUri = QStringLiteral("http://schemas.android.com/tools");

// The tokens of a well-formed text; nothing when the reader finds an error. Namespaces are
// resolved, with the android: and tools: prefixes bound to Android's and the tools' namespaces
// around the document, as the scan reads a prefix no element binds. Attributes a DTD adds by
// default are not in the text and left out. A lone surrogate is no XML character, though the
// reader lets some pass.
std::optional<std::vector<XmlToken>> ReadXml(std::u16string_view text) {
    if (!ToQ(text).isValidUtf16()) {
        return std::nullopt;
    }
    QXmlStreamReader reader(ToQ(text));
    reader.addExtraNamespaceDeclaration({QStringLiteral("android"), kAndroidUri});
    reader.addExtraNamespaceDeclaration({QStringLiteral("tools"), kToolsUri});
    std::vector<XmlToken> tokens;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        // Entities a document type declares itself are not read by the program, nor by Android's
        // resource compiler: such a layout is compared on its own promises only.
        if (type == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty()) {
            return std::nullopt;
        }
        if (type == QXmlStreamReader::Characters && !tokens.empty() &&
            tokens.back().type == type) {
            tokens.back().text += reader.text();
            continue;
        }
        XmlToken token{type, reader.qualifiedName().toString(), reader.text().toString(), {}};
        if (type == QXmlStreamReader::ProcessingInstruction) {
            token.name = reader.processingInstructionTarget().toString();
            token.text = reader.processingInstructionData().toString();
        }
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (!attribute.isDefault()) {
                token.attributes.push_back(
                    {attribute.namespaceUri().toString(), attribute.name().toString(),
                     attribute.qualifiedName().toString(), attribute.value().toString()});
            }
        }
        tokens.push_back(std::move(token));
    }
    if (reader.hasError()) {
        return std::nullopt;
    }
    return tokens;
}

std::optional<LiteralAttribute> TextAttribute(const XmlAttribute& xml, LiteralSet set) {
    static const std::pair<const char16_t*, LiteralAttribute> kLayoutTexts[] = {
        {u"text", LiteralAttribute::Text},
        {u"hint", LiteralAttribute::Hint},
        {u"contentDescription", LiteralAttribute::ContentDescription}};
    static const std::pair<const char16_t*, LiteralAttribute> kLintOnly[] = {
        {u"label", LiteralAttribute::Label},
        {u"prompt", LiteralAttribute::Prompt},
        {u"title", LiteralAttribute::Title}};
    if (xml.namespaceUri != kAndroidUri) {
        return std::nullopt;
    }
    for (const auto& [known, attribute] : kLayoutTexts) {
        if (xml.name == QStringView(known)) {
            return attribute;
        }
    }
    for (const auto& [known, attribute] : kLintOnly) {
        if (set == LiteralSet::Lint && xml.name == QStringView(known)) {
            return attribute;
        }
    }
    return std::nullopt;
}

// Lint's reading of tools:ignore: ids separated by commas, spaces around them ignored, compared
// without regard to case.
bool IgnoresHardcodedText(const QString& value) {
    for (const QString& id : value.split(u',')) {
        const QString trimmed = id.trimmed();
        if (trimmed.compare(u"HardcodedText", Qt::CaseInsensitive) == 0 ||
            trimmed.compare(u"all", Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A literal as the reader sees it: which token and attribute, and what the record must say.
struct XmlLiteral {
    std::size_t token = 0;
    std::size_t attribute = 0;
    LiteralAttribute kind = LiteralAttribute::Text;
    QString elementId;
    bool ignored = false;
};

QString IdName(const QString& value) {
    for (const char16_t* head : {u"@+id/", u"@id/"}) {
        if (value.startsWith(QStringView(head))) {
            return value.mid(QStringView(head).size());
        }
    }
    return {};
}

std::vector<XmlLiteral> LiteralsOf(const std::vector<XmlToken>& tokens, LiteralSet set) {
    std::vector<XmlLiteral> literals;
    std::vector<bool> ignoredByElement;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const XmlToken& token = tokens[t];
        if (token.type == QXmlStreamReader::EndElement) {
            ignoredByElement.pop_back();
        }
        if (token.type != QXmlStreamReader::StartElement) {
            continue;
        }
        bool ignored = !ignoredByElement.empty() && ignoredByElement.back();
        QString elementId;
        for (const XmlAttribute& attribute : token.attributes) {
            ignored = ignored || (attribute.namespaceUri == kToolsUri &&
                                  attribute.name == u"ignore" &&
                                  IgnoresHardcodedText(attribute.value));
            elementId = attribute.namespaceUri == kAndroidUri && attribute.name == u"id"
                            ? IdName(attribute.value)
                            : elementId;
        }
        ignoredByElement.push_back(ignored);
        for (std::size_t a = 0; a < token.attributes.size(); ++a) {
            const XmlAttribute& attribute = token.attributes[a];
            const std::optional<LiteralAttribute> kind = TextAttribute(attribute, set);
            const bool reference =
                attribute.value.startsWith(u'@') || attribute.value.startsWith(u'?');
            if (kind && !reference && !attribute.value.isEmpty()) {
                literals.push_back({t, a, *kind, elementId, ignored});
            }
        }
    }
    return literals;
}

// An attribute value as the reader gives it, for a written value without references: line
// breaks read as one line feed, then every line feed and tab as a space.
QString NormalizedValue(std::u16string_view written) {
    QString value = ToQ(written);
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    value.replace(u'\r', u'\n');
    value.replace(u'\n', u' ');
    value.replace(u'\t', u' ');
    return value;
}

// The records are exactly the literals the reader sees, and say what it says of them.
void CheckRecords(std::u16string_view layout, const std::vector<LiteralRecord>& records,
                  const std::vector<XmlToken>& tokens, const std::vector<XmlLiteral>& literals) {
    Check(records.size() == literals.size(), "one record per text attribute the XML reader sees");
    for (std::size_t i = 0; i < records.size(); ++i) {
        const XmlLiteral& literal = literals[i];
        const XmlAttribute& attribute = tokens[literal.token].attributes[literal.attribute];
        const Text written = ValueOf(layout, records[i]);
        Check(written.find(u'&') != Text::npos || NormalizedValue(written) == attribute.value,
              "a record's value is the reader's value");
        Check(records[i].attribute == literal.kind, "a record names the reader's attribute");
        Check(ToQ(records[i].elementId) == literal.elementId, "a record has the reader's id");
        Check(records[i].ignored == literal.ignored, "tools:ignore covers what the reader says");
        Check(!records[i].usesOwnEntity, "no entity of the document's own without its declaration");
    }
}

// Converts with valid names (those the naming command proposes), leaving the literals lint's
// suppression covers when the program says so, and reads the output again: it must be the same
// document but for the converted values, each now "@string/NAME".
void CheckConversionAgainstXml(std::u16string_view layout, const std::vector<LiteralRecord>& records,
                               std::vector<XmlToken> tokens, const std::vector<XmlLiteral>& literals,
                               bool honourIgnore, const Text& prefix, const Text& suffix) {
    std::vector<tessaly::NamingRow> rows;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Text placeholder = tessaly::MakeUuidText();
        rows.push_back({placeholder, placeholder, ValueOf(layout, records[i]),
                        {records[i].attribute, records[i].elementId}, Text(), i + 1});
    }
    const std::vector<Text> names = tessaly::ProposeNames(rows, {}, prefix, suffix);
    std::vector<tessaly::NamedLiteral> named;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (honourIgnore && records[i].ignored) {
            continue;
        }
        named.push_back({records[i].span, names[i]});
        tokens[literals[i].token].attributes[literals[i].attribute].value =
            QStringLiteral("@string/") + ToQ(names[i]);
    }
    const std::optional<std::vector<XmlToken>> output =
        ReadXml(tessaly::ApplyResourceNames(layout, named));
    Check(output.has_value(), "the converted layout is well-formed");
    Check(*output == tokens, "only the converted values change");
}

// A well-formed strings text stays well-formed with the entries of a well-formed layout (valid
// names, values escaped for <string>), and each entry is a <string> element of its name.
void CheckMergeAgainstXml(std::u16string_view strings, const ResourceEntryList& entries) {
    if (strings.find(u"</resources>") == Text::npos || !ReadXml(strings)) {
        return;
    }
    const std::optional<std::vector<XmlToken>> merged =
        ReadXml(tessaly::MergeStringResources(strings, entries));
    Check(merged.has_value(), "merged strings stay well-formed");
    for (const tessaly::ResourceEntry& entry : entries) {
        const XmlAttribute name{QString(), QStringLiteral("name"), QStringLiteral("name"),
                                ToQ(entry.name)};
        Check(std::any_of(merged->begin(), merged->end(),
                          [&](const XmlToken& token) {
                              return token.type == QXmlStreamReader::StartElement &&
                                     token.name == u"string" && !token.attributes.empty() &&
                                     token.attributes.front() == name;
                          }),
              "each merged entry is a <string> element");
    }
}

// Entries as a conversion writes them: valid names, values escaped for <string>.
ResourceEntryList EntriesOf(std::u16string_view layout, const std::vector<LiteralRecord>& records) {
    ResourceEntryList entries;
    for (std::size_t i = 0; i < records.size(); ++i) {
        entries.push_back({u"s_" + tessaly::NameFromText(ValueOf(layout, records[i])) + u"_" +
                               Text(1, static_cast<char16_t>(u'a' + i % 26)),
                           tessaly::EscapeForStringResource(ValueOf(layout, records[i]))});
    }
    return entries;
}

void CheckWellFormedLayout(std::u16string_view layout, const std::vector<XmlToken>& tokens,
                           LiteralSet set, const std::vector<LiteralRecord>& records,
                           Program& program, const Text& prefix, const Text& suffix) {
    const std::vector<XmlLiteral> literals = LiteralsOf(tokens, set);
    CheckRecords(layout, records, tokens, literals);
    CheckLineColumn(layout, records);
    CheckConversionAgainstXml(layout, records, tokens, literals, program.Next() % 2 == 0, prefix,
                              suffix);
}

}  // namespace

// The input's fields are separated by NUL bytes: layout, strings text, prefix, suffix, program
// (the last takes the rest, NULs included).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view fields[5];
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size() && field < 5; ++i) {
        if (i == input.size() || (input[i] == '\0' && field < 4)) {
            fields[field++] = input.substr(start, i - start);
            start = i + 1;
        }
    }
    const Text layout = DecodeText(fields[0]);
    const Text strings = DecodeText(fields[1]);
    const Text prefix = DecodeText(fields[2]);
    const Text suffix = DecodeText(fields[3]);
    Program program(fields[4]);

    const std::optional<std::vector<XmlToken>> tokens = ReadXml(layout);
    {
        const std::vector<LiteralRecord> records =
            tessaly::ExtractStringResources(layout, LiteralSet::Lint);
        CheckSpans(layout, records);
        CheckNamesInPlace(layout, LiteralSet::Lint, records);
        const ResourceEntryList entries = EntriesOf(layout, records);
        CheckMerge(strings, entries);
        if (tokens) {
            CheckWellFormedLayout(layout, *tokens, LiteralSet::Lint, records, program, prefix,
                                  suffix);
            CheckMergeAgainstXml(strings, entries);
        }
        CheckNaming(layout, records, program, prefix, suffix);
    }
    // The strings text read as a layout: any text gives records that keep the same promises.
    const std::vector<LiteralRecord> records = tessaly::ExtractStringResources(strings, LiteralSet::Lint);
    CheckSpans(strings, records);
    CheckNamesInPlace(strings, LiteralSet::Lint, records);
    CheckMerge(layout, EntriesOf(strings, records));
    return 0;
}
