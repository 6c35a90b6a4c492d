// The UUID source: one generator for the whole process, seeded once from the operating
// system's entropy. Each UUID carries 122 random bits, so names made in this process or any
// other do not repeat; within one conversion, SortDistinct also rules out the (astronomically
// unlikely) repeat outright.
#include "engine/Uuid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "engine/Engine.h"

namespace tessaly::detail {
namespace {

class UuidGenerator {
public:
    UuidGenerator() : engine_(SeedFromSystem()) {}

    UuidBits Draw() {
        UuidBits id{engine_(), engine_()};
        id.hi = (id.hi & ~std::uint64_t{0xF000}) | 0x4000;                       // version 4
        id.lo = (id.lo & ~(std::uint64_t{3} << 62)) | (std::uint64_t{2} << 62);  // variant 10
        return id;
    }

    std::mutex& Lock() { return mutex_; }

private:
    static std::mt19937_64 SeedFromSystem() {
        std::array<std::uint32_t, 8> words{};
        try {
            std::random_device device;
            for (auto& word : words) {
                word = device();
            }
        } catch (const std::exception&) {
            // No entropy source could be opened: fall back on what differs between runs,
            // so that names still differ from those of other processes.
            const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
            const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
            const auto here = reinterpret_cast<std::uintptr_t>(&words);
            words = {static_cast<std::uint32_t>(now),
                     static_cast<std::uint32_t>(now >> 32),
                     static_cast<std::uint32_t>(thread),
                     static_cast<std::uint32_t>(thread >> 32),
                     static_cast<std::uint32_t>(here),
                     static_cast<std::uint32_t>(here >> 32),
                     0x7e55a1u,
                     0x5eedu};
        }
        std::seed_seq seed(words.begin(), words.end());
        return std::mt19937_64(seed);
    }

    std::mutex mutex_;
    std::mt19937_64 engine_;
};

UuidGenerator& Generator() {
    static UuidGenerator generator;
    return generator;
}

// Sorts by bucketing on the leading bits, which are uniformly random, then ordering each
// (tiny) bucket: expected time linear in the number of UUIDs.
void SortUuids(const std::vector<UuidBits>& ids, std::vector<std::size_t>& order) {
    const std::size_t count = ids.size();
    order.resize(count);
    if (count == 0) {
        return;
    }
    const int bits = std::clamp(static_cast<int>(std::bit_width(count)) - 2, 1, 24);
    const auto bucketOf = [&](const UuidBits& id) {
        return static_cast<std::size_t>(id.hi >> (64 - bits));
    };
    std::vector<std::size_t> starts((std::size_t{1} << bits) + 1, 0);
    for (const auto& id : ids) {
        ++starts[bucketOf(id) + 1];
    }
    for (std::size_t b = 1; b < starts.size(); ++b) {
        starts[b] += starts[b - 1];
    }
    for (std::size_t i = 0; i < count; ++i) {
        order[starts[bucketOf(ids[i])]++] = i;  // each start moves to the next bucket's
    }
    std::size_t first = 0;
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
        const std::size_t last = starts[b];
        for (std::size_t k = first + 1; k < last; ++k) {  // insertion sort: a few items each
            const std::size_t moving = order[k];
            std::size_t hole = k;
            while (hole > first && ids[moving] < ids[order[hole - 1]]) {
                order[hole] = order[hole - 1];
                --hole;
            }
            order[hole] = moving;
        }
        first = last;
    }
}

}  // namespace

UuidDrawing::UuidDrawing() {
    Generator().Lock().lock();
}

UuidDrawing::~UuidDrawing() {
    Generator().Lock().unlock();
}

UuidBits UuidDrawing::Next() {
    return Generator().Draw();
}

bool SortDistinct(const std::vector<UuidBits>& ids, std::vector<std::size_t>& order) {
    SortUuids(ids, order);
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (ids[order[i]] == ids[order[i - 1]]) {
            return false;
        }
    }
    return true;
}

void WriteUuidText(const UuidBits& id, char16_t* out) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    // Positions in the text of the 32 digits, most significant first; hyphens between groups.
    static constexpr unsigned char kPlace[32] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11,
                                                 12, 14, 15, 16, 17, 19, 20, 21, 22, 24, 25,
                                                 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    out[8] = out[13] = out[18] = out[23] = u'-';
    for (unsigned digit = 0; digit < 16; ++digit) {
        const unsigned shift = 60 - 4 * digit;
        out[kPlace[digit]] = kDigits[(id.hi >> shift) & 0xF];
        out[kPlace[digit + 16]] = kDigits[(id.lo >> shift) & 0xF];
    }
}

}  // namespace tessaly::detail

namespace tessaly {

Text MakeUuidText() {
    Text text(detail::kUuidTextLength, u'0');
    const detail::UuidBits id = detail::UuidDrawing().Next();
    detail::WriteUuidText(id, text.data());
    return text;
}

}  // namespace tessaly
