// Searches for one character or a pair of adjacent characters in UTF-16 text, and a writer that
// builds long texts piece by piece. The engine's passes spend nearly all their time here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/Engine.h"

namespace tessaly::detail {

inline constexpr std::size_t kNotFound = std::u16string_view::npos;

// The first position in [from, to) that holds c, or kNotFound.
std::size_t FindChar(const char16_t* s, std::size_t from, std::size_t to, char16_t c);

// The first position y in [from, to - 1) with s[y] == first and s[y + 1] one of second1,
// second2 and second3 (pass the same character more than once for fewer choices), or kNotFound.
std::size_t FindPair(const char16_t* s, std::size_t from, std::size_t to, char16_t first,
                     char16_t second1, char16_t second2, char16_t second3);

// Asks for the memory at address to be brought close, so that reading many texts scattered over
// memory overlaps their cache misses instead of waiting for each in turn.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// How far ahead such reads are asked for.
inline constexpr std::size_t kReadAhead = 16;

// Whether two texts are equal, compared as bytes (char_traits<char16_t>::compare is a loop).
inline bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

// Builds a text by copying pieces through a pointer: appending to a string checks its capacity
// and stores a terminator for every piece, which dominates when a long text is made of many
// short pieces. The text keeps its storage between uses; at the start it is sized to at least
// expected characters (new characters are zero-filled once, when the text grows), and Finish
// cuts it to what was written.
class TextWriter {
public:
    TextWriter(Text& text, std::size_t expected) : text_(text) {
        if (text_.size() < expected) {
            text_.resize(expected);
        }
    }

    void Write(std::u16string_view piece) {
        if (piece.size() > text_.size() - used_) {
            Grow(piece.size());
        }
        if (!piece.empty()) {
            std::memcpy(text_.data() + used_, piece.data(), piece.size() * sizeof(char16_t));
        }
        used_ += piece.size();
    }

    std::size_t Written() const { return used_; }

    void Finish() { text_.resize(used_); }

private:
    void Grow(std::size_t more);  // out of line, so that Write stays small enough to inline

    Text& text_;
    std::size_t used_ = 0;
};

}  // namespace tessaly::detail
