#include "platform/core/Object.h"

#include <algorithm>
#include <cstring>

namespace TarnEngine {

namespace {
// Grows a slot array to hold at least n entries; new entries are zero.
void Grow(std::uint32_t*& array, std::uint32_t size, std::uint32_t capacity) {
    auto* bigger = new std::uint32_t[capacity]();
    if (array) std::memcpy(bigger, array, sizeof(std::uint32_t) * size);
    delete[] array;
    array = bigger;
}
}  // namespace

std::uint32_t ObjectSlots::Acquire() {
    if (s_freeCount > 0) return s_free[--s_freeCount];
    if (s_size == s_capacity) {
        const std::uint32_t capacity = std::max<std::uint32_t>(1024, s_capacity * 2);
        Grow(s_generations, s_size, capacity);
        Grow(s_free, s_freeCount, capacity);
        s_capacity = capacity;
    }
    return s_size++;
}

void ObjectSlots::Release(std::uint32_t slot) {
    ++s_generations[slot];  // every Ref taken while it was alive now reads null
    s_free[s_freeCount++] = slot;
}

}  // namespace TarnEngine
