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
    if (running_ && ref.active_in_hierarchy()) ref.propagate_activation(true);
    return ref;
}

Object& Scene::add_root(std::unique_ptr<Object> object) {
    Object& ref = *object;
    ref.parent_ = nullptr;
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
        if (Object* found = root->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::activate() {
    running_ = true;
    std::vector<Object*> order;
    for_each_object([&](Object& o) { order.push_back(&o); });
    for (Object* o : order) {
        if (!LiveTable::get(o->handle()) || !o->active_in_hierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size() && o->active_in_hierarchy(); ++i) {
            o->components_[i]->activate();
        }
    }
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
    running_components_.clear();
}

void Scene::add_running(Component& component) {
    component.active_index_ = static_cast<int>(running_components_.size());
    running_components_.push_back(&component);
}

void Scene::remove_running(Component& component) {
    if (component.active_index_ < 0) return;
    running_components_[static_cast<std::size_t>(component.active_index_)] = nullptr;
    component.active_index_ = -1;
    has_holes_ = true;
}

void Scene::compact_running() {
    if (!has_holes_) return;
    std::erase(running_components_, nullptr);
    for (std::size_t i = 0; i < running_components_.size(); ++i) {
        running_components_[i]->active_index_ = static_cast<int>(i);
    }
    has_holes_ = false;
}

}  // namespace rl
