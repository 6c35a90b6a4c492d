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
constexpr std::size_t kMaxLength = 40;
constexpr std::size_t kLongestEntry = 12;

// Kana (with the long vowel mark), CJK ideographs and their compatibility forms.
bool IsCjk(char16_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}
bool IsKatakana(char16_t c) {
    return c >= 0x30A1 && c <= 0x30FC && c != 0x30FB;
}
bool IsAsciiAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
// What separates words without being one: ASCII other than letters and digits, the middle dot,
// and the CJK and full-width punctuation, brackets, spaces and ellipses. A letter of another
// script is none of these.
bool IsSeparator(char16_t c) {
    return (c < 0x80 && !IsAsciiAlnum(c)) || c == 0x00B7 || (c >= 0x2000 && c <= 0x206F) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F) ||
           (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) || c == 0x30FB;
}
// What a layout puts between CJK characters to align them or set words apart: spaces, the
// full-width space and middle dots ("头 像", "性　别", "ヘルプ・メニュー").
bool IsSpacing(char16_t c) {
    return c == u' ' || c == 0x3000 || c == 0x00B7 || c == 0x30FB || c == 0xFF65;
}

// The text with its spacing between two CJK characters left out: "头 像" is looked up as 头像.
Text WithoutCjkSpacing(std::u16string_view text) {
    Text joined;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && IsSpacing(text[end])) {
            ++end;
        }
        if (end > i && !joined.empty() && IsCjk(joined.back()) && end < text.size() &&
            IsCjk(text[end])) {
            i = end;
            continue;
        }
        joined += text[i++];
    }
    return joined;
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

// The particles, auxiliaries, endings and demonstratives (この: "this", never a name of its own)
// that join words and name nothing themselves. A glossary
// word is read where it is longer than the little word at the same place, so that a word starting
// like one is still read whole (はい, のみ) and a little word is never read as a noun (して).
std::size_t LittleWordLength(std::u16string_view text) {
    static constexpr std::u16string_view kLittle[] = {
        u"ください", u"しました", u"します", u"している", u"された", u"して",
        u"した", u"する", u"から", u"まで", u"より", u"です", u"ます", u"され", u"この", u"その",
        u"あの", u"どの", u"これ", u"それ", u"あれ", u"として", u"正在", u"か",
        u"の", u"を", u"に", u"が", u"は", u"で", u"と", u"へ", u"も", u"や", u"中", u"的",
        u"了", u"和", u"与", u"及", u"或", u"请", u"吗", u"呢", u"吧", u"着", u"得", u"给"};
    for (const std::u16string_view little : kLittle) {
        if (text.starts_with(little)) {
            return little.size();
        }
    }
    return 0;
}

// The length of the negative ending the text starts with (しない, ません, ていない …), or 0. A name
// without it would say the opposite of the text (使用しない: not "use"), so a text with one is
// named only where a glossary word holds it whole (利用できません: not_available).
std::size_t NegationLength(std::u16string_view text) {
    static constexpr std::u16string_view kNegative[] = {u"ていません", u"ていない", u"しません",
                                                        u"なかった", u"しない", u"ません",
                                                        u"ない", u"ず"};
    for (const std::u16string_view negative : kNegative) {
        if (text.starts_with(negative)) {
            return negative.size();
        }
    }
    return 0;
}

// Whether the word of `length` at `start` is two katakana that more katakana follow: a loanword
// the glossary does not hold, cut into pieces that happen to be words (スペイン: スペ, イン;
// ブラジル: ブラ, ジル), rather than loanwords written together, where a short one comes last
// (チャンネルタブ, ナビゲーションバー).
bool IsTwoKanaPiece(std::u16string_view text, std::size_t start, std::size_t length) {
    const std::size_t end = start + length;
    return length == 2 && IsKatakana(text[start]) && IsKatakana(text[start + 1]) &&
           end < text.size() && IsKatakana(text[end]);
}

