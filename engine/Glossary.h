// The Japanese and Chinese texts and words that Tessaly names in English: engine/Glossary.tsv,
// made by scripts/make-glossary from Android's framework translations and the EDICT and CC-CEDICT
// dictionaries (engine/GLOSSARY-NOTICE), and embedded in the program by the build as it is
// written (engine/EmbedGlossary.cmake). Data only: nothing reads a dictionary at run time, so
// every system names the same way, and nothing is read or unpacked when the program starts.
#pragma once

#include <optional>
#include <string_view>

namespace tessaly {

// The embedded file: comment lines starting with '#', then one line per text,
// "text<TAB>name<TAB>progressive", with "<TAB>Chinese name<TAB>Chinese progressive" after them
// where Chinese gives the text another name than Japanese (写真: photo, portrait), sorted by the
// text's UTF-8 bytes, each text once.
std::string_view GlossaryData();

// The languages whose names the glossary tells apart.
enum class CjkLanguage { Japanese, Chinese };

struct GlossaryEntry {
    std::string_view text;  // the text or word as written, in UTF-8
    // Its English name in snake_case, at most four words, in Japanese and in Chinese; empty where
    // the sources disagree.
    std::string_view japaneseName;
    std::string_view chineseName;
    // The -ing form of a word that names an action (加载 "load": loading); empty otherwise.
    std::string_view japaneseProgressive;
    std::string_view chineseProgressive;

    std::string_view Name(CjkLanguage language) const {
        return language == CjkLanguage::Japanese ? japaneseName : chineseName;
    }
    std::string_view Progressive(CjkLanguage language) const {
        return language == CjkLanguage::Japanese ? japaneseProgressive : chineseProgressive;
    }
};

// One entry of the data from the line starting at `start`; `next` is the start of the next line.
GlossaryEntry GlossaryEntryAt(std::string_view data, std::size_t start, std::size_t& next);

// What the glossary holds for a text: its entry, if it holds exactly that text, and whether a
// longer text of the glossary starts with it (so that a longest match may go on).
struct GlossaryMatch {
    std::optional<GlossaryEntry> entry;
    bool longerFollows = false;
};
GlossaryMatch LookUpGlossary(std::u16string_view text);

}  // namespace tessaly
