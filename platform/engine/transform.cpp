/*
 * Stores position, rotation and scale relative to the parent and treats the world values as a
 * cache, which changed() marks stale down the tree and refresh() rebuilds from the parent's.
 * Setting a world position or rotation first turns it into a local one through the parent.
 */
#include "platform/engine/transform.h"

#include "platform/engine/object.h"

namespace rl {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    ++version_;
    inverse_stale_ = true;
    // A stale transform has only stale descendants, so the walk can stop here; several moves with
    // no world read between them go down the tree once.
    if (stale_) return;
    stale_ = true;
    for (const auto& child : owner_.children()) child->transform().changed();
}

void Transform::refresh() const {
    // translate · rotate · scale, written out.
    const glm::mat3 turn = glm::mat3_cast(local_rotation_);
    const Mat4 local(Vec4(turn[0] * local_scale_.x, 0.0f), Vec4(turn[1] * local_scale_.y, 0.0f),
                     Vec4(turn[2] * local_scale_.z, 0.0f), Vec4(local_position_, 1.0f));
    if (const Transform* p = parent()) {
        const World& above = p->world();
        world_.matrix = above.matrix * local;
        world_.rotation = glm::normalize(above.rotation * local_rotation_);
        // Multiplied axis by axis, whatever the rotations: (2, 1, 1) over (3, 1, 1) gives (6, 1,
        // 1).
        world_.scale = above.scale * local_scale_;
    } else {
        world_.matrix = local;
        world_.rotation = local_rotation_;
        world_.scale = local_scale_;
    }
    stale_ = false;
    inverse_stale_ = true;
}

Vec3 Transform::inverse_transform_point(Vec3 world_point) const {
    // Fetched before the flag is tested, because a refresh marks the inverse stale.
    const Mat4& matrix = world_matrix();
    if (inverse_stale_) {
        inverse_ = glm::inverse(matrix);
        inverse_stale_ = false;
    }
    return Vec3(inverse_ * Vec4(world_point, 1.0f));
}

void Transform::set_position(Vec3 p) {
    const Transform* par = parent();
    set_local_position(par ? par->inverse_transform_point(p) : p);
}

void Transform::set_rotation(Quat q) {
    const Transform* par = parent();
    // Takes the parent's turn off: 120 degrees wanted under a parent at 90 about the same axis
    // leaves 30.
    set_local_rotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
    set_position(p);
    set_rotation(q);
}

void Transform::translate(Vec3 offset, Space space) {
    set_position(position() + (space == Space::self ? rotation() * offset : offset));
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
    const Quat turn = euler(euler_degrees);
    if (space == Space::self) {
        // Turning on the right goes about the object's own axes; on the left, as below, about the
        // world's.
        local_rotation_ = glm::normalize(local_rotation_ * turn);
        changed();
    } else {
        set_rotation(turn * rotation());
    }
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = angle_axis(degrees, axis);
    // Only the offset from the point is turned: 180 degrees about y around (1, 0, 0) takes (3, 0,
    // 0) to (-1, 0, 0).
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

void Transform::look_at(Vec3 target, Vec3 up) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length2(direction) > 0.0f) set_rotation(look_rotation(direction, up));
}

}  // namespace rl
