/*
 * Keeps components grouped in runs by execution order, each component holding its own position so
 * that removal needs no search within the run. Removal leaves a hole, which keeps positions stable
 * during a walk until compact() closes it.
 */
#include "platform/engine/hook_list.h"

#include <algorithm>

namespace rl {

std::size_t HookList::run_index(int order) const {
    for (std::size_t b = 0; b < runs_.size(); ++b) {
        if (runs_[b].order == order) return b;
    }
    return runs_.size();
}

void HookList::add(Component& component, int order, int& index) {
    auto run = std::find_if(runs_.begin(), runs_.end(), [order](const Run& r) { return r.order >= order; });
    if (run == runs_.end() || run->order != order) {
        run = runs_.insert(run, Run{order, {}});
        // Later runs have shifted, so a walk in progress must look up its run again.
        ++shape_changes_;
    }
    index = static_cast<int>(run->entries.size());
    run->entries.push_back({&component, &index});
}

void HookList::remove(int order, int& index) {
    // A negative index means not listed, so removing twice does nothing.
    if (index < 0) return;
    const std::size_t b = run_index(order);
    if (b < runs_.size()) runs_[b].entries[static_cast<std::size_t>(index)].component = nullptr;
    index = -1;
    has_holes_ = true;
}

void HookList::compact() {
    if (!has_holes_) return;
    for (Run& run : runs_) {
        std::erase_if(run.entries, [](const Entry& e) { return e.component == nullptr; });
        // With entries A, hole, C, the index of C drops from 2 to 1.
        for (std::size_t i = 0; i < run.entries.size(); ++i) *run.entries[i].index = static_cast<int>(i);
    }
    has_holes_ = false;
}

void HookList::clear() {
    for (Run& run : runs_) {
        for (const Entry& e : run.entries) {
            if (e.component != nullptr) *e.index = -1;
        }
    }
    runs_.clear();
    ++shape_changes_;
    has_holes_ = false;
}

}  // namespace rl
