/*
 * Owns the root objects of one scene and carries their components from activation to tear-down.
 * activate() sets the running flag and starts the whole tree; from then on create_object()
 * activates new objects at once. add_running() enters a component in the hook lists and, if it has
 * not started yet, in a queue that run_pending_starts() drains. unload() clears the flag first,
 * tears the components down, then empties the lists and the queue.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace rl {

Scene::Scene(Engine& engine, std::string name, std::string path)
    : engine_(engine), name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() {
    if (running_) unload();
}

Object& Scene::create_object(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(std::move(name));
    Object& ref = parent ? parent->adopt(std::move(object)) : add_root(std::move(object));
    // Before activate() the object just waits in the tree, since activate() starts the whole tree
    // in one ordered pass.
    if (running_ && ref.active_in_hierarchy()) ref.propagate_activation(true);
    return ref;
}

Object& Scene::add_root(std::unique_ptr<Object> object) {
    Object& ref = *object;
    if (ref.parent_ != nullptr) {
        ref.parent_ = nullptr;
        ref.transform_.changed();
    }
    roots_.push_back(std::move(object));
    ref.set_scene(this);
    return ref;
}

std::unique_ptr<Object> Scene::release_root(Object& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Object> released = std::move(*it);
    roots_.erase(it);
    return released;
}

Object* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != root_name) continue;
        if (slash == std::string_view::npos) return root.get();
        // A root that matches by name but lacks the rest does not end the search, as roots may
        // share a name.
        if (Object* found = root->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::activate() {
    running_ = true;
    // Works on a copy of the pointers, because a hook that adds a root may reallocate roots_.
    std::vector<Object*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    Object::activate_in_order(roots);
}

void Scene::unload() {
    if (!running_) return;
    running_ = false;  // objects made by the hooks below are not started
    std::vector<Object*> order;
    for_each_object([&](Object& o) { order.push_back(&o); });
    for (Object* o : order) {
        if (!LiveTable::get(o->handle())) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->tear_down();
    }
    engine_.for_each_system_unloaded(*this);
    for (HookList& list : hooks_) list.clear();
    pending_starts_.clear();
}

void Scene::add_running(Component& component) {
    const TypeInfo& type = component.type();
    if (component.frame_hooks_) {
        for (int h = 0; h < kFrameHookCount; ++h) {
            if (type.takes_hook[h]) hooks_[h].add(component, type.execution_order, component.hook_index_[h]);
        }
    }
    // A component that was started earlier and is enabled again is not queued a second time.
    if (!component.started_) pending_starts_.push_back(component.handle());
}

void Scene::remove_running(Component& component) {
    for (int h = 0; h < kFrameHookCount; ++h) hooks_[h].remove(component.type().execution_order, component.hook_index_[h]);
}

void Scene::run_pending_starts() {
    struct Due {
        Handle handle;
        int order;
    };
    std::vector<Due> due;
    while (!pending_starts_.empty()) {
        due.clear();
        for (const Handle h : pending_starts_) {
            if (const auto* c = static_cast<const Component*>(LiveTable::get(h))) due.push_back({h, c->type().execution_order});
        }
        // Emptied before the starts run, so components queued by a start land in the next round of
        // the outer loop.
        pending_starts_.clear();
        // Being stable, the sort keeps queue order among equals: orders 5, 0, 5 run as 0, first 5,
        // second 5.
        std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
        for (const Due& d : due) {
            // Looked up again because an earlier start in this round may have destroyed the
            // component.
            if (auto* c = static_cast<Component*>(LiveTable::get(d.handle))) c->start_if_due();
        }
    }
}

void Scene::compact_running() {
    for (HookList& list : hooks_) list.compact();
}

}  // namespace rl
