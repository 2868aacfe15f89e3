#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
#include "platform/engine/math.h"

namespace rl {

class Object;

enum class Space { self, world };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }
    Transform* parent() const;

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return rl::euler_angles(local_rotation_); }
    void set_local_position(Vec3 p) { local_position_ = p; }
    void set_local_rotation(Quat q) { local_rotation_ = glm::normalize(q); }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    void set_local_euler_angles(Vec3 degrees) { local_rotation_ = euler(degrees); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    Vec3 euler_angles() const { return rl::euler_angles(rotation()); }
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler_angles(Vec3 degrees) { set_rotation(euler(degrees)); }
    void set_position_and_rotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    /// Local to world matrix.
    Mat4 world_matrix() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 offset, Space space = Space::self);
    void rotate(Vec3 euler_degrees, Space space = Space::self);
    void rotate_around(Vec3 point, Vec3 axis, float degrees);
    /// Turns +Z towards `target` keeping `up` as near to +Y as it can.
    void look_at(Vec3 target, Vec3 up = kUp);

private:
    Object& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
};

}  // namespace rl
