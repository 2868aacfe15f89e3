#pragma once
// BoxCollider2D: a box on an interface element (or any object) in the plane of the screen, for
// the distance between two of them: how far apart their boxes are, negative while they overlap.
// On an interface rect the box sits at the rect's pivot, in the rect's own units scaled with it
// to screen pixels; elsewhere at the object's position, in world units.
#include "platform/engine/reflect.h"

namespace rl {

class BoxCollider2D : public Component {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f};

    struct Box {
        Vec2 centre{0.0f};
        Vec2 half{0.0f};  ///< half the width and height
    };
    /// The box where it stands now (screen pixels on a canvas, world x and y elsewhere).
    Box world_box() const;

    void set_size(Vec2 s) { size = s; }

    static void reflect(Reflect<BoxCollider2D>& r) {
        r.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
    }
};

/// The distance between two 2D colliders: the gap between their boxes, or minus the depth they
/// overlap by; `valid` is false when either collider is missing or disabled.
struct ColliderDistance2D {
    float distance = 0.0f;
    bool is_overlapped = false;
    bool valid = false;
};

ColliderDistance2D collider_distance_2d(const BoxCollider2D* a, const BoxCollider2D* b);
/// The same for two boxes.
float box_distance_2d(const BoxCollider2D::Box& a, const BoxCollider2D::Box& b);

/// Rigidbody2D: marks an interface element that takes part in 2D collisions; the lists that
/// seek a button by its collider remove and restore it with the collider.
class Rigidbody2D : public Component {
public:
    static void reflect(Reflect<Rigidbody2D>&) {}
};

}  // namespace rl
