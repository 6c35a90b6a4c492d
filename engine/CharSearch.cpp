// The searches test 32 characters per step with AVX2 where the processor has it (checked once),
// else 16 per step with SSE2 (part of every x86-64 processor), else one at a time.
#include "engine/CharSearch.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Says only that the compiler can build the AVX2 functions; HasAvx2 decides at run time whether
// they may be called.
#define TESSALY_HAVE_AVX2_PATH 1
#endif

namespace tessaly::detail {
namespace {

// The mask must not be zero. A match at character 5 sets bits 10 and 11, so the count of trailing
// zeros is 10 and half of it gives 5.
std::size_t FirstOf(std::size_t base, std::uint64_t mask) {
    return base + static_cast<std::size_t>(std::countr_zero(mask)) / 2;  // two bits a character
}

bool IsSecond(char16_t c, char16_t second1, char16_t second2, char16_t second3) {
    return c == second1 || c == second2 || c == second3;
}

// Also finishes the tail that is too short for a vector step, which is why it takes a running i.
std::size_t FindCharScalar(const char16_t* s, std::size_t i, std::size_t to, char16_t c) {
    for (; i < to; ++i) {
        if (s[i] == c) {
            return i;
        }
    }
    return kNotFound;
}

std::size_t FindPairScalar(const char16_t* s, std::size_t i, std::size_t to, char16_t first,
                           char16_t second1, char16_t second2, char16_t second3) {
    // Written as i + 1 < to because to - 1 would wrap around when to is 0; both characters of a
    // pair lie inside the range.
    for (; i + 1 < to; ++i) {
        if (s[i] == first && IsSecond(s[i + 1], second1, second2, second3)) {
            return i;
        }
    }
    return kNotFound;
}

#if defined(__SSE2__)
__m128i Load(const char16_t* p) {
    // The unaligned load is needed since a search can start at any character.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
__m128i Splat(char16_t c) {
    return _mm_set1_epi16(static_cast<short>(c));
}
std::uint64_t Mask(__m128i equal) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(equal));
}

std::size_t FindCharSse2(const char16_t* s, std::size_t i, std::size_t to, char16_t c) {
    const __m128i wanted = Splat(c);
    for (; i + 16 <= to; i += 16) {
        // The second eight characters go 16 bits higher, so bit 2k stands for character i + k
        // throughout the step.
        const std::uint64_t mask = Mask(_mm_cmpeq_epi16(Load(s + i), wanted)) |
                                   Mask(_mm_cmpeq_epi16(Load(s + i + 8), wanted)) << 16;
        if (mask != 0) {
            return FirstOf(i, mask);
        }
    }
    return FindCharScalar(s, i, to, c);
}

std::size_t FindPairSse2(const char16_t* s, std::size_t i, std::size_t to, char16_t first,
                         char16_t second1, char16_t second2, char16_t second3) {
    const __m128i a = Splat(first), b1 = Splat(second1), b2 = Splat(second2), b3 = Splat(second3);
    // Compares each position with first and its right neighbour with the three choices; a bit
    // stays set only where both hold.
    const auto pairs = [&](const char16_t* p) {
        const __m128i next = Load(p + 1);
        const __m128i seconds =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(next, b1), _mm_cmpeq_epi16(next, b2)),
                         _mm_cmpeq_epi16(next, b3));
        return Mask(_mm_and_si128(_mm_cmpeq_epi16(Load(p), a), seconds));
    };
    // The last load of a step reaches s[i + 16], so 17 characters must remain. The step is still
    // 16, and a pair split between two steps is found in the earlier one.
    for (; i + 17 <= to; i += 16) {
        const std::uint64_t mask = pairs(s + i) | pairs(s + i + 8) << 16;
        if (mask != 0) {
            return FirstOf(i, mask);
        }
    }
    return FindPairScalar(s, i, to, first, second1, second2, second3);
}
#endif

#if defined(TESSALY_HAVE_AVX2_PATH)
// Lets single functions use AVX2 while the rest of the file keeps to the base instruction set.
#define TESSALY_AVX2 __attribute__((target("avx2")))

// Each step reads one cache line. The searches stop and restart at every find, and asking for a
// line some way ahead keeps the reads of a long text streaming across those stops.
inline void AskAhead(const char16_t* p) {
    // 2048 bytes are 1024 characters, 32 steps ahead. Near the end this points past the text,
    // which a prefetch tolerates without a fault.
    _mm_prefetch(reinterpret_cast<const char*>(p) + 2048, _MM_HINT_T0);
}

