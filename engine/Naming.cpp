#include "engine/Naming.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/AndroidRules.h"

namespace tessaly {
namespace {

constexpr std::size_t kNone = std::u16string_view::npos;

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

LiteralAttribute AttributeBefore(std::u16string_view layout, std::size_t quote) {
    static constexpr std::array<std::pair<std::u16string_view, LiteralAttribute>, 3> kNames = {{
        {u"android:text", LiteralAttribute::Text},
        {u"android:hint", LiteralAttribute::Hint},
        {u"android:contentDescription", LiteralAttribute::ContentDescription},
    }};
    // Every double quote lowers the conversion's flags, so the name that raised one stands
    // after the previous double quote.
    const std::size_t previous = quote == 0 ? kNone : layout.rfind(u'"', quote - 1);
    const std::size_t from = previous == kNone ? 0 : previous + 1;
    for (std::size_t p = quote; p > from; --p) {
        for (const auto& [name, attribute] : kNames) {
            if (MatchAttributeAt(name, layout, p - 1) && p - 1 + name.size() <= quote) {
                return attribute;
            }
        }
    }
    return LiteralAttribute::Text;
}

bool InComment(std::u16string_view layout, std::size_t pos) {
    const std::size_t open = layout.rfind(u"<!--", pos);
    return open != kNone && layout.find(u"-->", open + 4) > pos;
}

// The end of the tag starting at start: the position of its closing '>' outside quoted values,
// or the end of the text.
std::size_t TagEnd(std::u16string_view layout, std::size_t start) {
    char16_t quote = 0;
    for (std::size_t i = start + 1; i < layout.size(); ++i) {
        const char16_t c = layout[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return layout.size();
}

// NAME of an android:id="@+id/NAME" or "@id/NAME" written at the start of attribute.
Text IdValue(std::u16string_view attribute) {
    std::size_t i = std::u16string_view(u"android:id").size();
    while (i < attribute.size() && (IsSpace(attribute[i]) || attribute[i] == u'=')) {
        ++i;
    }
    if (i == attribute.size() || (attribute[i] != u'"' && attribute[i] != u'\'')) {
        return {};
    }
    const std::size_t close = attribute.find(attribute[i], i + 1);
    const std::u16string_view value = attribute.substr(i + 1, close == kNone ? 0 : close - i - 1);
    for (const std::u16string_view form : {u"@+id/", u"@id/"}) {
        if (value.starts_with(form)) {
            return Text(value.substr(form.size()));
        }
    }
    return {};
}

Text ElementId(std::u16string_view tag) {
    char16_t quote = 0;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char16_t c = tag[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (MatchAttributeAt(u"android:id", tag, i)) {
            return IdValue(tag.substr(i));
        }
    }
    return {};
}

// The length of a format marker at the start of text, which starts with '%': %%, or
// %[index$][flags][width][.precision]conversion as Java's formatter reads it; 1 when no
// conversion follows, so that only the '%' is left out.
std::size_t FormatMarkerLength(std::u16string_view text) {
    if (text.starts_with(u"%%")) {
        return 2;
    }
    std::size_t i = 1;
    const auto skip = [&](std::u16string_view set, bool digits) {
        while (i < text.size() &&
               ((digits && IsAsciiDigit(text[i])) || set.find(text[i]) != kNone)) {
            ++i;
        }
    };
    skip(u"$", true);
    skip(u"-#+0,(", false);
    skip(u".", true);
    static constexpr std::u16string_view kConversions = u"bBhHsScCdoxXeEfgGaAtTn";
    if (i == text.size() || kConversions.find(text[i]) == kNone) {
        return 1;
    }
    const bool dateTime = text[i] == u't' || text[i] == u'T';
    return i + (dateTime && i + 1 < text.size() && IsAsciiLetter(text[i + 1]) ? 2 : 1);
}

// The length of an entity at the start of text, which starts with '&'; 1 when there is none.
std::size_t EntityLength(std::u16string_view text) {
    std::size_t i = 1;
    while (i < text.size() &&
           (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == u'#')) {
        ++i;
    }
    return i > 1 && i < text.size() && text[i] == u';' ? i + 1 : 1;
}

// The length of a backslash escape at the start of text: \uXXXX or a backslash and one character.
std::size_t EscapeLength(std::u16string_view text) {
    if (!text.starts_with(u"\\u")) {
        return text.size() > 1 ? 2 : 1;
    }
    std::size_t i = 2;
    while (i < text.size() && i < 6 &&
           (IsAsciiDigit(text[i]) || (text[i] >= u'a' && text[i] <= u'f') ||
            (text[i] >= u'A' && text[i] <= u'F'))) {
        ++i;
    }
    return i;
}

// The ASCII words of a value, lower case, with entities, format markers and escapes left out.
std::vector<Text> AsciiWords(std::u16string_view value) {
    std::vector<Text> words(1);
    for (std::size_t i = 0; i < value.size();) {
        const char16_t c = value[i];
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            words.back() += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
            ++i;
            continue;
        }
        if (!words.back().empty()) {
            words.emplace_back();
        }
        const std::u16string_view rest = value.substr(i);
        i += c == u'%'    ? FormatMarkerLength(rest)
             : c == u'&'  ? EntityLength(rest)
             : c == u'\\' ? EscapeLength(rest)
                          : 1;
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

// A name given to a row, with the row's value as it goes into <string>.
struct HeldName {
    Text name;
    Text content;
};

bool HeldWithOtherContent(const Text& name, const Text& content, const std::vector<HeldName>& held,
                          const ExistingStrings& existing) {
    const auto found = existing.find(name);
    if (found != existing.end() && found->second != content) {
        return true;
    }
    for (const HeldName& h : held) {
        if (h.name == name && h.content != content) {
            return true;
        }
    }
    return false;
}

Text MakeUnique(const Text& name, const Text& content, const std::vector<HeldName>& held,
                const ExistingStrings& existing) {
    Text candidate = name;
    for (int n = 2; HeldWithOtherContent(candidate, content, held, existing); ++n) {
        const std::string digits = std::to_string(n);
        candidate = name + u"_" + Text(digits.begin(), digits.end());
    }
    return candidate;
}

Text ReusableName(const Text& content, const ExistingStrings& existing) {
    for (const auto& [name, written] : existing) {
        if (written == content && IsValidResourceName(name)) {
            return name;
        }
    }
    return {};
}

std::u16string_view ShortName(LiteralAttribute attribute) {
    switch (attribute) {
        case LiteralAttribute::Hint:
            return u"hint";
        case LiteralAttribute::ContentDescription:
            return u"description";
        default:
            return u"text";
    }
}

// Rules 2 to 4 for row number (from 1), each wrapped in prefix and suffix, then rule 4 without
// them as the last resort.
std::vector<Text> CandidateNames(const LiteralPlace& place, std::u16string_view value,
                                 std::size_t number, const NamingSettings& settings) {
    std::vector<Text> bases;
    if (!place.elementId.empty()) {
        bases.push_back(place.attribute == LiteralAttribute::Text
                            ? place.elementId
                            : place.elementId + u"_" + Text(ShortName(place.attribute)));
    }
    if (Text words = NameFromText(value); !words.empty()) {
        bases.push_back(words);
    }
    const std::string digits = std::to_string(number);
    const Text placeName =
        Text(ShortName(place.attribute)) + u"_" + Text(digits.begin(), digits.end());
    bases.push_back(settings.layoutBaseName.empty() ? placeName
                                                    : settings.layoutBaseName + u"_" + placeName);
    std::vector<Text> candidates;
    for (const Text& base : bases) {
        candidates.push_back(settings.prefix + base + settings.suffix);
    }
    candidates.push_back(bases.back());
    candidates.push_back(placeName);
    return candidates;
}

Text ProposeName(const LiteralPlace& place, std::u16string_view value, std::size_t number,
                 const NamingSettings& settings) {
    for (const Text& candidate : CandidateNames(place, value, number, settings)) {
        if (IsValidResourceName(candidate)) {
            return candidate;
        }
    }
    return {};  // not reached: the short name and the number always make a valid name
}

}  // namespace

LiteralPlace FindLiteralPlace(std::u16string_view rewrittenLayout,
                              std::u16string_view generatedName) {
    LiteralPlace place;
    const std::size_t pos = rewrittenLayout.find(u"@string/" + Text(generatedName));
    if (pos == kNone) {
        return place;
    }
    place.attribute = AttributeBefore(rewrittenLayout, pos == 0 ? 0 : pos - 1);
    const std::size_t start = rewrittenLayout.rfind(u'<', pos);
    if (InComment(rewrittenLayout, pos) || start == kNone || start + 1 == rewrittenLayout.size()) {
        return place;
    }
    const char16_t kind = rewrittenLayout[start + 1];
    const std::size_t end = TagEnd(rewrittenLayout, start);
    if (kind == u'/' || kind == u'!' || kind == u'?' || end < pos) {
        return place;
    }
    place.elementId = ElementId(rewrittenLayout.substr(start, end - start));
    return place;
}

Text NameFromText(std::u16string_view value) {
    constexpr std::size_t kMaxWords = 5;
    constexpr std::size_t kMaxLength = 40;
    Text name;
    std::size_t count = 0;
    for (const Text& word : AsciiWords(value)) {
        if (count == kMaxWords) {
            break;
        }
        if (name.size() + (name.empty() ? 0 : 1) + word.size() > kMaxLength) {
            name = name.empty() ? word.substr(0, kMaxLength) : name;
            break;
        }
        name += name.empty() ? word : u"_" + word;
        ++count;
    }
    return !name.empty() && IsAsciiDigit(name[0]) ? u"text_" + name : name;
}

std::vector<Text> ProposeResourceNames(const StringResourceTable& table,
                                       const ResourceEntryList& rows,
                                       const ExistingStrings& existing,
                                       const NamingSettings& settings) {
    const auto generated = [&](std::size_t i) {
        return i < table.generatedNames.size() && rows[i].name == table.generatedNames[i];
    };
    std::vector<Text> names;
    std::vector<HeldName> held;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        names.push_back(rows[i].name);
        if (!generated(i)) {
            held.push_back({rows[i].name, EscapeForStringResource(rows[i].value)});
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!generated(i)) {
            continue;
        }
        const Text content = EscapeForStringResource(rows[i].value);
        Text name = ReusableName(content, existing);
        if (name.empty()) {
            const LiteralPlace place = FindLiteralPlace(table.rewrittenLayout, rows[i].name);
            name = MakeUnique(ProposeName(place, rows[i].value, i + 1, settings), content, held,
                              existing);
        }
        held.push_back({name, content});
        names[i] = name;
    }
    return names;
}

}  // namespace tessaly
