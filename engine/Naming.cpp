#include "engine/Naming.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <locale>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// The value with every entity, format marker and backslash escape replaced by one space: the
// characters a reader sees as written.
Text PlainCharacters(std::u16string_view value) {
    Text plain;
    for (std::size_t i = 0; i < value.size();) {
        const char16_t c = value[i];
        const std::u16string_view rest = value.substr(i);
        const std::size_t length = c == u'%'    ? FormatMarkerLength(rest)
                                   : c == u'&'  ? EntityLength(rest)
                                   : c == u'\\' ? EscapeLength(rest)
                                                : 0;
        plain += length == 0 ? c : u' ';
        i += length == 0 ? 1 : length;
    }
    return plain;
}

// The ASCII words of a value, lower case, with entities, format markers and escapes left out.
std::vector<Text> AsciiWords(std::u16string_view value) {
    std::vector<Text> words(1);
    for (const char16_t c : PlainCharacters(value)) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            words.back() += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

// Whether the code point, outside ASCII, is of a Unicode letter category. The standard library
// knows the categories only through a locale; C.UTF-8 comes with glibc itself. Without it, every
// character outside ASCII counts as a letter, which leans to the honest place name.
bool IsOtherLetter(char32_t c) {
    static const std::optional<std::locale> kLocale = []() -> std::optional<std::locale> {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }();
    if (!kLocale) {
        return true;
    }
    return std::use_facet<std::ctype<wchar_t>>(*kLocale).is(std::ctype_base::alpha,
                                                            static_cast<wchar_t>(c));
}

// The names given so far (by the user, then by this run): name -> each content it stands for, as
// the row's value goes into <string>; no content for an existing entry that no row may take
// (one translated into another text).
using HeldNames = std::multimap<Text, std::optional<Text>>;

bool HeldWithOtherContent(const Text& name, const Text& content, const HeldNames& held,
                          const ExistingStrings& existing) {
    const auto found = existing.find(name);
    if (found != existing.end() && found->second != content) {
        return true;
    }
    const auto [from, to] = held.equal_range(name);
    return std::any_of(from, to, [&](const auto& h) { return h.second != content; });
}

Text MakeUnique(const Text& name, const Text& content, const HeldNames& held,
                const ExistingStrings& existing) {
    Text candidate = name;
    for (int n = 2; HeldWithOtherContent(candidate, content, held, existing); ++n) {
        const std::string digits = std::to_string(n);
        candidate = name + u"_" + Text(digits.begin(), digits.end());
    }
    return candidate;
}

// Rule 1, skipping an entry whose name a renamed row holds with another content.
Text ReusableName(const Text& content, const HeldNames& held, const ExistingStrings& existing) {
    for (const auto& [name, written] : existing) {
        if (written == content && IsValidResourceName(name) &&
            !HeldWithOtherContent(name, content, held, existing)) {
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
        case LiteralAttribute::Label:
            return u"label";
        case LiteralAttribute::Prompt:
            return u"prompt";
        case LiteralAttribute::Title:
            return u"title";
        case LiteralAttribute::Text:
            break;
    }
    return u"text";
}

Text Wrapped(const Text& base, const Text& prefix, const Text& suffix) {
    const Text name = prefix + base + suffix;
    return IsValidResourceName(name) ? name : Text();
}

// Rule 2: the element's id of the first row of the group that gives a valid name.
Text IdName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
            const Text& prefix, const Text& suffix) {
    for (const std::size_t i : group) {
        const LiteralPlace& place = rows[i].place;
        if (place.elementId.empty()) {
            continue;
        }
        // A menu item's title and an activity's label are their element's own text.
        const bool ownText = place.attribute == LiteralAttribute::Text ||
                             place.attribute == LiteralAttribute::Title ||
                             place.attribute == LiteralAttribute::Label;
        const Text base = ownText ? place.elementId
                              : place.elementId + u"_" + Text(ShortName(place.attribute));
        if (Text name = Wrapped(base, prefix, suffix); !name.empty()) {
            return name;
        }
    }
    return {};
}

// Rule 3: the words of the first value of the group whose ASCII words carry it.
Text TextName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
              const Text& prefix, const Text& suffix) {
    for (const std::size_t i : group) {
        if (!AsciiWordsCarryText(rows[i].value)) {
            continue;
        }
        if (Text name = Wrapped(NameFromText(rows[i].value), prefix, suffix); !name.empty()) {
            return name;
        }
    }
    return {};
}

