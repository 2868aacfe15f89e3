/*
 * Maintains a tree in which each object owns its children and components, and runs component hooks
 * when an object's effective activity changes. set_active and set_parent compare
 * active_in_hierarchy before and after their change and, in a running scene, call
 * propagate_activation on a difference. Showing goes through activate_in_order, while hiding walks
 * down the tree. Hooks may alter the tree meanwhile, so these loops check the state again as they
 * go.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace rl {
namespace {

bool running(const Scene* scene) { return scene != nullptr && scene->running(); }

// Empty parts are dropped, so "/Body//Head/" gives Body and Head. The parts are views into path
// and must not outlive its text.
std::vector<std::string_view> split_path(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

Object::Object(std::string name) : handle_(LiveTable::add(this)), name_(std::move(name)) {}

// Children go before components, and the handle stays registered until both are gone.
Object::~Object() {
    children_.clear();
    components_.clear();
    LiveTable::remove(handle_);
}

Engine* Object::engine() const { return scene_ ? &scene_->engine() : nullptr; }

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_self_) return false;
    }
    return true;
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    const bool was = active_in_hierarchy();
    active_self_ = active;
    const bool now = active_in_hierarchy();
    // Under a hidden parent both values are false, so just the flag changes and no hook runs.
    if (was != now && running(scene_)) propagate_activation(now);
}

void Object::propagate_activation(bool active) {
    if (active) {
        activate_in_order({this});
        return;
    }
    // Indexing, with size() read on each pass, tolerates a hook that adds components and so
    // reallocates the vector; iterators would dangle.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (active_in_hierarchy()) return;  // a hook showed it again
        components_[i]->deactivate();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->active_self_ && !active_in_hierarchy()) children_[i]->propagate_activation(false);
    }
}

// Collects the components first and activates them afterwards, so execution order holds across all
// the trees: a child's component of order -10 runs before its parent's of order 0. Entries are
// handles because a hook may destroy a component still waiting in the list.
void Object::activate_in_order(const std::vector<Object*>& roots) {
    struct Due {
        Handle handle;
        int order;
    };
    std::vector<Due> due;
    const auto collect = [&due](const Object& o, const auto& self) -> void {
        for (const auto& c : o.components_) due.push_back({c->handle(), c->type().execution_order});
        for (const auto& child : o.children_) {
            if (child->active_self_) self(*child, self);
        }
    };
    for (const Object* root : roots) {
        if (root->active_in_hierarchy()) collect(*root, collect);
    }
    // The stable sort keeps hierarchy order, parents before children, among equal orders.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
    for (const Due& d : due) {
        auto* c = static_cast<Component*>(LiveTable::get(d.handle));
        // An earlier hook may have hidden, moved or destroyed it.
        if (c != nullptr && c->object_->active_in_hierarchy() && running(c->object_->scene_)) c->activate();
    }
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::add_component(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("type " + type.name + " cannot be added as a component");
    components_.push_back(type.create());
    Component& component = *components_.back();
    component.object_ = this;
    component.type_ = &type;
    // object_ and type_ are set by now, so hooks can use them. Outside a running scene the
    // component is added without being activated.
    if (running(scene_) && active_in_hierarchy()) component.activate();
    return component;
}

Component* Object::find_component(std::string_view type_name) const {
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->type_->name == type_name) return c.get();
    }
    return nullptr;
}

// Takes the first child matching each part and never backtracks: with two children named Body,
// "Body/Head" fails if just the second has a Head. An empty path returns this object itself.
Object* Object::find_child(std::string_view path) const {
    const Object* current = this;
    for (std::string_view part : split_path(path)) {
        const Object* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

std::unique_ptr<Object> Object::detach_from_parent() {
    std::unique_ptr<Object> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // Ownership moves out before the erase, which would otherwise destroy this object.
        self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        transform_.changed();
    } else if (scene_ != nullptr) {
        self = scene_->release_root(*this);
    }
    return self;
}

void Object::set_scene(Scene* scene) {
    if (scene_ != scene) {
        // Must run before scene_ is overwritten, because the old scene is needed to take the
        // component off its running list.
        for (auto& c : components_) {
            if (c->on_) {
                if (scene_) scene_->remove_running(*c);
                if (scene) scene->add_running(*c);
            }
        }
    }
    scene_ = scene;
    for (auto& child : children_) child->set_scene(scene);
}

void Object::set_parent(Object* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    // Walks up from the new parent; a cycle would leave the object owning itself.
    for (Object* p = new_parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            log::error("cannot make '" + path() + "' a child of its own descendant '" + new_parent->path() + "'");
            return;
        }
    }
    if (parent_ == nullptr && scene_ == nullptr) {
        log::error("object '" + name_ + "' is a template outside every scene and cannot be moved; instantiate it first");
        return;
    }
    // The world pose has to be read before detaching, while the old parent still contributes to
    // it.
    const Vec3 world_position = transform_.position();
    const Quat world_rotation = transform_.rotation();
    const Vec3 world_scale = transform_.lossy_scale();
    const bool was_active = active_in_hierarchy();
    Scene* const old_scene = scene_;

    std::unique_ptr<Object> self = detach_from_parent();
    if (new_parent != nullptr) {
        parent_ = new_parent;
        transform_.changed();
        new_parent->children_.push_back(std::move(self));
        set_scene(new_parent->scene_);
    } else {
        old_scene->add_root(std::move(self));
    }
    if (keep_world) {
        transform_.set_position(world_position);
        transform_.set_rotation(world_rotation);
        const Vec3 parent_scale = new_parent ? new_parent->transform_.lossy_scale() : Vec3(1.0f);
        // World scale 2 under a parent of scale 4 becomes local 0.5; the floor avoids dividing by
        // a zero parent scale.
        transform_.set_local_scale(world_scale / glm::max(parent_scale, Vec3(1e-6f)));
    }
    // Runs last so that hooks see the final parent, scene and pose. A move between two active
    // parents triggers no activation change.
    const bool now_active = active_in_hierarchy();
    if (was_active != now_active && running(scene_)) propagate_activation(now_active);
}

Object& Object::adopt(std::unique_ptr<Object> child) {
    Object& ref = *child;
    ref.parent_ = this;
    ref.transform_.changed();
    children_.push_back(std::move(child));
    ref.set_scene(scene_);
    return ref;
}

// Kept out of send_message (inline in the header), which then needs no strings.
void Object::report_no_receiver(NameId name) const {
    log::error("SendMessage " + name.text() + " has no receiver on object '" + path() + "'");
}



}  // namespace rl
