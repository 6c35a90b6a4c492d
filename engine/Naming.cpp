#include "engine/Naming.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <locale>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/AndroidRules.h"
#include "engine/Meaning.h"

namespace tessaly {
namespace {

constexpr std::size_t kNone = std::u16string_view::npos;

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
char16_t AsciiLower(char16_t c) {
    return IsAsciiUpper(c) ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
Text AsciiLower(std::u16string_view text) {
    Text lower;
    for (const char16_t c : text) {
        lower += AsciiLower(c);
    }
    return lower;
}

// Whether `list` (words between single spaces, with a space at each end) holds `word`.
bool ListHolds(std::u16string_view list, std::u16string_view word) {
    Text key;
    key.reserve(word.size() + 2);
    key += u' ';
    key += word;
    key += u' ';
    return word.find(u' ') == kNone && list.find(key) != kNone;
}

// The class names of the widgets (and the layouts holding them) that the layout editor takes for
// an id by itself, lower case and without '_': "textView3" and "text_view" both say "textview".
bool IsWidgetClassName(std::u16string_view name) {
    static constexpr std::u16string_view kNames =
        u" view text textview button edittext imageview imagebutton checkbox radiobutton"
        u" radiogroup switch switchcompat switchmaterial materialswitch togglebutton spinner"
        u" seekbar progressbar ratingbar checkedtextview autocompletetextview"
        u" multiautocompletetextview listview gridview recyclerview scrollview"
        u" horizontalscrollview nestedscrollview webview videoview linearlayout relativelayout"
        u" framelayout constraintlayout tablelayout tablerow gridlayout coordinatorlayout"
        u" cardview toolbar tablayout viewpager numberpicker datepicker timepicker calendarview"
        u" searchview chronometer textclock chip chipgroup floatingactionbutton materialbutton"
        u" textinputlayout textinputedittext appcompattextview ";
    return ListHolds(kNames, name);
}

// Whether an id says nothing about its text, so that the text names the row instead: a widget's
// class name with an optional number, in any case and with or without '_' ("textView3",
// "button2", "text1", "Switch_1"), as the layout editor gives ids by itself, or one letter
// repeated ("ccc", "xx").
bool IdSaysNothing(std::u16string_view id) {
    Text plain;
    for (const char16_t c : id) {
        if (c != u'_') {
            plain += AsciiLower(c);
        }
    }
    while (!plain.empty() && IsAsciiDigit(plain.back())) {
        plain.pop_back();
    }
    const bool oneLetter = !plain.empty() && IsAsciiLetter(plain[0]) &&
                           plain.find_first_not_of(plain[0]) == Text::npos;
    return plain.empty() || oneLetter || IsWidgetClassName(plain);
}

// The words of a snake_case name.
std::vector<Text> SplitWords(std::u16string_view name) {
    std::vector<Text> words;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(u'_', start), name.size());
        if (end > start) {
            words.emplace_back(name.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

Text JoinWords(const std::vector<Text>& words, std::size_t from, std::size_t to) {
    Text name;
    for (std::size_t i = from; i < to; ++i) {
        name += name.empty() ? words[i] : u"_" + words[i];
    }
    return name;
}

// The name at most kMaxNameLength characters long: its first words left out while it is longer
// (in an id they name the screen, which the layout tells too; the last ones name the element), a
// single word too long cut.
constexpr std::size_t kMaxNameLength = 40;
Text Shortened(const Text& name) {
    const std::vector<Text> words = SplitWords(name);
    std::size_t from = 0;
    Text shortened = name;
    while (shortened.size() > kMaxNameLength && from + 1 < words.size()) {
        shortened = JoinWords(words, ++from, words.size());
    }
    return shortened.substr(0, kMaxNameLength);
}

// Whether a word of a text (lower case) says nothing alone: a number, or one of the little words
// of English that only join other words. A text made of such words alone gets its place's name.
// "on", "off", "yes", "no" and "ok" are left out: alone they are what a switch or a button says.
bool WordSaysNothing(std::u16string_view word) {
    static constexpr std::u16string_view kLittleWords =
        u" a an the and or nor but of to from at by for with in into onto as is are was were be"
        u" it its this that these those than then via per vs if so s ";  // the s of "it's"
    return std::all_of(word.begin(), word.end(), IsAsciiDigit) ||
           ListHolds(kLittleWords, word);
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

// The base letters of an accented Latin letter of Latin-1 or Latin Extended-A, in its case: "é" ->
// "e", "Ö" -> "O", "ø" -> "o", "ß" -> "ss", "æ" -> "ae", "œ" -> "oe", "þ" -> "th"; empty for
// any other character.
Text LatinBase(char16_t c) {
    static constexpr std::u16string_view kLatin1 =  // U+00C0 to U+00FF; '?': two letters or none
        u"AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
    static constexpr std::u16string_view kExtendedA =  // U+0100 to U+017F
        u"AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo??"
        u"RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    switch (c) {
        case u'\u00C6': return u"AE";
        case u'\u00E6': return u"ae";
        case u'\u00DE': return u"TH";
        case u'\u00FE': return u"th";
        case u'\u00DF': return u"ss";
        case u'\u0132': return u"IJ";
        case u'\u0133': return u"ij";
        case u'\u0152': return u"OE";
        case u'\u0153': return u"oe";
        default: break;
    }
    const char16_t base = c >= 0xC0 && c < 0x100    ? kLatin1[c - 0xC0]
                          : c >= 0x100 && c < 0x180 ? kExtendedA[c - 0x100]
                                                    : u'?';
    return base == u'?' ? Text() : Text(1, base);
}

// The value with its accented Latin letters written as their base letters (LatinBase); a capital
// of two letters before a small letter is written as a word starts ("Æble" -> "Aeble"), so that
// it starts one word.
Text WithLatinBases(std::u16string_view value) {
    Text folded;
    for (std::size_t i = 0; i < value.size(); ++i) {
        Text base = LatinBase(value[i]);
        const char16_t next = i + 1 < value.size() ? value[i + 1] : u' ';
        const Text nextBase = LatinBase(next);
        const bool smallNext = (next >= u'a' && next <= u'z') ||
                               (!nextBase.empty() && nextBase[0] >= u'a' && nextBase[0] <= u'z');
        if (base.size() == 2 && IsAsciiUpper(base[0]) && smallNext) {
            base[1] = AsciiLower(base[1]);
        }
        folded += base.empty() ? Text(1, value[i]) : base;
    }
    return folded;
}

// The ASCII words of a value, lower case, accented Latin letters as their base letters, with entities, format markers and escapes left out, and
// CamelCase words apart ("BaseMultiItemQuickAdapter" is five words).
std::vector<Text> AsciiWords(std::u16string_view value) {
    std::vector<Text> words;
    Text run;
    for (const char16_t c : WithLatinBases(PlainCharacters(value)) + u' ') {
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
            run += c;
            continue;
        }
        for (const Text& word : SplitWords(SnakeCase(run))) {
            words.push_back(word);
        }
        run.clear();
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

// Every name taken so far (the existing entries, the user's names, then this run's), by its lower
// case form: folded name -> the name as written and the content it stands for, as the row's value
// goes into <string>.
// An existing entry that another language translates is held for no content: no row may take it.
// Beside them, the names held outside the rows and the existing entries (NamesElsewhere), looked
// up by name, so that a conversion never copies what the rest of its project defines.
struct HeldNames {
    std::multimap<Text, std::pair<Text, std::optional<Text>>> here;
    NamesElsewhere elsewhere;
    // Names the conversion holds itself: the existing entries and the user's names, which the
    // project's other definitions do not hold for no text.
    const ExistingStrings* existing = nullptr;
    const std::set<Text>* usersChoices = nullptr;
};

void Hold(HeldNames& held, const Text& name, const std::optional<Text>& content) {
    held.here.emplace(AsciiLower(name), std::pair(name, content));
}

bool HeldOwn(const Text& name, const HeldNames& held) {
    return (held.existing != nullptr && held.existing->count(name) != 0) ||
           (held.usersChoices != nullptr && held.usersChoices->count(name) != 0);
}

// Whether the name stands for another content elsewhere in the project: defined by another
// values file (for any text, as a build variant or a language would change it), or given to
// another text by another res folder's conversion of the same run.
bool HeldElsewhere(const Text& folded, const Text& name, const Text& content,
                   const HeldNames& held, bool caseless) {
    if (held.elsewhere.defined != nullptr) {
        const auto [from, to] = held.elsewhere.defined->equal_range(folded);
        if (std::any_of(from, to, [&](const auto& d) {
                return (caseless || d.second == name) && !HeldOwn(d.second, held);
            })) {
            return true;
        }
    }
    if (held.elsewhere.given != nullptr) {
        const auto [from, to] = held.elsewhere.given->equal_range(folded);
        return std::any_of(from, to, [&](const auto& g) {
            return (caseless || g.second.first == name) && g.second.second != content;
        });
    }
    return false;
}

// Whether the name stands for another content: written exactly so, or, for a new name (caseless),
// written in any case, so that no new name differs from another only in case.
bool HeldWithOtherContent(const Text& name, const Text& content, const HeldNames& held,
                          bool caseless) {
    const Text folded = AsciiLower(name);
    const auto [from, to] = held.here.equal_range(folded);
    return std::any_of(from, to,
                       [&](const auto& h) {
                           return (caseless || h.second.first == name) &&
                                  h.second.second != content;
                       }) ||
           HeldElsewhere(folded, name, content, held, caseless);
}

// `next` keeps, for each name, the number after the last one given: a number passed over once is
// held for another text for good, so many texts of one name are named in linear time, not by
// trying _2, _3 … from the start for each.
Text MakeUnique(const Text& name, const Text& content, const HeldNames& held,
                std::map<Text, int>& next) {
    Text candidate = name;
    int& n = next.try_emplace(name, 2).first->second;
    if (HeldWithOtherContent(candidate, content, held, true)) {
        do {
            const std::string digits = std::to_string(n++);
            candidate = name + u"_" + Text(digits.begin(), digits.end());
        } while (HeldWithOtherContent(candidate, content, held, true));
    }
    return candidate;
}

// The existing entries' names by their content, each list in name order, so that rule 1 looks a
// text up instead of going through every entry for every text.
using NamesByContent = std::map<Text, std::vector<Text>>;
NamesByContent IndexByContent(const ExistingStrings& existing) {
    NamesByContent index;
    for (const auto& [name, written] : existing) {
        index[written].push_back(name);
    }
    return index;
}

// Rule 1, skipping an entry whose name a renamed row holds with another content.
Text ReusableName(const Text& content, const HeldNames& held, const NamesByContent& existing) {
    const auto found = existing.find(content);
    if (found == existing.end()) {
        return {};
    }
    for (const Text& name : found->second) {
        if (IsValidResourceName(name) && !HeldWithOtherContent(name, content, held, false)) {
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
        case LiteralAttribute::Summary:
            return u"summary";
        case LiteralAttribute::SummaryOn:
            return u"summary_on";
        case LiteralAttribute::SummaryOff:
            return u"summary_off";
        case LiteralAttribute::DialogTitle:
            return u"dialog_title";
        case LiteralAttribute::DialogMessage:
            return u"dialog_message";
        case LiteralAttribute::PositiveButtonText:
            return u"positive_button";
        case LiteralAttribute::NegativeButtonText:
            return u"negative_button";
        case LiteralAttribute::Text:
            break;
    }
    return u"text";
}

Text Wrapped(const Text& base, const Text& prefix, const Text& suffix) {
    const Text name = prefix + base + suffix;
    return IsValidResourceName(name) ? name : Text();
}

// Kotlin's hard keywords that Java does not reserve: Kotlin code takes a resource so named only
// in backticks (R.string.`when`).
bool IsKotlinOnlyKeyword(std::u16string_view name) {
    return ListHolds(u" as fun in is object typealias typeof val var when ", name);
}

// Whether the name is a Java or Kotlin keyword: one IsValidResourceName refuses although it
// accepts the same name with a word after it, or one of Kotlin's own.
bool IsKeyword(const Text& name) {
    return IsKotlinOnlyKeyword(name) ||
           (!name.empty() && !IsValidResourceName(name) && IsValidResourceName(name + u"_text"));
}

// Rules 2 and 3's name wrapped in prefix and suffix. A name that would be a Java or Kotlin keyword
// takes the attribute's short name after its word ("New" -> new_text, "Default" as a hint ->
// default_hint, id "class" -> class_text), which keeps it valid and says what it names.
Text WrappedWord(const Text& base, const Text& prefix, const Text& suffix,
                 LiteralAttribute attribute) {
    if (base.empty()) {
        return {};
    }
    if (IsKeyword(prefix + base + suffix)) {
        return Wrapped(base + u"_" + Text(ShortName(attribute)), prefix, suffix);
    }
    return Wrapped(base, prefix, suffix);
}

// Whether the words (joined without '_') are a widget's class name or its usual short form in ids,
// as "tv", "btn", "text_view", "autocomplete_text_view".
bool AreWidgetWords(const std::vector<Text>& words, std::size_t from, std::size_t to) {
    static constexpr std::u16string_view kShortForms = u" tv txt btn bt et edt iv img cb rb sw ";
    Text joined;
    for (std::size_t i = from; i < to; ++i) {
        joined += words[i];
    }
    return IsWidgetClassName(joined) || ListHolds(kShortForms, joined);
}

// The id's words without the widget words at its ends ("tv_title" -> title,
// "room_name_text_view" -> room_name), where the rest still names the element: a short form or a
// class name of several words in front ("text" or "view" in front is the text's own word, as in
// "view_all"), any class name at the end. The whole id where nothing would be left that says
// something, or a name starting with a digit.
Text WithoutWidgetWords(const Text& id) {
    const std::vector<Text> words = SplitWords(id);
    std::size_t from = 0;
    std::size_t to = words.size();
    for (std::size_t n = std::min<std::size_t>(4, words.size()); n >= 1; --n) {
        if (AreWidgetWords(words, 0, n) && (n > 1 || !IsWidgetClassName(words[0]))) {
            from = n;
            break;
        }
    }
    // "adapter_bt_text_view": both "text_view" and "bt".
    for (std::size_t n = std::min<std::size_t>(4, to - from); n >= 1;) {
        if (AreWidgetWords(words, to - n, to)) {
            to -= n;
            n = std::min<std::size_t>(4, to - from);
        } else {
            --n;
        }
    }
    const Text rest = from < to ? JoinWords(words, from, to) : Text();
    if (rest.empty() || IsAsciiDigit(rest[0]) || IdSaysNothing(rest) || WordSaysNothing(rest)) {
        return id;
    }
    return rest;
}

// NameFromId, or with shortWords false the whole id, widget words and all: the name where the
// shorter one would stand for another text.
Text IdName(std::u16string_view elementId, LiteralAttribute attribute, bool shortWords) {
    // A widget's short form with an optional number says nothing either: "tv", "btn_2".
    std::vector<Text> words = SplitWords(SnakeCase(elementId));
    while (!words.empty() && std::all_of(words.back().begin(), words.back().end(), IsAsciiDigit)) {
        words.pop_back();
    }
    if (elementId.empty() || IdSaysNothing(elementId) ||
        (!words.empty() && AreWidgetWords(words, 0, words.size()))) {
        return {};
    }
    const Text id = shortWords ? WithoutWidgetWords(SnakeCase(elementId)) : SnakeCase(elementId);
    // A menu item's title and an activity's label are their element's own text.
    const bool ownText = attribute == LiteralAttribute::Text ||
                         attribute == LiteralAttribute::Title ||
                         attribute == LiteralAttribute::Label;
    return Shortened(ownText ? id : id + u"_" + Text(ShortName(attribute)));
}

// The name rule 2 gives a group: the id's name and the layout of the row it came from.
struct IdChoice {
    Text base;    // NameFromId, before prefix and suffix; empty when no row of the group gives one
    Text whole;   // the whole id's name, widget words and all
    Text layout;  // that row's layout base name, in snake_case
    LiteralAttribute attribute = LiteralAttribute::Text;  // that row's attribute
    bool inSeveralLayouts = false;  // the same base names other texts in other layouts
};

// Rule 2: the element's id of the first row of the group that says something and gives a valid
// name; none where elements with different ids share the text, as no one of them names it
// ("tv_title" and "title" are one id).
IdChoice IdName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
                const Text& prefix, const Text& suffix) {
    std::set<Text> ids;
    for (const std::size_t i : group) {
        if (Text id = NameFromId(rows[i].place.elementId, rows[i].place.attribute); !id.empty()) {
            ids.insert(std::move(id));
        }
    }
    if (ids.size() > 1) {
        return {};
    }
    for (const std::size_t i : group) {
        const Text base = NameFromId(rows[i].place.elementId, rows[i].place.attribute);
        if (!base.empty() && !WrappedWord(base, prefix, suffix, rows[i].place.attribute).empty()) {
            return {base, IdName(rows[i].place.elementId, rows[i].place.attribute, false),
                    SnakeCase(rows[i].layoutBaseName), rows[i].place.attribute};
        }
    }
    return {};
}

// Rule 2 for each group still without a name (groupNames), and which ids name different texts
// in several layouts.
std::vector<IdChoice> ChooseIds(const std::vector<NamingRow>& rows,
                                const std::vector<std::vector<std::size_t>>& groups,
                                const std::vector<Text>& groupNames, const Text& prefix,
                                const Text& suffix) {
    std::vector<IdChoice> ids(groups.size());
    std::map<Text, std::set<Text>> layoutsOfId;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groupNames[g].empty()) {
            ids[g] = IdName(rows, groups[g], prefix, suffix);
            layoutsOfId[ids[g].base].insert(ids[g].layout);
        }
    }
    for (IdChoice& id : ids) {
        id.inSeveralLayouts = !id.base.empty() && layoutsOfId[id.base].size() > 1;
    }
    return ids;
}

// Rule 2's name: the id alone, or, where the id names different texts in several layouts, with
// its layout's name in front, which tells those texts apart better than a number.
Text IdChoiceName(const IdChoice& id, const Text& base, const Text& prefix, const Text& suffix) {
    if (id.inSeveralLayouts && !id.layout.empty()) {
        if (Text name = Wrapped(Shortened(id.layout + u"_" + base), prefix, suffix);
            !name.empty()) {
            return name;
        }
    }
    return WrappedWord(base, prefix, suffix, id.attribute);
}

// Rule 3: the words of the first value of the group whose ASCII words carry it.
Text TextName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
              const Text& prefix, const Text& suffix) {
    for (const std::size_t i : group) {
        if (!AsciiWordsCarryText(rows[i].value)) {
            continue;
        }
        if (Text name =
                WrappedWord(NameFromText(rows[i].value), prefix, suffix, rows[i].place.attribute);
            !name.empty()) {
            return name;
        }
    }
    return {};
}

// Whether the value holds kana or a CJK ideograph.
bool HoldsCjk(std::u16string_view value) {
    return std::any_of(value.begin(), value.end(), [](char16_t c) {
        return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
               (c >= 0xF900 && c <= 0xFAFF);
    });
}

// Rule 3, first: the meaning of the first value of the group with Japanese or Chinese words in
// it that the glossary names, its ASCII words with it in order ("你好Darren" -> hello_darren).
Text MeaningName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
                 const Text& prefix, const Text& suffix, CjkLanguage language) {
    for (const std::size_t i : group) {
        if (!HoldsCjk(rows[i].value)) {
            continue;
        }
        const Text meaning = NameFromMeaning(PlainCharacters(rows[i].value), language);
        if (Text name = WrappedWord(meaning, prefix, suffix, rows[i].place.attribute);
            !name.empty()) {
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
    const Text layout = SnakeCase(row.layoutBaseName);
    const Text base = layout.empty() ? placeName : Shortened(layout + u"_" + placeName);
    for (const Text& candidate : {prefix + base + suffix, base}) {
        if (IsValidResourceName(candidate)) {
            return candidate;
        }
    }
    return placeName;
}

// The words that the snake_case names all start with ("fragment_easy_result" and
// "fragment_detail_result": fragment); empty when they share none.
Text SharedLeadingWords(const std::set<Text>& names) {
    std::vector<Text> shared = SplitWords(*names.begin());
    for (const Text& name : names) {
        const std::vector<Text> words = SplitWords(name);
        std::size_t n = 0;
        while (n < shared.size() && n < words.size() && shared[n] == words[n]) {
            ++n;
        }
        shared.resize(n);
    }
    return JoinWords(shared, 0, shared.size());
}

// Rule 4 for a group: the place of its first row. A text that rows of several layouts share
// names no one of them: its name takes the words their layout names share in front instead of
// the first row's layout ("fragment_text_2"), or "shared" where they share none ("shared_text_2":
// no name an editor would give an id by itself, as "text_2" is).
Text GroupPlaceName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
                    const Text& prefix, const Text& suffix) {
    std::set<Text> layouts;
    for (const std::size_t i : group) {
        layouts.insert(SnakeCase(rows[i].layoutBaseName));
    }
    NamingRow first = rows[group.front()];
    if (layouts.size() > 1) {
        const Text shared = SharedLeadingWords(layouts);
        first.layoutBaseName = shared.empty() ? u"shared" : shared;
    }
    return PlaceName(first, prefix, suffix);
}

// Rules 2 to 4 for a group (its escaped value: content), before the name is made unique, and the
// rule that gave it.
Text NewName(const std::vector<NamingRow>& rows, const std::vector<std::size_t>& group,
             const Text& content, const HeldNames& held, const IdChoice& id, const Text& prefix,
             const Text& suffix, CjkLanguage language, NameRule& rule) {
    Text name;
    rule = NameRule::ElementId;
    if (!id.base.empty()) {
        name = IdChoiceName(id, id.base, prefix, suffix);
        // The id without its widget words stands for another text: the whole id tells them apart.
        if (!name.empty() && id.whole != id.base &&
            HeldWithOtherContent(name, content, held, true)) {
            name = IdChoiceName(id, id.whole, prefix, suffix);
        }
    }
    if (name.empty()) {
        rule = NameRule::Meaning;
        name = MeaningName(rows, group, prefix, suffix, language);
    }
    if (name.empty()) {
        rule = NameRule::Text;
        name = TextName(rows, group, prefix, suffix);
    }
    if (name.empty()) {
        rule = NameRule::Place;
        name = GroupPlaceName(rows, group, prefix, suffix);
    }
    return name;
}

// Rule 0: the name of the first renamed row with the content (usersNames: content -> that name),
// where it is valid and held by nothing with another content.
Text UsersName(const Text& content, const std::map<Text, Text>& usersNames, const HeldNames& held) {
    const auto found = usersNames.find(content);
    if (found == usersNames.end() || !IsValidResourceName(found->second) ||
        HeldWithOtherContent(found->second, content, held, false)) {
        return {};
    }
    return found->second;
}

}  // namespace

Text FoldedName(std::u16string_view name) {
    return AsciiLower(name);
}

Text SnakeCase(std::u16string_view name) {
    Text snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        const char16_t before = i == 0 ? 0 : name[i - 1];
        const char16_t after = i + 1 == name.size() ? 0 : name[i + 1];
        // A capital starts a word after a small letter or a digit ("heartRate", "mp3Player"),
        // and so does the last capital of a run followed by a small letter ("BTTextView").
        const bool startsWord =
            IsAsciiUpper(c) && ((before >= u'a' && before <= u'z') || IsAsciiDigit(before) ||
                                (IsAsciiUpper(before) && after >= u'a' && after <= u'z'));
        if (startsWord && !snake.empty() && snake.back() != u'_') {
            snake += u'_';
        }
        snake += AsciiLower(c);
    }
    return snake;
}

Text NameFromId(std::u16string_view elementId, LiteralAttribute attribute) {
    return IdName(elementId, attribute, true);
}

Text NameFromText(std::u16string_view value) {
    constexpr std::size_t kMaxWords = 5;
    constexpr std::size_t kMaxLength = 40;
    const std::vector<Text> words = AsciiWords(value);
    if (std::all_of(words.begin(), words.end(), WordSaysNothing)) {
        return {};
    }
    Text name;
    std::size_t count = 0;
    for (const Text& word : words) {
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
    // "TextView" and "Button" are the texts the layout editor gives by itself, as it gives ids.
    if (IdSaysNothing(name)) {
        return {};
    }
    return IsAsciiDigit(name[0]) ? u"text_" + name : name;
}

bool AsciiWordsCarryText(std::u16string_view value) {
    const Text plain = WithLatinBases(PlainCharacters(value));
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
                               const std::set<Text>& translated, std::vector<NameRule>* rules,
                               const NamesElsewhere& elsewhere) {
    const auto generated = [&](const NamingRow& row) {
        return !row.generatedName.empty() && row.name == row.generatedName;
    };
    std::vector<Text> names;
    std::set<Text> usersChoices;
    HeldNames held{{}, elsewhere, &existing, &usersChoices};
    for (const auto& [name, content] : existing) {
        Hold(held, name, content);
    }
    std::map<Text, Text> usersNames;
    // The rows to name, grouped by escaped value, groups in the order of their first rows.
    std::vector<Text> contents;
    std::vector<std::vector<std::size_t>> groups;
    std::map<Text, std::size_t> groupOfContent;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        names.push_back(rows[i].name);
        const Text content = EscapeForStringResource(rows[i].value);
        if (!generated(rows[i])) {
            Hold(held, rows[i].name, content);
            usersNames.emplace(content, rows[i].name);
            usersChoices.insert(rows[i].name);
            continue;
        }
        const auto [group, added] = groupOfContent.emplace(content, groups.size());
        if (added) {
            contents.push_back(content);
            groups.emplace_back();
        }
        groups[group->second].push_back(i);
    }
    // A translated entry no renamed row holds is held for no text of this run.
    for (const Text& name : translated) {
        if (usersChoices.count(name) == 0) {
            Hold(held, name, std::nullopt);
        }
    }
    // Rules 0 and 1 take names that exist already; the new names come after them, so that rule 2
    // knows which ids stand for different texts in several layouts.
    std::vector<Text> groupNames(groups.size());
    std::vector<NameRule> groupRules(groups.size(), NameRule::Renamed);
    const NamesByContent existingByContent = IndexByContent(existing);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        groupNames[g] = UsersName(contents[g], usersNames, held);
        if (groupNames[g].empty()) {
            groupRules[g] = NameRule::Reused;
            groupNames[g] = ReusableName(contents[g], held, existingByContent);
        }
        if (!groupNames[g].empty()) {
            Hold(held, groupNames[g], contents[g]);
        }
    }
    const std::vector<IdChoice> ids = ChooseIds(rows, groups, groupNames, prefix, suffix);
    // The glossary's names in the language of the conversion: a Japanese app writes kana
    // somewhere, a Chinese one never does.
    const CjkLanguage language =
        std::any_of(rows.begin(), rows.end(),
                    [](const NamingRow& row) { return HoldsKana(row.value); })
            ? CjkLanguage::Japanese
            : CjkLanguage::Chinese;
    if (rules != nullptr) {
        rules->assign(rows.size(), NameRule::Renamed);
    }
    std::map<Text, int> nextNumber;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groupNames[g].empty()) {
            groupNames[g] = MakeUnique(
                NewName(rows, groups[g], contents[g], held, ids[g], prefix, suffix, language,
                        groupRules[g]),
                contents[g], held, nextNumber);
            Hold(held, groupNames[g], contents[g]);
        }
        for (const std::size_t i : groups[g]) {
            names[i] = groupNames[g];
            if (rules != nullptr) {
                (*rules)[i] = groupRules[g];
            }
        }
    }
    return names;
}

Text NameOfItsOwn(const Text& name, const std::vector<Text>& held,
                  const NamesElsewhere& elsewhere) {
    std::set<Text> taken;
    for (const Text& each : held) {
        taken.insert(FoldedName(each));
    }
    const auto isTaken = [&](const Text& candidate) {
        const Text folded = FoldedName(candidate);
        return taken.count(folded) != 0 ||
               (elsewhere.defined != nullptr && elsewhere.defined->count(folded) != 0) ||
               (elsewhere.given != nullptr && elsewhere.given->count(folded) != 0);
    };
    for (int n = 2;; ++n) {
        const std::string digits = std::to_string(n);
        Text candidate = name + u"_" + Text(digits.begin(), digits.end());
        if (!isTaken(candidate)) {
            return candidate;
        }
    }
}

}  // namespace tessaly
