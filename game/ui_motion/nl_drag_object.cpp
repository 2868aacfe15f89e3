/*
 * Lets the pointer pick up, carry and turn an object in front of a camera. Left alt with a
 * right-button press on the object takes it, holding the button carries it, and letting go hands
 * the object back to gravity. Moves and turns made here are passed on to the physics system
 * through the object's colliders.
 */
#include "game/ui_motion/nl_drag_object.h"

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace rl {
namespace {

// Opposite keys cancel out to 0, and a letter pressed together with its arrow still counts once.
float key_axis(const InputSystem& input, NameId negative, NameId negative_arrow, NameId positive, NameId positive_arrow) {
    float axis = 0.0f;
    if (input.key(negative) || input.key(negative_arrow)) axis -= 1.0f;
    if (input.key(positive) || input.key(positive_arrow)) axis += 1.0f;
    return axis;
}

}  // namespace

void Nl_DragObject::on_start() { rigidboy = get_component<RigidBody>(); }

void Nl_DragObject::on_update() {
    const Camera* camera = Cam.get();
    if (camera == nullptr) return;
    const InputSystem& input = engine().system<InputSystem>();
    const Vec2 pointer = input.mouse_position();
    static const NameId left_alt("left alt"), mouse_right("mouse right");
    static const NameId a("a"), d("d"), s("s"), w("w"), left("left"), right("right"), down("down"), up("up");
    const bool alt = input.key(left_alt);
    if (alt && input.key_down(mouse_right) && pointer_over_object(*camera, pointer)) pick_up(*camera, pointer);
    if (!isTaken) return;
    // Alt is needed to pick up and to turn, but not to go on carrying.
    if (input.key(mouse_right)) {
        carry(*camera, pointer);
    } else {
        if (RigidBody* body = rigidboy.get()) {
            body->set_use_gravity(true);
            body->set_freeze_rotation(false);
        }
        isTaken = false;
    }
    if (alt) turn(key_axis(input, a, left, d, right), key_axis(input, s, down, w, up));
}

bool Nl_DragObject::pointer_over_object(const Camera& camera, Vec2 pointer) const {
    const CameraRay ray = camera.screen_point_to_ray(pointer);
    const auto hit = Physics::raycast(ray.origin, ray.direction, camera.far_clip);
    return hit && &hit->object() == &object();
}

// The point under the pointer at distanceZ from the camera along its view direction.
Vec3 Nl_DragObject::pointer_point(const Camera& camera, Vec2 pointer) const {
    const Vec3 direction = camera.screen_point_to_ray(pointer).direction;
    const float along = dot(direction, camera.transform().forward());
    // Dividing turns a depth along the view axis into a length along the ray: depth 4 with along
    // 0.8 gives 5. The small bound keeps out a zero or negative divisor.
    return camera.transform().position() + direction * (along > 1e-6f ? distanceZ / along : distanceZ);
}

void Nl_DragObject::pick_up(const Camera& camera, Vec2 pointer) {
    isTaken = true;
    distanceZ = distance(camera.transform().position(), transform().position());
    const Vec3 at = rigidboy ? rigidboy->transform().position() : transform().position();
    // Keeps the gap between the object and the pointer point, so the first carry does not make it
    // jump to the pointer.
    offset = at - pointer_point(camera, pointer);
    if (RigidBody* body = rigidboy.get()) {
        // Without these three calls the body could keep its old speed, fall or spin while its pose
        // is set by hand.
        body->set_velocity(Vec3(0.0f));
        body->set_use_gravity(false);
        body->set_freeze_rotation(true);
    }
}

void Nl_DragObject::carry(const Camera& camera, Vec2 pointer) {
    transform().set_position(pointer_point(camera, pointer) + offset);
    hand_pose_to_physics();
}

void Nl_DragObject::turn(float horizontal, float vertical) {
    const float step = 100.0f * time().delta_time();
    // Multiplying on the right turns about the object's own axes, so the vertical turn uses the
    // axes left by the horizontal one.
    if (horizontal != 0.0f) transform().set_local_rotation(transform().local_rotation() * angle_axis(step * horizontal, kUp));
    if (vertical != 0.0f) transform().set_local_rotation(transform().local_rotation() * angle_axis(step * vertical, kRight));
    hand_pose_to_physics();
}

// A moving body's pose comes from the physics world, so a carried one is handed over at once.
void Nl_DragObject::hand_pose_to_physics() {
    if (!rigidboy) return;
    PhysicsSystem& physics = engine().system<PhysicsSystem>();
    for (Collider* c : object().get_components<Collider>()) physics.refresh(*c);
}

}  // namespace rl