// Whether the text starts with する or one of its forms: the word before it is used as a verb.
bool StartsWithSuru(std::u16string_view text) {
    static constexpr std::u16string_view kSuru[] = {u"しました", u"します", u"しない", u"しません",
                                                    u"して", u"した", u"する"};
    return std::any_of(std::begin(kSuru), std::end(kSuru),
                       [&](std::u16string_view suru) { return text.starts_with(suru); });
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

// The longest glossary word of two characters or more at the start of text, and its length:
// longer prefixes are looked up only while the glossary holds texts that start with them.
std::optional<std::pair<std::size_t, GlossaryEntry>> LongestWord(std::u16string_view text) {
    std::optional<std::pair<std::size_t, GlossaryEntry>> longest;
    for (std::size_t length = 2; length <= std::min(kLongestEntry, text.size()); ++length) {
        const GlossaryMatch match = LookUpGlossary(text.substr(0, length));
        if (match.entry) {
            longest = std::pair(length, *match.entry);
        }
        if (!match.longerFollows) {
            break;
        }
    }
    return longest;
}

// The words of the text by longest match; nothing when a part is not covered, a word is one the
// sources disagree on, or no word comes from the glossary.
std::optional<std::vector<std::string>> Segment(std::u16string_view text, CjkLanguage language) {
    std::vector<std::string> words;
    bool fromGlossary = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view rest = text.substr(i);
        const std::size_t little = LittleWordLength(rest);
        const auto word = IsCjk(rest[0]) ? LongestWord(rest) : std::nullopt;
        const std::size_t negation = NegationLength(rest);
        if (negation > 0 && !(word && word->first > negation)) {
            return std::nullopt;
        }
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
        } else if (word && word->first > little) {
            if (word->second.Name(language).empty()) {
                return std::nullopt;  // the sources disagree on this word
            }
            if (IsTwoKanaPiece(text, i, word->first)) {
                return std::nullopt;
            }
            // A word used as a verb (発生しました) is named only where the glossary knows it as
            // an action: its first sense may name a thing ("outbreak") rather than the act.
            if (StartsWithSuru(rest.substr(word->first)) &&
                word->second.Progressive(language).empty()) {
                return std::nullopt;
            }
            // "Make it X" (有効にする: enable) is an action the glossary does not name: X's own
            // sense ("valid") would mislead.
            if (rest.substr(word->first).starts_with(u"に") &&
                StartsWithSuru(rest.substr(word->first + 1))) {
                return std::nullopt;
            }
            AddWords(word->second.Name(language), words);
            fromGlossary = true;
            i += word->first;
        } else if (little > 0) {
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

// A text of one word going on, 正在 in front or 中 behind it (加载中, 正在加载): the word's -ing
// form ("loading"), where the glossary gives one.
std::optional<std::string_view> GoingOn(std::u16string_view text, CjkLanguage language) {
    std::u16string_view word = text;
    if (word.starts_with(u"正在")) {
        word.remove_prefix(2);
    } else if (word.ends_with(u"中")) {
        word.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    const std::optional<GlossaryEntry> entry = LookUpGlossary(word).entry;
    if (word.size() < 2 || !entry || entry->Progressive(language).empty()) {
        return std::nullopt;
    }
    return entry->Progressive(language);
}

}  // namespace

bool HoldsKana(std::u16string_view text) {
    // Hiragana and katakana without the middle dot and the long vowel mark, which Chinese texts
    // write too.
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FA);
    });
}

Text NameFromMeaning(std::u16string_view text) {
    return NameFromMeaning(text, HoldsKana(text) ? CjkLanguage::Japanese : CjkLanguage::Chinese);
}

Text NameFromMeaning(std::u16string_view text, CjkLanguage language) {
    const Text joined = WithoutCjkSpacing(Trimmed(text));
    const std::u16string_view plain = joined;
    std::vector<std::string> words;
    if (const std::optional<GlossaryEntry> whole = LookUpGlossary(plain).entry) {
        AddWords(whole->Name(language), words);
    } else if (const std::optional<std::string_view> progressive = GoingOn(plain, language)) {
        AddWords(*progressive, words);
    } else if (auto segmented = Segment(plain, language)) {
        words = std::move(*segmented);
    }
    Text name;
    for (const std::string& word : words) {
        name += name.empty() ? u"" : u"_";
        name.append(word.begin(), word.end());
    }
    if (words.size() > kMaxWords || name.size() > kMaxLength) {
        return {};
    }
    return name;
}

}  // namespace tessaly
