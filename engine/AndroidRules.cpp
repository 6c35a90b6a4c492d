#include "engine/AndroidRules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tessaly {
namespace {

// What one piece of an attribute value shows: nothing, a space, or anything else.
enum class Shown { Nothing, Space, Other };

// One piece of an attribute value (a character, a line break, an entity or a backslash escape)
// as it is to be written inside <string>.
struct Piece {
    Text text;
    std::size_t length = 1;  // characters of the attribute value it stands for
    Shown shown = Shown::Other;
    bool needsQuotes = false;  // only quoted content keeps it as the attribute showed it
    bool endsText = false;     // the attribute showed nothing from here on
};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int HexValue(char16_t c) {
    if (IsDigit(c)) {
        return c - u'0';
    }
    return (c >= u'a' ? c - u'a' : c - u'A') + 10;
}

// An entity at the start of text: its length and the character it stands for; length 0 when
// text does not start with one XML knows without a document type.
struct Entity {
    std::size_t length = 0;
    char32_t code = 0;
};

Entity ReadNumericEntity(std::u16string_view text) {
    const bool hex = text.size() > 2 && text[2] == u'x';
    std::size_t i = hex ? 3 : 2;
    const std::size_t firstDigit = i;
    char32_t code = 0;
    for (; i < text.size() && (hex ? IsHexDigit(text[i]) : IsDigit(text[i])); ++i) {
        // Beyond the last character of Unicode the exact value no longer matters.
        code = std::min<char32_t>(code * (hex ? 16 : 10) + HexValue(text[i]), 0x110000);
    }
    if (i == firstDigit || i == text.size() || text[i] != u';') {
        return {};
    }
    return {i + 1, code};
}

Entity ReadEntity(std::u16string_view text) {
    if (text.starts_with(u"&#")) {
        return ReadNumericEntity(text);
    }
    static constexpr std::array<std::pair<std::u16string_view, char32_t>, 5> kNamed = {{
        {u"&lt;", U'<'},
        {u"&gt;", U'>'},
        {u"&amp;", U'&'},
        {u"&quot;", U'"'},
        {u"&apos;", U'\''},
    }};
    for (const auto& [name, code] : kNamed) {
        if (text.starts_with(name)) {
            return {name.size(), code};
        }
    }
    return {};
}

Piece ReadEntityPiece(std::u16string_view text) {
    const Entity entity = ReadEntity(text);
    if (entity.length == 0) {
        return {u"&amp;"};
    }
    const Text written(text.substr(0, entity.length));
    switch (entity.code) {
        case U'\n':
            return {u"\\n", entity.length};
        case U'\t':
            return {u"\\t", entity.length};
        case U'\'':
        case U'"':
            return {u"\\" + written, entity.length};
        case U'\r':
            return {written, entity.length, Shown::Other, true};
        case U' ':
            return {written, entity.length, Shown::Space};
        default:
            return {written, entity.length};
    }
}

// A piece that does not start with a backslash.
Piece ReadPlainPiece(std::u16string_view text) {
    switch (text[0]) {
        case u'\r':
            return {u" ", text.starts_with(u"\r\n") ? 2u : 1u, Shown::Space};
        case u'\n':
        case u'\t':
        case u' ':
            return {u" ", 1, Shown::Space};
        case u'\'':
            return {u"\\'"};
        case u'"':
            return {u"\\\""};
        case u'<':
            return {u"&lt;"};
        case u'&':
            return ReadEntityPiece(text);
        default:
            return {Text(1, text[0])};
    }
}

bool IsUnicodeEscape(std::u16string_view text) {
    return text.size() >= 6 && std::all_of(text.begin() + 2, text.begin() + 6, IsHexDigit);
}

// A backslash escape keeps the escaped piece as written, unless that would break the document or
// hold a line break, which the attribute showed as a space. An escaped line feed or tab reference
// shows a line feed or tab, which only \n or \t keeps at the end of a <string>.
Piece ReadPiece(std::u16string_view text) {
    if (text[0] != u'\\') {
        return ReadPlainPiece(text);
    }
    if (text.size() == 1) {
        return {u"\\", 1, Shown::Nothing};
    }
    if (text[1] == u'u' && !IsUnicodeEscape(text)) {
        return {{}, text.size(), Shown::Nothing, false, true};
    }
    Piece escaped = ReadPlainPiece(text.substr(1));
    escaped.length += 1;
    if (escaped.text == u"\\n" || escaped.text == u"\\t") {
        return escaped;
    }
    if (escaped.text.starts_with(u'\\')) {
        escaped.text = text.substr(1, escaped.length - 1);
    }
    escaped.text.insert(0, 1, u'\\');
    return escaped;
}

}  // namespace

