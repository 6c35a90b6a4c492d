#include "engine/Meaning.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Glossary.h"
#include "engine/Naming.h"

namespace tessaly {
namespace {

constexpr std::size_t kMaxWords = 4;
constexpr std::size_t kLongestEntry = 12;

// Kana (with the long vowel mark), CJK ideographs and their compatibility forms.
bool IsCjk(char16_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}
bool IsAsciiAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
// What separates words without being one: ASCII other than letters and digits, and the CJK and
// full-width punctuation, spaces and ellipses. A letter of another script is none of these.
bool IsSeparator(char16_t c) {
    return (c < 0x80 && !IsAsciiAlnum(c)) || (c >= 0x2000 && c <= 0x206F) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F) ||
           (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) || c == 0x30FB;
}

// The glossary's name of exactly this text, if it holds the text.
std::optional<std::string_view> Lookup(std::u16string_view text) {
    const auto entries = Glossary();
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), text,
        [](const GlossaryEntry& entry, std::u16string_view key) { return entry.text < key; });
    if (found == entries.end() || found->text != text) {
        return std::nullopt;
    }
    return found->name;
}

// The particles, auxiliaries and endings that join words and name nothing themselves; the
// glossary's words are tried first, so a word that starts like one of them is still read whole.
std::size_t LittleWordLength(std::u16string_view text) {
    static constexpr std::u16string_view kLittle[] = {
        u"ください", u"します", u"しない", u"している", u"して", u"した", u"する", u"から",
        u"まで", u"より", u"です", u"ます", u"され", u"か", u"の", u"を", u"に", u"が", u"は", u"で",
        u"と", u"へ", u"も", u"や", u"中", u"的", u"了", u"和", u"与", u"及", u"或", u"请",
        u"吗", u"呢", u"吧", u"着", u"得"};
    for (const std::u16string_view little : kLittle) {
        if (text.starts_with(little)) {
            return little.size();
        }
    }
    return 0;
}

// Whether an English word only joins other words.
bool IsLittleEnglishWord(std::string_view word) {
    static constexpr std::string_view kLittle[] = {"a", "an", "the", "and", "or", "of", "to",
                                                   "for", "with", "at", "by", "from", "as"};
    return std::find(std::begin(kLittle), std::end(kLittle), word) != std::end(kLittle);
}

void AddWords(std::string_view name, std::vector<std::string>& words) {
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('_', start), name.size());
        const std::string_view word = name.substr(start, end - start);
        const bool repeated = !words.empty() && words.back() == word;
        if (!word.empty() && !IsLittleEnglishWord(word) && !repeated) {
            words.emplace_back(word);
        }
        start = end + 1;
    }
}

// The longest glossary word of two characters or more at the start of text: its length and name.
std::optional<std::pair<std::size_t, std::string_view>> LongestWord(std::u16string_view text) {
    for (std::size_t length = std::min(kLongestEntry, text.size()); length >= 2; --length) {
        if (const auto name = Lookup(text.substr(0, length))) {
            return std::pair(length, *name);
        }
    }
    return std::nullopt;
}

// The words of the text by longest match; nothing when a part is not covered.
std::optional<std::vector<std::string>> Segment(std::u16string_view text) {
    std::vector<std::string> words;
    bool fromGlossary = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view rest = text.substr(i);
        if (IsAsciiAlnum(rest[0])) {
            std::size_t end = 1;
            while (end < rest.size() && IsAsciiAlnum(rest[end])) {
                ++end;
            }
            const Text run(rest.substr(0, end));
            if (!(run[0] >= u'0' && run[0] <= u'9')) {  // a number says nothing
                const Text snake = SnakeCase(run);
                AddWords(std::string(snake.begin(), snake.end()), words);
            }
            i += end;
        } else if (IsSeparator(rest[0])) {
            ++i;
        } else if (const auto word = IsCjk(rest[0]) ? LongestWord(rest) : std::nullopt) {
            if (word->second.empty()) {
                return std::nullopt;  // the sources disagree on this word
            }
            AddWords(word->second, words);
            fromGlossary = true;
            i += word->first;
        } else if (const std::size_t little = LittleWordLength(rest); little > 0) {
            i += little;
        } else {
            return std::nullopt;
        }
    }
    if (!fromGlossary) {
        return std::nullopt;
    }
    return words;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsSeparator(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSeparator(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The English -ing form of a verb: "load" -> loading, "save" -> saving, "reading" stays.
std::string Progressive(const std::string& verb) {
    if (verb.ends_with("ing")) {
        return verb;
    }
    if (verb.ends_with("ie")) {
        return verb.substr(0, verb.size() - 2) + "ying";
    }
    if (verb.ends_with('e') && !verb.ends_with("ee")) {
        return verb.substr(0, verb.size() - 1) + "ing";
    }
    return verb + "ing";
}

}  // namespace

Text NameFromMeaning(std::u16string_view text) {
    text = Trimmed(text);
    std::vector<std::string> words;
    if (const auto whole = Lookup(text)) {
        AddWords(*whole, words);
    } else if (auto segmented = Segment(text)) {
        words = std::move(*segmented);
        // One word and 中 at the end is that word going on: 加载中 ("load") -> loading.
        const auto word = LongestWord(text);
        if (text.ends_with(u"中") && word && word->first + 1 == text.size() && words.size() == 1) {
            words[0] = Progressive(words[0]);
        }
    }
    if (words.empty() || words.size() > kMaxWords) {
        return {};
    }
    Text name;
    for (const std::string& word : words) {
        name += name.empty() ? u"" : u"_";
        name.append(word.begin(), word.end());
    }
    return name;
}

}  // namespace tessaly
