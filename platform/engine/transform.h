#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
// The world values are kept and worked out again only after this transform or one above it
// changed, so reading them costs no walk up the parents.
#include <cstdint>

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
    // Setting what is already there changes nothing: a standing soldier told his place every
    // frame does not make his colliders and children recompute.
    void set_local_position(Vec3 p) {
        if (p == local_position_) return;
        local_position_ = p;
        changed();
    }
    void set_local_rotation(Quat q) {
        q = glm::normalize(q);
        if (q == local_rotation_) return;
        local_rotation_ = q;
        changed();
    }
    void set_local_scale(Vec3 s) {
        if (s == local_scale_) return;
        local_scale_ = s;
        changed();
    }
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(euler(degrees)); }

    Vec3 position() const { return Vec3(world().matrix[3]); }
    Quat rotation() const { return world().rotation; }
    Vec3 lossy_scale() const { return world().scale; }
    Vec3 euler_angles() const { return rl::euler_angles(rotation()); }
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler_angles(Vec3 degrees) { set_rotation(euler(degrees)); }
    void set_position_and_rotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    /// Local to world matrix.
    const Mat4& world_matrix() const { return world().matrix; }
    Vec3 transform_point(Vec3 local) const { return Vec3(world_matrix() * Vec4(local, 1.0f)); }
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 offset, Space space = Space::self);
    void rotate(Vec3 euler_degrees, Space space = Space::self);
    void rotate_around(Vec3 point, Vec3 axis, float degrees);
    /// Turns +Z towards `target` keeping `up` as near to +Y as it can.
    void look_at(Vec3 target, Vec3 up = kUp);

    /// Grows each time the world pose may have changed (this transform's local values, a
    /// parent's, or the parent itself), so a follower can tell cheaply whether to look again.
    std::uint32_t version() const { return version_; }

private:
    friend class Object;
    friend class Scene;

    struct World {
        Mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    /// The world values, worked out first if they are out of date.
    const World& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    /// This transform and every one below it are out of date.
    void changed();

    Object& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    // A stale transform has only stale ones below it, so marking stops at the first stale one.
    mutable World world_;
    mutable Mat4 inverse_{1.0f};
    mutable bool stale_ = false;
    mutable bool inverse_stale_ = false;
    std::uint32_t version_ = 0;
};

}  // namespace rl
