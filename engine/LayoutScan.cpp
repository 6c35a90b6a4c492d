// The layout scan: reads a layout as an XML reader would and gives one record per literal text.
//
// Written by hand rather than with an XML library because the conversion must rewrite nothing
// but the converted values, character for character: it needs the exact place of each attribute
// value in the text as written, entities and line breaks unread. Qt's QXmlStreamReader, expat
// and libxml2 give places of tags at best, and only after decoding the values. Whether the
// text is well-formed is told by QXmlStreamReader in the program's file layer before any
// conversion; this scan gives a result for any text, so that it never depends on that check.
#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/Engine.h"

namespace tessaly {
namespace {

constexpr std::size_t kNotFound = std::u16string_view::npos;

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether a tools:ignore value names lint's check of hard-coded texts.
bool IgnoresHardcodedText(std::u16string_view value) {
    for (;;) {
        const std::size_t comma = value.find(u',');
        const std::u16string_view id = Trim(value.substr(0, comma));
        if (EqualsIgnoringCase(id, u"HardcodedText") || EqualsIgnoringCase(id, u"all")) {
            return true;
        }
        if (comma == kNotFound) {
            return false;
        }
        value.remove_prefix(comma + 1);
    }
}

constexpr std::pair<std::u16string_view, char16_t> kPredefinedEntities[] = {
    {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};

// The value as XML reads it: a line break (CR LF, CR or LF) or tab written as it is read as one
// space, the predefined entities and character references replaced by their characters. An
// entity of the document type's own is left as written (see UsesOwnEntity).
Text Decoded(std::u16string_view value) {
    Text out;
    out.reserve(value.size());
    std::size_t semicolon = 0;  // the first ';' at or after the last '&' met; npos: none is left
    for (std::size_t i = 0; i < value.size();) {
        if (value[i] == u'&' && semicolon != kNotFound && semicolon <= i) {
            semicolon = value.find(u';', i);
        }
        if (value[i] != u'&' || semicolon == kNotFound) {
            const char16_t c = value[i++];
            if (c == u'\r' && i < value.size() && value[i] == u'\n') {
                ++i;
            }
            out += c == u'\r' || c == u'\n' || c == u'\t' ? u' ' : c;
            continue;
        }
        const std::u16string_view reference = value.substr(i, semicolon + 1 - i);
        bool replaced = false;
        for (const auto& [entity, character] : kPredefinedEntities) {
            if (reference == entity) {
                out += character;
                replaced = true;
            }
        }
        if (!replaced && reference.starts_with(u"&#")) {
            const bool hex = reference.size() > 2 && (reference[2] == u'x');
            char32_t code = 0;
            bool valid = reference.size() > (hex ? 4u : 3u);
            for (std::size_t k = hex ? 3 : 2; valid && k + 1 < reference.size(); ++k) {
                const char16_t c = reference[k];
                const int digit = c >= u'0' && c <= u'9'         ? c - u'0'
                                  : hex && c >= u'a' && c <= u'f' ? c - u'a' + 10
                                  : hex && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                                  : -1;
                valid = digit >= 0 && code <= 0x10FFFF;
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit < 0 ? 0 : digit);
            }
            if (valid && code <= 0x10FFFF) {
                if (code >= 0x10000) {
                    out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                    out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
                } else {
                    out += static_cast<char16_t>(code);
                }
                replaced = true;
            }
        }
        if (!replaced) {
            out += reference;
        }
        i = semicolon + 1;
    }
    return out;
}

// Whether the value, as written, refers to an entity other than XML's five: one that the
// document type declares itself, whose text only that declaration tells.
bool UsesOwnEntity(std::u16string_view value) {
    for (std::size_t at = value.find(u'&'); at != kNotFound; at = value.find(u'&', at + 1)) {
        const std::u16string_view rest = value.substr(at);
        const std::u16string_view reference = rest.substr(0, rest.find(u';') + 1);
        if (!rest.starts_with(u"&#") &&
            std::none_of(std::begin(kPredefinedEntities), std::end(kPredefinedEntities),
                         [&](const auto& entity) { return entity.first == reference; })) {
            return true;
        }
    }
    return false;
}

// NAME of "@+id/NAME" or "@id/NAME"; empty for any other value.
Text IdName(std::u16string_view value) {
    for (const std::u16string_view head : {u"@+id/", u"@id/"}) {
        if (value.starts_with(head)) {
            return Text(value.substr(head.size()));
        }
    }
    return {};
}

// The namespaces an attribute's prefix may stand for, as far as the scan cares.
enum class Namespace { None, Android, Tools };

constexpr std::u16string_view kAndroidUri = u"http://schemas.android.com/apk/res/android";
constexpr std::u16string_view kToolsUri = u"http://schemas.android.com/tools";

// The sets an attribute belongs to, one bit each.
constexpr unsigned Bit(LiteralSet set) {
    return 1u << static_cast<unsigned>(set);
}
constexpr unsigned kInLayouts = Bit(LiteralSet::Lint);

struct TextAttribute {
    std::u16string_view localName;  // in Android's namespace
    LiteralAttribute attribute;
    unsigned sets;
};
constexpr std::array<TextAttribute, 13> kTextAttributes = {{
    {u"text", LiteralAttribute::Text, kInLayouts},
    {u"hint", LiteralAttribute::Hint, kInLayouts},
    {u"contentDescription", LiteralAttribute::ContentDescription, kInLayouts},
    {u"label", LiteralAttribute::Label, Bit(LiteralSet::Lint) | Bit(LiteralSet::Manifest)},
    {u"prompt", LiteralAttribute::Prompt, Bit(LiteralSet::Lint)},
    {u"title", LiteralAttribute::Title, Bit(LiteralSet::Lint) | Bit(LiteralSet::Preferences)},
    {u"summary", LiteralAttribute::Summary, Bit(LiteralSet::Preferences)},
    {u"summaryOn", LiteralAttribute::SummaryOn, Bit(LiteralSet::Preferences)},
    {u"summaryOff", LiteralAttribute::SummaryOff, Bit(LiteralSet::Preferences)},
    {u"dialogTitle", LiteralAttribute::DialogTitle, Bit(LiteralSet::Preferences)},
    {u"dialogMessage", LiteralAttribute::DialogMessage, Bit(LiteralSet::Preferences)},
    {u"positiveButtonText", LiteralAttribute::PositiveButtonText, Bit(LiteralSet::Preferences)},
    {u"negativeButtonText", LiteralAttribute::NegativeButtonText, Bit(LiteralSet::Preferences)},
}};

const TextAttribute* FindTextAttribute(std::u16string_view localName, LiteralSet set) {
    for (const TextAttribute& candidate : kTextAttributes) {
        if (candidate.localName == localName && (candidate.sets & Bit(set)) != 0) {
            return &candidate;
        }
    }
    return nullptr;
}

// The manifest's elements whose label the system shows.
bool ShowsLabel(std::u16string_view element) {
    constexpr std::array<std::u16string_view, 6> kElements = {
        u"application", u"activity", u"activity-alias", u"service", u"receiver", u"provider"};
    return std::find(kElements.begin(), kElements.end(), element) != kElements.end();
}

struct Attribute {
    std::u16string_view name;
    LiteralSpan value;
};

// One start tag: its attributes in order, where it ends, and whether it closes itself.
struct StartTag {
    std::u16string_view name;  // the element's name as written
    std::vector<Attribute> attributes;
    std::size_t end = 0;
    bool selfClosing = false;
};

bool EndsName(char16_t c) {
    return IsSpace(c) || c == u'=' || c == u'>' || c == u'/' || c == u'<' || c == u'"' ||
           c == u'\'';
}

// Reads the start tag whose '<' stands at lt. Malformed text still ends the tag somewhere, and
// every step moves on, so any text is read once.
StartTag ReadStartTag(std::u16string_view text, std::size_t lt, std::vector<Attribute>& reuse) {
    StartTag tag;
    tag.attributes.swap(reuse);
    tag.attributes.clear();
    std::size_t i = lt + 1;
    while (i < text.size() && !EndsName(text[i])) {
        ++i;  // the element's name
    }
    tag.name = text.substr(lt + 1, i - lt - 1);
    while (i < text.size()) {
        const char16_t c = text[i];
        if (IsSpace(c)) {
            ++i;
        } else if (c == u'>') {
            ++i;
            break;
        } else if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'>') {
            tag.selfClosing = true;
            i += 2;
            break;
        } else if (c == u'<') {
            break;  // not well-formed: a new tag starts here
        } else {
            const std::size_t nameBegin = i;
            while (i < text.size() && !EndsName(text[i])) {
                ++i;
            }
            const std::u16string_view name = text.substr(nameBegin, i - nameBegin);
            std::size_t j = i;
            while (j < text.size() && IsSpace(text[j])) {
                ++j;
            }
            if (j < text.size() && text[j] == u'=') {
                ++j;
                while (j < text.size() && IsSpace(text[j])) {
                    ++j;
                }
                if (j < text.size() && (text[j] == u'"' || text[j] == u'\'')) {
                    const std::size_t close = text.find(text[j], j + 1);
                    if (close == kNotFound) {
                        i = text.size();  // an unclosed value runs to the end of the text
                        break;
                    }
                    tag.attributes.push_back({name, {j + 1, close}});
                    i = close + 1;
                    continue;
                }
                i = j;
            } else if (name.empty()) {
                ++i;  // a stray quote or slash
            }
        }
    }
    tag.end = i;
    return tag;
}

// The end of a markup construct that is not an element's tag (a comment, a CDATA section, a
// processing instruction, a declaration), or kNotFound for a start or end tag.
std::size_t OtherMarkupEnd(std::u16string_view text, std::size_t lt) {
    const std::u16string_view rest = text.substr(lt);
    const auto endOf = [&](std::size_t from, std::u16string_view close) {
        const std::size_t at = text.find(close, lt + from);
        return at == kNotFound ? text.size() : at + close.size();
    };
    if (rest.starts_with(u"<!--")) {
        return endOf(4, u"-->");
    }
    if (rest.starts_with(u"<![CDATA[")) {
        return endOf(9, u"]]>");
    }
    if (rest.starts_with(u"<?")) {
        return endOf(2, u"?>");
    }
    if (!rest.starts_with(u"<!")) {
        return kNotFound;
    }
    // A declaration such as <!DOCTYPE …>: quoted parts, and comments and processing instructions
    // in an internal subset in [ ], may hold '>', ']' or quotes.
    int depth = 0;
    for (std::size_t i = lt + 2; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (depth > 0 && c == u'<' && (text.substr(i).starts_with(u"<!--") ||
                                       text.substr(i).starts_with(u"<?"))) {
            const std::u16string_view close = text[i + 1] == u'!' ? u"-->" : u"?>";
            const std::size_t end = text.find(close, i + 2);
            if (end == kNotFound) {
                return text.size();
            }
            i = end + close.size() - 1;
        } else if (c == u'"' || c == u'\'') {
            const std::size_t close = text.find(c, i + 1);
            if (close == kNotFound) {
                return text.size();
            }
            i = close;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && depth > 0) {
            --depth;
        } else if (c == u'>' && depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// Line and column of places met in the order of the text, counted from the last place asked
// for, so that the whole text is counted once.
class Places {
public:
    explicit Places(std::u16string_view text) : m_text(text) {}
    void MoveTo(std::size_t to, LiteralRecord& record) {
        for (; m_at < to; ++m_at) {
            const char16_t c = m_text[m_at];
            if (c == u'\n') {
                ++m_line;
                m_column = 1;
            } else if (c < 0xDC00 || c > 0xDFFF) {
                ++m_column;  // the second half of a surrogate pair adds nothing
            }
        }
        record.line = m_line;
        record.column = m_column;
    }

private:
    std::u16string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
    std::size_t m_column = 1;
};

std::u16string_view ValueOf(std::u16string_view text, const Attribute& attribute) {
    return text.substr(attribute.value.begin, attribute.value.end - attribute.value.begin);
}

// An attribute's name resolved: its namespace and its local name.
struct ResolvedName {
    Namespace space = Namespace::None;
    std::u16string_view localName;
    bool Is(Namespace inSpace, std::u16string_view name) const {
        return space == inSpace && localName == name;
    }
};

// The prefixes the open elements bind with xmlns: attributes, innermost last, so that an
// attribute is known by its namespace, whatever its prefix. A prefix no open element binds keeps
// its usual meaning, android: Android's and tools: the tools', as in elements copied out of a
// layout whose root declares them.
class Prefixes {
public:
    // Binds the prefixes the tag declares, for its own attributes and the elements inside it.
    void Open(std::u16string_view text, const StartTag& tag) {
        m_opened.push_back(m_declared.size());
        for (const Attribute& attribute : tag.attributes) {
            if (attribute.name.starts_with(u"xmlns:")) {
                const Text uri = Decoded(ValueOf(text, attribute));
                const std::u16string_view prefix = attribute.name.substr(6);
                m_bound[prefix].push_back(uri == kAndroidUri ? Namespace::Android
                                          : uri == kToolsUri ? Namespace::Tools
                                                             : Namespace::None);
                m_declared.push_back(prefix);
            }
        }
    }
    // Ends the bindings of the innermost open element.
    void Close() {
        if (m_opened.empty()) {
            return;
        }
        for (std::size_t i = m_opened.back(); i < m_declared.size(); ++i) {
            m_bound[m_declared[i]].pop_back();
        }
        m_declared.resize(m_opened.back());
        m_opened.pop_back();
    }
    ResolvedName Resolve(std::u16string_view name) const {
        const std::size_t colon = name.find(u':');
        if (colon == kNotFound) {
            return {Namespace::None, name};  // an attribute without a prefix is in no namespace
        }
        const std::u16string_view prefix = name.substr(0, colon);
        const std::u16string_view localName = name.substr(colon + 1);
        const auto found = m_bound.find(prefix);
        if (found != m_bound.end() && !found->second.empty()) {
            return {found->second.back(), localName};
        }
        return {prefix == u"android" ? Namespace::Android
                : prefix == u"tools" ? Namespace::Tools
                                     : Namespace::None,
                localName};
    }

private:
    std::unordered_map<std::u16string_view, std::vector<Namespace>> m_bound;
    std::vector<std::u16string_view> m_declared;  // by the open elements, in order
    std::vector<std::size_t> m_opened;  // for each open element: where its declarations begin
};

// Adds the records of one start tag's literals.
void AddLiterals(std::u16string_view text, const StartTag& tag, const Prefixes& prefixes,
                 bool ignored, LiteralSet set, Places& places,
                 std::vector<LiteralRecord>& records) {
    Text elementId;
    LiteralSpan idAttribute;
    Text key;  // a preference's android:key, which names it as an id names a view
    for (const Attribute& attribute : tag.attributes) {
        const ResolvedName name = prefixes.Resolve(attribute.name);
        if (name.Is(Namespace::Android, u"id")) {
            elementId = IdName(Decoded(ValueOf(text, attribute)));
            // The names and values are views of the text: the attribute runs from its name to
            // the quote after its value.
            idAttribute = {static_cast<std::size_t>(attribute.name.data() - text.data()),
                           attribute.value.end + 1};
        } else if (set == LiteralSet::Preferences && name.Is(Namespace::Android, u"key")) {
            key = Decoded(ValueOf(text, attribute));
        }
    }
    if (elementId.empty() && !key.empty() && key.front() != u'@' && key.front() != u'?') {
        elementId = key;
    }
    const auto nameAt = static_cast<std::size_t>(tag.name.data() - text.data());
    const LiteralSpan element{nameAt, nameAt + tag.name.size()};
    for (const Attribute& attribute : tag.attributes) {
        const ResolvedName name = prefixes.Resolve(attribute.name);
        const TextAttribute* found =
            name.space == Namespace::Android ? FindTextAttribute(name.localName, set) : nullptr;
        if (found == nullptr || (set == LiteralSet::Manifest && !ShowsLabel(tag.name))) {
            continue;
        }
        const LiteralSpan span = attribute.value;
        // A reference may be written with a character reference (&#64;string/x): what counts is
        // the value as XML reads it.
        const char16_t first = span.end == span.begin ? 0
                               : text[span.begin] == u'&'
                                   ? Decoded(ValueOf(text, attribute)).front()
                                   : text[span.begin];
        if (span.end == span.begin || first == u'@' || first == u'?') {
            continue;  // empty (as lint reads it), or a reference
        }
        if (set == LiteralSet::Manifest &&
            ValueOf(text, attribute).find(u"${") != std::u16string_view::npos) {
            continue;  // the build puts its own text there
        }
        LiteralRecord record{span, found->attribute, elementId, 1, 1, ignored,
                             UsesOwnEntity(ValueOf(text, attribute)), element, idAttribute};
        places.MoveTo(span.begin, record);
        records.push_back(std::move(record));
    }
}

bool TagIgnores(std::u16string_view text, const StartTag& tag, const Prefixes& prefixes) {
    for (const Attribute& attribute : tag.attributes) {
        if (prefixes.Resolve(attribute.name).Is(Namespace::Tools, u"ignore") &&
            IgnoresHardcodedText(Decoded(ValueOf(text, attribute)))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<LiteralRecord> ExtractStringResources(std::u16string_view layout, LiteralSet set) {
    std::vector<LiteralRecord> records;
    std::vector<bool> open;  // for each open element: whether lint's suppression covers it
    Prefixes prefixes;       // bound by the open elements
    std::vector<Attribute> attributes;
    Places places(layout);
    std::size_t at = 0;
    for (;;) {
        const std::size_t lt = layout.find(u'<', at);
        if (lt == kNotFound) {
            break;
        }
        const std::size_t otherEnd = OtherMarkupEnd(layout, lt);
        if (otherEnd != kNotFound) {
            at = otherEnd;
        } else if (lt + 1 < layout.size() && layout[lt + 1] == u'/') {
            const std::size_t gt = layout.find(u'>', lt);
            at = gt == kNotFound ? layout.size() : gt + 1;
            if (!open.empty()) {
                open.pop_back();
                prefixes.Close();
            }
        } else {
            StartTag tag = ReadStartTag(layout, lt, attributes);
            prefixes.Open(layout, tag);
            const bool ignored =
                (!open.empty() && open.back()) || TagIgnores(layout, tag, prefixes);
            AddLiterals(layout, tag, prefixes, ignored, set, places, records);
            if (tag.selfClosing) {
                prefixes.Close();
            } else {
                open.push_back(ignored);
            }
            at = tag.end;
            attributes.swap(tag.attributes);
        }
    }
    return records;
}

namespace {

// "</resources>" at the start of `text`, with any white space XML allows before the '>'.
bool IsResourcesEndTag(std::u16string_view text) {
    constexpr std::u16string_view kName = u"</resources";
    if (!text.starts_with(kName)) {
        return false;
    }
    const std::size_t end = text.find_first_not_of(u" \t\r\n", kName.size());
    return end != kNotFound && text[end] == u'>';
}

}  // namespace

Text AttributeName(LiteralAttribute attribute) {
    for (const TextAttribute& candidate : kTextAttributes) {
        if (candidate.attribute == attribute) {
            return u"android:" + Text(candidate.localName);
        }
    }
    return {};
}

std::size_t FindResourcesEndTag(std::u16string_view strings) {
    for (std::size_t at = strings.find(u'<'); at != kNotFound; at = strings.find(u'<', at + 1)) {
        const std::size_t otherEnd = OtherMarkupEnd(strings, at);
        if (otherEnd != kNotFound) {
            at = otherEnd - 1;
        } else if (IsResourcesEndTag(strings.substr(at))) {
            return at;
        }
    }
    return kNotFound;
}

Text ApplyResourceNames(std::u16string_view layout, const std::vector<NamedLiteral>& literals) {
    Text output;
    output.reserve(layout.size() + literals.size() * 32);
    std::size_t copied = 0;  // layout[0, copied) is in output
    for (const NamedLiteral& literal : literals) {
        const LiteralSpan span = literal.span;
        if (span.begin < copied || span.end < span.begin || span.end > layout.size()) {
            throw std::invalid_argument(
                "ApplyResourceNames: the literals overlap, stand out of order or outside the text");
        }
        output.append(layout.substr(copied, span.begin - copied));
        output += u"@string/";
        output += literal.name;
        copied = span.end;
    }
    output.append(layout.substr(copied));
    return output;
}

}  // namespace tessaly
