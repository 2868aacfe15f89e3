#pragma once
// The running components that take one frame hook, in their type's execution order, then in the
// order they became active. A component taken out leaves a hole until compact(), so a hook may
// enable, disable or create others while the list is being walked.
#include <cstdint>
#include <vector>

namespace rl {

class Component;

class HookList {
public:
    /// Adds at the end of its order's run; `index` is the component's own note of its place here.
    void add(Component& component, int order, int& index);
    void remove(int order, int& index);
    /// Drops the holes and renumbers the places.
    void compact();
    void clear();

    /// Calls `visit(Component&)` for every component in the list, including those added while it
    /// walks (a component added to an order already passed waits for the next walk).
    template <class F>
    void for_each(F&& visit) {
        for (std::size_t b = 0; b < runs_.size(); ++b) {
            const int order = runs_[b].order;
            // A hook may have emptied the list (its scene was unloaded): then b is past the end.
            for (std::size_t i = 0; b < runs_.size() && i < runs_[b].entries.size(); ++i) {
                const std::uint32_t shape = shape_changes_;
                if (Component* c = runs_[b].entries[i].component) visit(*c);
                if (shape != shape_changes_) b = run_index(order);
            }
        }
    }

private:
    struct Entry {
        Component* component;
        int* index;
    };
    struct Run {
        int order;
        std::vector<Entry> entries;
    };
    std::size_t run_index(int order) const;

    std::vector<Run> runs_;        // by ascending order
    std::uint32_t shape_changes_ = 0;  // a run was inserted: positions in runs_ moved
    bool has_holes_ = false;
};

}  // namespace rl
