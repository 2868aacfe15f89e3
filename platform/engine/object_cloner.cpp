/*
 * Clones in two passes: copy_tree builds every object and component and records each original with
 * its copy, then copy_fields copies the reflected fields. The order matters because a field may
 * refer to an object anywhere in the tree, and map can redirect it only once that copy exists.
 */
#include "platform/engine/object_cloner.h"

namespace rl {

std::unique_ptr<Object> ObjectCloner::clone(const Object& original) {
    auto copy = copy_tree(original);
    copy_fields(original);
    return copy;
}

std::unique_ptr<Object> ObjectCloner::copy_tree(const Object& original) {
    auto copy = std::make_unique<Object>(original.name());
    objects_[&original] = copy.get();
    copy->set_tag(original.tag());
    copy->set_layer(original.layer());
    // The copy has no scene yet, so neither this nor add_component below runs activation hooks.
    copy->set_active(original.active_self());
    Transform& t = copy->transform();
    t.set_local_position(original.transform().local_position());
    t.set_local_rotation(original.transform().local_rotation());
    t.set_local_scale(original.transform().local_scale());
    for (const auto& c : original.components()) {
        Component& made = copy->add_component(c->type());
        made.set_enabled(c->enabled());
        components_[c.get()] = &made;
    }
    for (const auto& child : original.children()) copy->adopt(copy_tree(*child));
    return copy;
}

void ObjectCloner::copy_fields(const Object& original) {
    for (const auto& [from, to] : components_) {
        const TypeInfo& type = from->type();
        void* target = type.self(const_cast<Component*>(to));
        const void* source = type.self(const_cast<Component*>(from));
        for (const FieldInfo& field : type.fields) field.copy(target, source, *this);
    }
}

// An original without a copy is returned as it is, which keeps outside references and lets null
// stay null.
Object* ObjectCloner::map(Object* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Component* ObjectCloner::map(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
}

}  // namespace rl
