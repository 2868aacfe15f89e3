#pragma once
// Copies an object tree with its components' reflected fields; references inside the copied
// tree are pointed at the copies, references outside it are kept.
#include <memory>
#include <unordered_map>

#include "platform/engine/object.h"
#include "platform/engine/type_info.h"

namespace rl {

class ObjectCloner final : public CloneMap {
public:
    /// A detached copy (in no scene) of `original` and its children.
    std::unique_ptr<Object> clone(const Object& original);

    Object* map(Object* original) const override;
    Component* map(Component* original) const override;

private:
    std::unique_ptr<Object> copy_tree(const Object& original);
    void copy_fields(const Object& original);

    std::unordered_map<const Object*, Object*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace rl
