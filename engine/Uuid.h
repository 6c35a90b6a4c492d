// Version-4 UUIDs for generated resource names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly::detail {

inline constexpr std::size_t kUuidTextLength = 36;

// The 128 bits of one UUID, hi holding the first 16 hexadecimal digits of its text.
struct UuidBits {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend bool operator==(const UuidBits&, const UuidBits&) = default;
    friend auto operator<=>(const UuidBits&, const UuidBits&) = default;
};

// Draws from the one generator of the process, holding its lock for the drawing's lifetime, so
// that a conversion with many literals takes the lock once, not once per name.
class UuidDrawing {
public:
    UuidDrawing();
    ~UuidDrawing();
    UuidDrawing(const UuidDrawing&) = delete;
    UuidDrawing& operator=(const UuidDrawing&) = delete;

    UuidBits Next();
};

// Sets order to the indices of ids from the smallest UUID to the largest, in expected linear
// time. Returns false when two of the UUIDs are equal.
bool SortDistinct(const std::vector<UuidBits>& ids, std::vector<std::size_t>& order);

// Writes the 36-character lowercase text form (8-4-4-4-12 hexadecimal digits) to out.
void WriteUuidText(const UuidBits& id, char16_t* out);

}  // namespace tessaly::detail
