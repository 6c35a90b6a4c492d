// English names for Japanese and Chinese texts from their meaning, by the glossary
// (engine/Glossary.h). Standard library only.
#pragma once

#include <string_view>

#include "engine/Engine.h"

namespace tessaly {

// The English name of a text of Japanese or Chinese words (a layout value as written, with format
// markers, entities and escapes already replaced by spaces), in snake_case, of at most four words
// with the little words of English left out: the glossary's name of the whole text (ends of
// spaces, punctuation and ellipses left out: "キャンセル" -> cancel, "加载中…"), else the names
// of its words, found by longest match from the left with the glossary's words of two characters
// or more, particles and endings (の, を, 中, 的 …) passed over, ASCII words taken as they are
// (CamelCase split) and numbers left out; a text of one word and 中 is that word going on
// ("加载中" -> loading, from 加载 "load"). Empty where a part
// of the text is not covered, a word the glossary knows the sources disagree on, or the name
// would have more than four words: no name is better than a misleading one.
Text NameFromMeaning(std::u16string_view text);

}  // namespace tessaly
