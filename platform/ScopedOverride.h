// How a test puts its own part in place of one of the program's: the message boxes, the
// open-file dialog or a text of the string table. Each of these is a slot that the program reads
// whenever it needs the part; this object puts `value` in the slot for as long as it lives and
// then gives the slot back what it held.
#pragma once

#include <utility>

namespace tessaly::platform {

template <typename T>
class ScopedOverride {
public:
    ScopedOverride(T& slot, T value)
        : m_slot(slot), m_previous(std::exchange(slot, std::move(value))) {}
    ~ScopedOverride() { m_slot = std::move(m_previous); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    T& m_slot;
    T m_previous;
};

}  // namespace tessaly::platform
