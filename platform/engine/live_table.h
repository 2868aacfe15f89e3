#pragma once
// Objects and components are referred to by handles that turn null when their target is
// destroyed, so a list of spawned soldiers never holds a dangling pointer.
#include <cstdint>
#include <vector>

namespace rl {

struct Handle {
    std::uint32_t index = 0;       ///< 0 = none
    std::uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

/// Slot map from handles to live engine instances (objects and components).
class LiveTable {
public:
    static Handle add(void* instance);
    static void remove(Handle handle);
    /// The instance, or nullptr once it has been destroyed.
    static void* get(Handle handle) {
        auto& slots = table().slots_;
        if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.instance : nullptr;
    }

private:
    struct Slot {
        void* instance = nullptr;
        std::uint32_t generation = 1;
    };
    static LiveTable& table();
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
};

}  // namespace rl