TESSALY_AVX2 __m256i Load32(const char16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
TESSALY_AVX2 std::uint64_t Mask32(__m256i equal) {
    // The cast to 32 bits comes first: a match in the last character sets the int's sign bit, and
    // widening it directly would fill the upper half with ones.
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(equal));
}

TESSALY_AVX2 std::size_t FindCharAvx2(const char16_t* s, std::size_t i, std::size_t to,
                                      char16_t c) {
    const __m256i wanted = _mm256_set1_epi16(static_cast<short>(c));
    for (; i + 32 <= to; i += 32) {
        AskAhead(s + i);
        const std::uint64_t mask = Mask32(_mm256_cmpeq_epi16(Load32(s + i), wanted)) |
                                   Mask32(_mm256_cmpeq_epi16(Load32(s + i + 16), wanted)) << 32;
        if (mask != 0) {
            _mm256_zeroupper();
            return FirstOf(i, mask);
        }
    }
    // The rest runs SSE code: leave the wide registers clean first, or every SSE instruction
    // after this (here and in the caller) pays for the mixed state.
    _mm256_zeroupper();
    return FindCharSse2(s, i, to, c);
}

TESSALY_AVX2 std::size_t FindPairAvx2(const char16_t* s, std::size_t i, std::size_t to,
                                      char16_t first, char16_t second1, char16_t second2,
                                      char16_t second3) {
    const __m256i a = _mm256_set1_epi16(static_cast<short>(first));
    const __m256i b1 = _mm256_set1_epi16(static_cast<short>(second1));
    const __m256i b2 = _mm256_set1_epi16(static_cast<short>(second2));
    const __m256i b3 = _mm256_set1_epi16(static_cast<short>(second3));
    // With one choice passed three times, two of the three comparisons can be skipped.
    const bool single = second1 == second2 && second2 == second3;
    // Here the last load ends at s[i + 32], hence 33.
    for (; i + 33 <= to; i += 32) {
        AskAhead(s + i);
        std::uint64_t mask = 0;
        for (int half = 0; half < 2; ++half) {
            const char16_t* p = s + i + 16 * half;
            const __m256i next = Load32(p + 1);
            __m256i seconds = _mm256_cmpeq_epi16(next, b1);
            if (!single) {
                seconds = _mm256_or_si256(seconds, _mm256_or_si256(_mm256_cmpeq_epi16(next, b2),
                                                                   _mm256_cmpeq_epi16(next, b3)));
            }
            mask |= Mask32(_mm256_and_si256(_mm256_cmpeq_epi16(Load32(p), a), seconds))
                    << (32 * half);
        }
        if (mask != 0) {
            _mm256_zeroupper();
            return FirstOf(i, mask);
        }
    }
    _mm256_zeroupper();  // as in FindCharAvx2
    return FindPairSse2(s, i, to, first, second1, second2, second3);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void TextWriter::Grow(std::size_t more) {
    // Doubling keeps the number of copies low over many small pieces; the second value serves an
    // empty text or a large piece: with size 100, 90 used and 300 more, the new size is 390.
    text_.resize(std::max(text_.size() * 2, used_ + more));
}

std::size_t FindChar(const char16_t* s, std::size_t from, std::size_t to, char16_t c) {
#if defined(TESSALY_HAVE_AVX2_PATH)
    // No AVX2 function may run before this test has passed, since a processor without it would
    // stop on an illegal instruction.
    if (HasAvx2()) {
        return FindCharAvx2(s, from, to, c);
    }
#endif
#if defined(__SSE2__)
    return FindCharSse2(s, from, to, c);
#else
    return FindCharScalar(s, from, to, c);
#endif
}

std::size_t FindPair(const char16_t* s, std::size_t from, std::size_t to, char16_t first,
                     char16_t second1, char16_t second2, char16_t second3) {
#if defined(TESSALY_HAVE_AVX2_PATH)
    if (HasAvx2()) {
        return FindPairAvx2(s, from, to, first, second1, second2, second3);
    }
#endif
#if defined(__SSE2__)
    return FindPairSse2(s, from, to, first, second1, second2, second3);
#else
    return FindPairScalar(s, from, to, first, second1, second2, second3);
#endif
}

}  // namespace tessaly::detail
