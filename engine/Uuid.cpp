// The UUID source: one generator for the whole process, seeded once from the operating
// system's entropy. Each UUID carries 122 random bits, so names made in this process or any
// other do not repeat; within one call, DrawDistinctUuids also rules out the (astronomically
// unlikely) repeat outright.
#include "engine/Uuid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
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
    const int bits = std::clamp(static_cast<int>(std::bit_width(count)), 1, 24);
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
    std::vector<std::size_t> fill(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        order[fill[bucketOf(ids[i])]++] = i;
    }
    for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
        const auto first = order.begin() + static_cast<std::ptrdiff_t>(starts[b]);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]);
        for (auto it = first; it != last; ++it) {  // insertion sort: buckets hold a few items
            const std::size_t moving = *it;
            auto hole = it;
            while (hole != first && ids[moving] < ids[*(hole - 1)]) {
                *hole = *(hole - 1);
                --hole;
            }
            *hole = moving;
        }
    }
}

}  // namespace

UuidBatch DrawDistinctUuids(std::size_t count) {
    UuidGenerator& generator = Generator();
    std::lock_guard lock(generator.Lock());
    UuidBatch batch;
    batch.ids.resize(count);
    for (auto& id : batch.ids) {
        id = generator.Draw();
    }
    SortUuids(batch.ids, batch.order);
    // Sorting puts equal UUIDs side by side; redraw until no two are equal.
    for (;;) {
        bool repeated = false;
        for (std::size_t i = 1; i < count; ++i) {
            if (batch.ids[batch.order[i]] == batch.ids[batch.order[i - 1]]) {
                batch.ids[batch.order[i]] = generator.Draw();
                repeated = true;
            }
        }
        if (!repeated) {
            return batch;
        }
        SortUuids(batch.ids, batch.order);
    }
}

void WriteUuidText(const UuidBits& id, char16_t* out) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::size_t digit = 0;  // 0..31 over the 128 bits, most significant first
    for (std::size_t i = 0; i < kUuidTextLength; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            out[i] = u'-';
            continue;
        }
        const std::uint64_t half = digit < 16 ? id.hi : id.lo;
        const unsigned shift = static_cast<unsigned>(60 - 4 * (digit % 16));
        out[i] = kDigits[(half >> shift) & 0xF];
        ++digit;
    }
}

}  // namespace tessaly::detail

namespace tessaly {

Text MakeUuidText() {
    Text text(detail::kUuidTextLength, u'0');
    detail::WriteUuidText(detail::DrawDistinctUuids(1).ids.front(), text.data());
    return text;
}

}  // namespace tessaly