// Rule 4: the place of the row, wrapped, then without prefix and suffix, then without the layout
// base name; the short name and the number always make a valid name.
Text PlaceName(const NamingRow& row, const Text& prefix, const Text& suffix) {
    const std::string digits = std::to_string(row.number);
    const Text placeName =
        Text(ShortName(row.place.attribute)) + u"_" + Text(digits.begin(), digits.end());
    const Text base =
        row.layoutBaseName.empty() ? placeName : row.layoutBaseName + u"_" + placeName;
    for (const Text& candidate : {prefix + base + suffix, base}) {
        if (IsValidResourceName(candidate)) {
            return candidate;
        }
    }
    return placeName;
}

// Rule 0: the name of the first renamed row with the content (usersNames: content -> that name),
// where it is valid and held by nothing with another content.
Text UsersName(const Text& content, const std::map<Text, Text>& usersNames, const HeldNames& held,
               const ExistingStrings& existing) {
    const auto found = usersNames.find(content);
    if (found == usersNames.end() || !IsValidResourceName(found->second) ||
        HeldWithOtherContent(found->second, content, held, existing)) {
        return {};
    }
    return found->second;
}

}  // namespace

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

bool AsciiWordsCarryText(std::u16string_view value) {
    const Text plain = PlainCharacters(value);
    std::size_t ascii = 0;
    std::size_t other = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        char32_t c = plain[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < plain.size() && plain[i + 1] >= 0xDC00 &&
            plain[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (plain[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80 && IsAsciiLetter(static_cast<char16_t>(c))) {
            ++ascii;
        } else if (c >= 0x80 && IsOtherLetter(c)) {
            ++other;
        }
    }
    return ascii > 0 && ascii >= other;
}

std::vector<Text> ProposeNames(const std::vector<NamingRow>& rows, const ExistingStrings& existing,
                               const Text& prefix, const Text& suffix,
                               const std::set<Text>& translated, std::vector<NameRule>* rules) {
    const auto generated = [&](const NamingRow& row) {
        return !row.generatedName.empty() && row.name == row.generatedName;
    };
    std::vector<Text> names;
    HeldNames held;
    std::map<Text, Text> usersNames;
    // The rows to name, grouped by escaped value, groups in the order of their first rows.
    std::vector<std::pair<Text, std::vector<std::size_t>>> groups;
    std::map<Text, std::size_t> groupOfContent;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        names.push_back(rows[i].name);
        const Text content = EscapeForStringResource(rows[i].value);
        if (!generated(rows[i])) {
            held.emplace(rows[i].name, content);
            usersNames.emplace(content, rows[i].name);
            continue;
        }
        const auto [group, added] = groupOfContent.emplace(content, groups.size());
        if (added) {
            groups.push_back({content, {}});
        }
        groups[group->second].second.push_back(i);
    }
    // A translated entry no renamed row holds is held for no text of this run.
    for (const Text& name : translated) {
        if (held.find(name) == held.end()) {
            held.emplace(name, std::nullopt);
        }
    }
    if (rules != nullptr) {
        rules->assign(rows.size(), NameRule::Renamed);
    }
    for (const auto& [content, members] : groups) {
        NameRule rule = NameRule::Renamed;
        Text name = UsersName(content, usersNames, held, existing);
        if (name.empty()) {
            rule = NameRule::Reused;
            name = ReusableName(content, held, existing);
        }
        if (name.empty()) {
            rule = NameRule::ElementId;
            name = IdName(rows, members, prefix, suffix);
            if (name.empty()) {
                rule = NameRule::Text;
                name = TextName(rows, members, prefix, suffix);
            }
            if (name.empty()) {
                rule = NameRule::Place;
                name = PlaceName(rows[members.front()], prefix, suffix);
            }
            name = MakeUnique(name, content, held, existing);
        }
        held.emplace(name, content);
        for (const std::size_t i : members) {
            names[i] = name;
            if (rules != nullptr) {
                (*rules)[i] = rule;
            }
        }
    }
    return names;
}

}  // namespace tessaly
