// Searches for one character or a pair of adjacent characters in UTF-16 text. The engine's
// passes spend nearly all their time here, so on x86-64 the searches test eight characters per
// step with SSE2 (part of every x86-64 processor); elsewhere they test one character at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaly::detail {

inline constexpr std::size_t kNotFound = std::u16string_view::npos;

#if defined(__SSE2__)
inline __m128i LoadEight(const char16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i Broadcast(char16_t c) {
    return _mm_set1_epi16(static_cast<short>(c));
}

// Two mask bits per character, the lowest for the character at the lowest address.
inline unsigned MaskOf(__m128i equal) {
    return static_cast<unsigned>(_mm_movemask_epi8(equal));
}
#endif

// The first position in [from, to) that holds c, or kNotFound.
inline std::size_t FindChar(const char16_t* s, std::size_t from, std::size_t to, char16_t c) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted = Broadcast(c);
    for (; i + 16 <= to; i += 16) {
        const unsigned low = MaskOf(_mm_cmpeq_epi16(LoadEight(s + i), wanted));
        const unsigned high = MaskOf(_mm_cmpeq_epi16(LoadEight(s + i + 8), wanted));
        const unsigned mask = low | (high << 16);
        if (mask != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
        }
    }
#endif
    for (; i < to; ++i) {
        if (s[i] == c) {
            return i;
        }
    }
    return kNotFound;
}

// The first position y in [from, to - 1) with s[y] == first and s[y + 1] one of second1,
// second2 and second3 (pass the same character more than once for fewer choices), or kNotFound.
inline std::size_t FindPair(const char16_t* s, std::size_t from, std::size_t to, char16_t first,
                            char16_t second1, char16_t second2, char16_t second3) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i a = Broadcast(first);
    const __m128i b1 = Broadcast(second1);
    const __m128i b2 = Broadcast(second2);
    const __m128i b3 = Broadcast(second3);
    const auto pairs = [&](const char16_t* p) {
        const __m128i next = LoadEight(p + 1);
        const __m128i seconds =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(next, b1), _mm_cmpeq_epi16(next, b2)),
                         _mm_cmpeq_epi16(next, b3));
        return MaskOf(_mm_and_si128(_mm_cmpeq_epi16(LoadEight(p), a), seconds));
    };
    for (; i + 17 <= to; i += 16) {
        const unsigned mask = pairs(s + i) | (pairs(s + i + 8) << 16);
        if (mask != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
        }
    }
#endif
    for (; i + 1 < to; ++i) {
        const char16_t next = s[i + 1];
        if (s[i] == first && (next == second1 || next == second2 || next == second3)) {
            return i;
        }
    }
    return kNotFound;
}

}  // namespace tessaly::detail
