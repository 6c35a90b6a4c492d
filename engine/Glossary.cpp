#include "engine/Glossary.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tessaly {
namespace {

// The text in UTF-8, as the glossary's lines write it; a lone surrogate becomes U+FFFD, which no
// entry holds.
std::string Utf8(std::u16string_view text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// The entries' lines: the data after its comment lines.
std::string_view Entries() {
    static const std::string_view entries = [] {
        std::string_view data = GlossaryData();
        while (data.starts_with('#')) {
            const std::size_t end = data.find('\n');
            data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
        }
        return data;
    }();
    return entries;
}

std::string_view TextAt(std::string_view data, std::size_t start) {
    const std::size_t end = data.find_first_of("\t\n", start);
    return data.substr(start, (end == std::string_view::npos ? data.size() : end) - start);
}

// The start of the first line whose text is not less than key, by halves of the bytes: each
// step goes back from its middle to the start of that line. The texts compare as unsigned bytes,
// which is the order of UTF-8's code points, as the file is sorted.
std::size_t LowerBound(std::string_view data, std::string_view key) {
    std::size_t low = 0;
    std::size_t high = data.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::size_t start = middle == 0 ? 0 : data.rfind('\n', middle - 1) + 1;
        if (TextAt(data, start) < key) {
            const std::size_t end = data.find('\n', start);
            low = end == std::string_view::npos ? data.size() : end + 1;
        } else {
            high = start;
        }
    }
    return low;
}

}  // namespace

GlossaryEntry GlossaryEntryAt(std::string_view data, std::size_t start, std::size_t& next) {
    std::size_t end = data.find('\n', start);
    end = end == std::string_view::npos ? data.size() : end;
    next = end + 1;
    std::string_view fields[5];
    std::string_view line = data.substr(start, end - start);
    // Three fields: the same name in both languages.
    const bool sameInChinese = std::count(line.begin(), line.end(), '\t') < 4;
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    if (sameInChinese) {
        fields[3] = fields[1];
        fields[4] = fields[2];
    }
    return {fields[0], fields[1], fields[3], fields[2], fields[4]};
}

GlossaryMatch LookUpGlossary(std::u16string_view text) {
    const std::string_view data = Entries();
    const std::string key = Utf8(text);
    const std::size_t found = LowerBound(data, key);
    if (found >= data.size()) {
        return {};
    }
    std::size_t next = 0;
    const GlossaryEntry entry = GlossaryEntryAt(data, found, next);
    GlossaryMatch match;
    if (entry.text == key) {
        match.entry = entry;
        match.longerFollows = next < data.size() && TextAt(data, next).starts_with(key);
    } else {
        match.longerFollows = entry.text.starts_with(key);
    }
    return match;
}

}  // namespace tessaly
