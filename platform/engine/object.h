#pragma once
// Object: a node of a scene with a name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/live_table.h"
#include "platform/engine/name_id.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_info.h"
#include "platform/engine/value.h"

namespace rl {

class Engine;
class Scene;

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    /// Shows or hides the object; on_create/on_enable or on_disable run at once.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// The scene holding it, or nullptr for a template outside every scene.
    Scene* scene() const { return scene_; }
    /// The engine of its scene, or nullptr.
    Engine* engine() const;
    /// Names from the scene root down, joined by '/'.
    std::string path() const;
    bool is_destroy_pending() const { return destroy_pending_; }

    // ---- components ----
    Component& add_component(const TypeInfo& type);
    template <class T>
    T& add_component();
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The component whose type has this reflected name, or nullptr.
    Component* find_component(std::string_view type_name) const;

    // ---- hierarchy ----
    Object* parent() const { return parent_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    Object& child(int index) const { return *children_[static_cast<std::size_t>(index)]; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    /// True when this object is `root` or lies anywhere below it.
    bool is_child_of(const Object& root) const {
        for (const Object* o = this; o != nullptr; o = o->parent_) {
            if (o == &root) return true;
        }
        return false;
    }
    /// A descendant by relative path ("Body/Head"), or nullptr.
    Object* find_child(std::string_view path) const;
    /// Moves under `new_parent` (nullptr: a root of the same scene), keeping the world pose
    /// when `keep_world` is set.
    void set_parent(Object* new_parent, bool keep_world = true);
    /// Adds a detached object as the last child.
    Object& adopt(std::unique_ptr<Object> child);

    // ---- named messages ----
    /// Calls the method `name` on every component that has one; returns whether any had it.
    /// With Receiver::required and none found it logs an error.
    bool send_message(NameId name, const Value& argument = {}, Receiver receiver = Receiver::optional);
    bool send_message(std::string_view name, const Value& argument = {}, Receiver receiver = Receiver::optional) {
        return send_message(NameId(name), argument, receiver);
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    std::unique_ptr<Object> detach_from_parent();
    void report_no_receiver(NameId name) const;
    void set_scene(Scene* scene);
    void propagate_activation(bool active);
    /// on_create and on_enable for the components of these trees' active objects, in their
    /// type's execution order, then in hierarchy order.
    static void activate_in_order(const std::vector<Object*>& roots);
    template <class T, class F>
    bool visit_components_in_children(bool include_inactive, F&& visit) const;

    Handle handle_{};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool destroy_pending_ = false;
    Transform transform_{*this};
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
    }
    return found;
}

template <class T, class F>
bool Object::visit_components_in_children(bool include_inactive, F&& visit) const {
    if (!include_inactive && !active_in_hierarchy()) return true;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
            if (!visit(t)) return false;
        }
    }
    for (const auto& child : children_) {
        if (!include_inactive && !child->active_self_) continue;
        if (!child->visit_components_in_children<T>(include_inactive, visit)) return false;
    }
    return true;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    T* found = nullptr;
    visit_components_in_children<T>(include_inactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
    std::vector<T*> found;
    visit_components_in_children<T>(include_inactive, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* Object::get_component_in_parent() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

inline bool Object::send_message(NameId name, const Value& argument, Receiver receiver) {
    bool found = false;
    if (active_in_hierarchy()) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (const MethodInfo* method = c.type_->method(name)) {
                found = true;
                method->call(c, argument);
            }
        }
    }
    if (!found && receiver == Receiver::required) report_no_receiver(name);
    return found;
}

template <class T>
T* Component::get_component() const {
    return object_->get_component<T>();
}
template <class T>
T* Component::get_component_in_children(bool include_inactive) const {
    return object_->get_component_in_children<T>(include_inactive);
}
template <class T>
T* Component::get_component_in_parent() const {
    return object_->get_component_in_parent<T>();
}

}  // namespace rl