Text EscapeForStringResource(std::u16string_view attributeValue) {
    Text body;
    bool needsQuotes = false;
    Shown first = Shown::Nothing;
    Shown last = Shown::Nothing;
    bool endsInLoneBackslash = false;
    for (std::size_t i = 0; i < attributeValue.size();) {
        Piece piece = ReadPiece(attributeValue.substr(i));
        if (piece.endsText) {
            break;
        }
        if (piece.text == u">" && body.ends_with(u"]]")) {
            piece.text = u"&gt;";
        }
        if (piece.shown != Shown::Nothing) {
            needsQuotes |= piece.shown == Shown::Space && last == Shown::Space;
            first = first == Shown::Nothing ? piece.shown : first;
            last = piece.shown;
        }
        needsQuotes |= piece.needsQuotes;
        endsInLoneBackslash = piece.shown == Shown::Nothing;
        body += piece.text;
        i += piece.length;
    }
    needsQuotes |= first == Shown::Space || last == Shown::Space;
    if (needsQuotes) {
        if (endsInLoneBackslash) {
            body.pop_back();
        }
        return u"\"" + body + u"\"";
    }
    if (attributeValue.size() > 1 && (attributeValue[0] == u'?' || attributeValue[0] == u'@')) {
        body.insert(0, 1, u'\\');
    }
    return body;
}

bool IsValidResourceName(std::u16string_view name) {
    // Java's reserved words and literals; '_' alone has been reserved since Java 9.
    static constexpr std::array<std::u16string_view, 54> kJavaWords = {
        u"_",         u"abstract",   u"assert",       u"boolean",    u"break",    u"byte",
        u"case",      u"catch",      u"char",         u"class",      u"const",    u"continue",
        u"default",   u"do",         u"double",       u"else",       u"enum",     u"extends",
        u"false",     u"final",      u"finally",      u"float",      u"for",      u"goto",
        u"if",        u"implements", u"import",       u"instanceof", u"int",      u"interface",
        u"long",      u"native",     u"new",          u"null",       u"package",  u"private",
        u"protected", u"public",     u"return",       u"short",      u"static",   u"strictfp",
        u"super",     u"switch",     u"synchronized", u"this",       u"throw",    u"throws",
        u"transient", u"true",       u"try",          u"void",       u"volatile", u"while",
    };
    if (name.empty() || IsDigit(name[0]) || name[0] == u'.') {
        return false;
    }
    for (const char16_t c : name) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && !IsDigit(c) && c != u'_' && c != u'.') {
            return false;
        }
    }
    return std::find(kJavaWords.begin(), kJavaWords.end(), name) == kJavaWords.end();
}

bool IsRejectedNonPositionalFormat(std::u16string_view content) {
    std::size_t conversions = 0;
    bool nonPositional = false;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::size_t i = 0;
    while (i < content.size()) {
        if (content[i] != u'%' || i + 1 == content.size()) {
            ++i;
            continue;
        }
        ++i;  // past the '%'
        if (content[i] == u'%' || content[i] == u'n') {
            ++i;  // a literal percent sign, or a line separator: no argument
            continue;
        }
        ++conversions;
        const std::size_t digits = i;
        while (i < content.size() && isDigit(content[i])) {
            ++i;
        }
        if (i > digits) {
            nonPositional = nonPositional || (i < content.size() && content[i] != u'$');
        } else if (content[i] == u'<') {
            nonPositional = true;  // "the previous argument" moves with a translation's order
            ++i;
            if (i < content.size() && content[i] == u'$') {
                ++i;
            }
        } else {
            nonPositional = true;
        }
        while (i < content.size() && (content[i] == u'-' || content[i] == u'#' ||
                                      content[i] == u'+' || content[i] == u' ' ||
                                      content[i] == u',' || content[i] == u'(' ||
                                      isDigit(content[i]))) {
            ++i;  // flags and width
        }
        if (i < content.size() && std::u16string_view(u"DFKMWZkmwyz").find(content[i]) !=
                                      std::u16string_view::npos) {
            return false;  // a time format, which aapt2 does not check
        }
        if (i < content.size()) {
            ++i;
        }
    }
    return conversions > 1 && nonPositional;
}

}  // namespace tessaly
