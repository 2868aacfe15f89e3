/*
 * Hands out slots for live instances and reuses freed ones under a new generation.
 */
#include "platform/engine/live_table.h"

namespace rl {

LiveTable& LiveTable::table() {
    static LiveTable instance;
    return instance;
}

Handle LiveTable::add(void* instance) {
    LiveTable& t = table();
    std::uint32_t index;
    if (!t.free_.empty()) {
        index = t.free_.back();
        t.free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots_.size());
        t.slots_.emplace_back();
    }
    t.slots_[index].instance = instance;
    return {index, t.slots_[index].generation};
}

void LiveTable::remove(Handle handle) {
    LiveTable& t = table();
    if (get(handle) == nullptr) return;
    Slot& slot = t.slots_[handle.index];
    slot.instance = nullptr;
    // Outdates old handles: after {1, 1} is removed, the slot is reused as {1, 2} and {1, 1}
    // resolves to nullptr.
    ++slot.generation;
    t.free_.push_back(handle.index);
}

}  // namespace rl
