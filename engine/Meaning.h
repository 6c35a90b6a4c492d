// English names for Japanese and Chinese texts from their meaning, by the glossary
// (engine/Glossary.h). Standard library only.
#pragma once

#include <string_view>

#include "engine/Engine.h"
#include "engine/Glossary.h"

namespace tessaly {

// The English name of a text of Japanese or Chinese words (a layout value as written, with format
// markers, entities and escapes already replaced by spaces), in snake_case, of at most four words
// and 40 characters, with the little words of English left out, from the glossary's names in the
// language given (a conversion's language: Japanese where any of its texts holds kana). Spaces,
// full-width spaces and middle dots between two CJK characters are left out first ("头 像" is
// 头像), and so are punctuation and brackets at the ends ("【活动时间】", "設定…"). Then:
// the glossary's name of the whole text; else, for one word with 正在 in front or 中 behind, that
// word's -ing form ("加载中", "正在刷新" -> loading, refreshing); else the names of its parts in
// order, found by longest match from the left with the glossary's words of two characters or more,
// particles and endings (の, を, 中, 的 …) passed over where no longer word starts there, ASCII
// words taken as they are (CamelCase split; "你好Darren" -> hello_darren, "Step3: 分析結果" ->
// step3_analysis_result) and numbers and punctuation left out. Empty where a part of the text is
// not covered, a word is one the sources disagree on, a word used as a verb with する (発生しました)
// is one the glossary knows no action of (no -ing form), or the name would be longer than the
// limits: no name is better than a misleading one.
Text NameFromMeaning(std::u16string_view text, CjkLanguage language);

// The same, in the language the text's own kana tell: Japanese where it holds kana, else Chinese.
Text NameFromMeaning(std::u16string_view text);

// Whether the text holds a hiragana or katakana letter: it is Japanese, not Chinese.
bool HoldsKana(std::u16string_view text);

}  // namespace tessaly
