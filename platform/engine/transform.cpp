#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/object.h"

namespace rl {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::world_matrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1.0f), local_scale_);
    const Transform* p = parent();
    return p ? p->world_matrix() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

Vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(Vec3 p) {
    const Transform* par = parent();
    local_position_ = par ? par->inverse_transform_point(p) : p;
}

void Transform::set_rotation(Quat q) {
    const Transform* par = parent();
    local_rotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
    set_position(p);
    set_rotation(q);
}

Vec3 Transform::transform_point(Vec3 local) const { return Vec3(world_matrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return Vec3(glm::inverse(world_matrix()) * Vec4(world, 1.0f));
}

void Transform::translate(Vec3 offset, Space space) {
    set_position(position() + (space == Space::self ? rotation() * offset : offset));
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
    const Quat turn = euler(euler_degrees);
    if (space == Space::self) {
        local_rotation_ = glm::normalize(local_rotation_ * turn);
    } else {
        set_rotation(turn * rotation());
    }
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = angle_axis(degrees, axis);
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

void Transform::look_at(Vec3 target, Vec3 up) {
    const Vec3 direction = target - position();
    if (glm::length2(direction) > 0.0f) set_rotation(look_rotation(direction, up));
}

}  // namespace rl
