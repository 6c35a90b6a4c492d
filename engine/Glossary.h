// The Japanese and Chinese texts and words that Tessaly names in English, as a table made by
// scripts/make-glossary from Android's framework translations and the EDICT and CC-CEDICT
// dictionaries (engine/GLOSSARY-NOTICE). Data only: nothing reads a dictionary at run time, so
// every system names the same way.
#pragma once

#include <span>
#include <string_view>

namespace tessaly {

struct GlossaryEntry {
    std::u16string_view text;  // the text or word as written
    std::string_view name;     // its English name in snake_case; empty where the sources disagree
};

// Every entry, sorted by text (UTF-16 code units), each text once.
std::span<const GlossaryEntry> Glossary();

}  // namespace tessaly
