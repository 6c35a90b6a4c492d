// Small helpers shared by the engine tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace tessaly::testing {

// The pattern with each "{N}" replaced by the next of names, after "@string/".
inline Text Expand(std::u16string_view pattern, const std::vector<Text>& names) {
    Text out;
    // Moves on with each placeholder, so a second {N} takes the second name, not the first again.
    std::size_t next = 0;
    // No step in the loop header: a placeholder advances i by three, other text by one.
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.substr(i, 3) == u"{N}") {
            out += u"@string/";
            // With too few names a marker is written instead of reading past the end: "{N} {N}"
            // with one name x gives "@string/x @string/<missing name>". Surplus names are ignored.
            out += next < names.size() ? names[next] : Text(u"<missing name>");
            ++next;
            i += 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

// Accepts only the lower-case, hyphenated form of a version 4 UUID.
inline bool IsUuidText(std::u16string_view text) {
    // Checked first, as the reads of text[14] and text[19] below rely on it.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        if (hyphen ? c != u'-' : !hex) {
            return false;
        }
    }
    // Index 14 holds the version digit, index 19 the variant digit.
    return text[14] == u'4' && std::u16string_view(u"89ab").find(text[19]) != text.npos;
}

// UTF-8 for test messages; characters outside ASCII are written as \uXXXX.
inline std::string Printable(std::u16string_view text) {
    std::string out;
    // Works by UTF-16 unit, so a character above U+FFFF prints as two escapes.
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(c >> shift) & 0xF];
            }
        }
    }
    return out;
}

// Decodes UTF-8 (a leading byte-order mark is dropped); invalid bytes become U+FFFD.
inline Text FromUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    Text out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Number of continuation bytes, from the leading bits: 0xE8 >> 4 is 14, so two follow. A
        // stray continuation byte gives -1.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        char32_t code = extra == 0   ? b
                        : extra == 1 ? (b & 0x1F)
                        : extra == 2 ? (b & 0x0F)
                                     : (b & 0x07);
        // A sequence cut off by the end of the input is invalid.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < bytes.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        // Skips one byte only, so E8 41 gives U+FFFD and then "A".
        if (!valid) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

}  // namespace tessaly::testing
