// Version-4 UUID texts for generated resource names, from one generator for the whole process,
// seeded once from the operating system's entropy. Each UUID carries 122 random bits, so names
// made in this process or any other do not repeat; the conversion still checks each new name
// against those it has recorded.
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <random>

#include "engine/Engine.h"

namespace tessaly {
namespace {

std::mt19937_64 SeededGenerator() {
    std::array<std::uint32_t, 8> words{};
    try {
        std::random_device device;
        for (auto& word : words) {
            word = device();
        }
    } catch (const std::exception&) {
        // No entropy source could be opened: fall back on what differs between runs, so that
        // names still differ from those of other processes.
        const auto now = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        const auto here = reinterpret_cast<std::uintptr_t>(&words);
        words = {static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                 static_cast<std::uint32_t>(here), static_cast<std::uint32_t>(here >> 32)};
    }
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937_64(seed);
}

// Two draws from the generator, under its lock (MakeUuidText may be called from any thread).
std::array<std::uint64_t, 2> DrawBits() {
    static std::mutex mutex;
    static std::mt19937_64 generator = SeededGenerator();
    const std::lock_guard lock(mutex);
    return {generator(), generator()};
}

}  // namespace

Text MakeUuidText() {
    auto [hi, lo] = DrawBits();
    hi = (hi & ~std::uint64_t{0xF000}) | 0x4000;                       // version 4
    lo = (lo & ~(std::uint64_t{3} << 62)) | (std::uint64_t{2} << 62);  // variant 10
    // 8-4-4-4-12 lowercase hexadecimal digits, the most significant first.
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    Text text;
    text.reserve(36);
    for (int digit = 0; digit < 32; ++digit) {
        if (digit == 8 || digit == 12 || digit == 16 || digit == 20) {
            text += u'-';
        }
        const std::uint64_t half = digit < 16 ? hi : lo;
        text += kDigits[(half >> (60 - 4 * (digit % 16))) & 0xF];
    }
    return text;
}

}  // namespace tessaly
