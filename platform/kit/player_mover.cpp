/*
 * Moves a capsule by sphere casts instead of forces. Each update reads the controls, fits the
 * collider to the stance, eases the lean, then moves sideways and finally up or down, so the
 * ground probe looks below the place the walls allowed. The velocity carries over between frames
 * and is cut back to what the casts let through. The grounded flag links the frames too: it
 * decides whether a jump may start and how far down the next probe reaches.
 */
#include "platform/kit/player_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

constexpr float kSkin = 0.02f;          // gap kept to walls and floors so casts start clear
// A normal with y above 0.5 means a slope of less than 60 degrees.
constexpr float kGroundNormalY = 0.5f;  // steeper surfaces are walls
constexpr float kProbeShrink = 0.95f;   // ground probe radius, as a share of the capsule radius

Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

CapsuleCollider* PlayerMover::capsule() const { return get_component<CapsuleCollider>(); }

float PlayerMover::stance_height() const {
    if (prone) return prone_height;
    return crouched ? crouch_height : stand_height;
}

void PlayerMover::on_enable() {
    CapsuleCollider* body = capsule();
    if (body == nullptr) body = &object().add_component<CapsuleCollider>();
    body->radius = radius;
    // No stance has height 0, so the next update sees a change and shapes the collider.
    shaped_height_ = 0.0f;  // rebuilt on the first update
    fall_top_ = transform().position().y;
}

void PlayerMover::on_start() {
    // Replaces any walk speed set in the scene; the default setting 0.5 gives 0.5 × 19 = 9.5
    // units/s.
    walk_speed = engine().service<Prefs>().get_float("PlayerSen", 0.5f) * kSpeedPerSetting;
    if (!main_object.was_set()) main_object = object().parent();
    if (!controls) controls = get_component<ControlState>();
    mid_position = stand_eye_height;
}

void PlayerMover::on_update() {
    const float dt = time().delta_time();
    // With no time passed, the division by dt in move_horizontally would fail.
    if (dt <= 0.0f) return;
    read_input(controls.get());
    update_stance_shape();
    // Uses the sprinting flag of the previous frame, since this frame's is worked out after the
    // moves.
    update_lean(dt);
    move_horizontally(dt);
    move_vertically(dt);
    const float speed = length(flat(velocity));
    moving = grounded && speed > 0.1f;
    sprinting = sprint_wanted_ && moving && input_y > 0.0f && !crouched && !prone;
    mid_position = prone ? prone_eye_height : crouched ? crouch_eye_height : stand_eye_height;
    if (Object* lean_point = lean_object.get()) {
        lean_point->transform().set_local_position({lean_position, mid_position, 0.0f});
    }
}

void PlayerMover::do_not_move(int) { walk_held_ = true; }

void PlayerMover::read_input(const ControlState* input) {
    if (input == nullptr) {
        input_x = input_y = lean_input_ = 0.0f;
        jump_wanted_ = sprint_wanted_ = false;
        return;
    }
    // A held walk stops only the movement axes; lean, jump and stance controls still work.
    input_x = walk_held_ ? 0.0f : std::clamp(input->move_x, -1.0f, 1.0f);
    input_y = walk_held_ ? 0.0f : std::clamp(input->move_y, -1.0f, 1.0f);
    lean_input_ = std::clamp(input->lean, -1.0f, 1.0f);
    jump_wanted_ = input->jump_pressed;
    sprint_wanted_ = input->sprint_held;
    if (input->crouch_pressed) toggle_crouch();
    if (input->prone_pressed) toggle_prone();
}

void PlayerMover::toggle_crouch() {
    if (crouched) {
        if (room_to_stand(stand_height)) crouched = false;
        return;
    }
    // Crouching from prone raises the head and needs room; crouching from standing lowers it and
    // needs no test.
    if (prone && !room_to_stand(crouch_height)) return;
    prone = false;
    crouched = true;
}

void PlayerMover::toggle_prone() {
    if (!prone) {
        prone = true;
        crouched = false;
        return;
    }
    // Rises as far as the ceiling allows: to standing, else to a crouch, else stays prone.
    if (room_to_stand(stand_height)) {
        prone = false;
    } else if (room_to_stand(crouch_height)) {
        prone = false;
        crouched = true;
    }
}

bool PlayerMover::room_to_stand(float height) const {
    CapsuleCollider* body = capsule();
    const float current = body != nullptr ? body->height : stance_height();
    if (height <= current) return true;
    // Sweeps a sphere from the top of the present capsule through the height to be gained. From a
    // crouch of 1.2 to 1.8, with radius 0.35, it starts 0.85 above the feet and travels 0.6. The
    // slightly smaller radius keeps walls the body touches from counting as a ceiling.
    const Vec3 head = transform().position() + kUp * std::max(current - radius, radius);
    return !Physics::sphere_cast(head, radius * kProbeShrink, kUp, height - current, collision_mask);
}

void PlayerMover::update_stance_shape() {
    CapsuleCollider* body = capsule();
    const float height = stance_height();
    if (body == nullptr || height == shaped_height_) return;
    body->radius = radius;
    body->height = height;
    // Half the height up, so the capsule's bottom stays at the feet in every stance.
    body->center = Vec3(0.0f, height * 0.5f, 0.0f);
    shaped_height_ = height;
    // At once, so this frame's casts already see the new height; the id (and ignored pairs) stay.
    if (body->is_active_and_enabled() && body->id() != kNoCollider) Physics::system().refresh(*body);
}

void PlayerMover::update_lean(float dt) {
    const float wanted = sprinting ? 0.0f : lean_input_;
    // At 4 per second a full lean takes a quarter of a second; sprinting eases it back upright.
    lean_amount = move_towards(lean_amount, wanted, lean_speed * dt);
    lean_position = lean_amount * lean_distance;
}

Vec3 PlayerMover::wanted_velocity() const {
    Vec3 direction = flat(transform().right()) * input_x + flat(transform().forward()) * input_y;
    // Full forward and sideways input would give length 1.41; shorter input is kept, so a
    // half-pushed stick walks slower.
    if (length(direction) > 1.0f) direction = normalized(direction);
    float speed = walk_speed;
    if (prone) speed *= prone_speed_factor;
    else if (crouched) speed *= crouch_speed_factor;
    else if (sprint_wanted_ && input_y > 0.0f) speed *= sprint_factor;
    return direction * speed;
}

void PlayerMover::move_horizontally(float dt) {
    const Vec3 wanted = wanted_velocity();
    const Vec3 current = move_towards(flat(velocity), wanted, acceleration * dt);
    velocity.x = current.x;
    velocity.z = current.z;
    const Vec3 start = transform().position();
    const Vec3 end = slide(start, current * dt);
    // The speed is taken from the distance really covered, so the body does not keep pushing at
    // full speed into a wall and must speed up again after it.
    velocity.x = (end.x - start.x) / dt;  // walls take away what they block
    velocity.z = (end.z - start.z) / dt;
    transform().set_position(end);
}

Vec3 PlayerMover::slide(Vec3 from, Vec3 motion) const {
    const float height = stance_height();
    // The lower sphere's bottom is step_height above the feet, so lower ledges pass beneath it and
    // move_vertically lifts the feet onto them. The upper sphere covers the head, and the nearer
    // hit of the two counts.
    const float low = step_height + radius;
    const float high = std::max(low, height - radius);
    // Each pass stops at one surface and turns the rest along it; three passes cope with corners,
    // and motion still left after them is dropped.
    for (int pass = 0; pass < 3; ++pass) {
        const float dist = length(motion);
        if (dist < 1e-5f) break;
        const Vec3 dir = motion / dist;
        std::optional<PhysicsHit> hit = Physics::sphere_cast(from + kUp * low, radius, dir, dist + kSkin, collision_mask);
        if (auto top = Physics::sphere_cast(from + kUp * high, radius, dir, dist + kSkin, collision_mask);
            top && (!hit || top->distance < hit->distance)) {
            hit = top;
        }
        if (!hit) return from + motion;
        // With 0.5 to go and a hit at 0.32, the body advances 0.30. Of the remaining 0.20, a wall
        // at 45 degrees leaves 0.14 along its face for the next pass.
        const float allowed = std::max(0.0f, hit->distance - kSkin);
        from += dir * allowed;
        const Vec3 normal = normalized(flat(hit->normal));
        Vec3 rest = dir * (dist - allowed);
        rest -= normal * dot(rest, normal);
        motion = rest;
    }
    return from;
}

void PlayerMover::move_vertically(float dt) {
    Vec3 feet = transform().position();
    const bool was_grounded = grounded;
    if (grounded && jump_wanted_ && !prone) {
        // The launch speed whose rise under gravity ends at jump_height: sqrt(2 × 20 × 1) = 6.3
        // units/s.
        velocity.y = std::sqrt(2.0f * gravity * jump_height);
        jumping = true;
        grounded = false;
    }
    // Applied on the ground as well, so a standing body has a small downward dy and takes the
    // ground branch below.
    velocity.y -= gravity * dt;
    float dy = velocity.y * dt;
    if (dy > 0.0f) {
        const Vec3 head = feet + kUp * std::max(stance_height() - radius, radius);
        if (auto ceiling = Physics::sphere_cast(head, radius * kProbeShrink, kUp, dy + kSkin, collision_mask)) {
            dy = std::max(0.0f, ceiling->distance - kSkin);
            velocity.y = 0.0f;
        }
        feet.y += dy;
        grounded = false;
    } else {
        const float probe_radius = radius * kProbeShrink;
        const Vec3 probe = feet + kUp * (step_height + probe_radius);
        // The probe starts a step above the feet, so it finds floors up to that much higher. A
        // body that was grounded also looks a step below, which keeps it on stairs and slopes
        // going down; an airborne one looks only as far as it falls this frame, plus the skin.
        const float reach = step_height + (was_grounded ? step_height : 0.0f) - dy + kSkin;
        const auto ground = Physics::sphere_cast(probe, probe_radius, -kUp, reach, collision_mask);
        const float ground_y = ground ? probe.y - ground->distance - probe_radius : 0.0f;
        // An airborne body lands only when this frame's fall reaches the surface, so it is not
        // pulled up onto a ledge it is still passing.
        if (ground && ground->normal.y > kGroundNormalY && (was_grounded || feet.y + dy <= ground_y + kSkin)) {
            if (!was_grounded) {
                last_fall_distance = std::max(0.0f, fall_top_ - ground_y);
                jumping = false;
            }
            feet.y = ground_y;
            velocity.y = 0.0f;
            grounded = true;
        } else {
            feet.y += dy;
            grounded = false;
        }
    }
    // The transform still holds the height before this move, which is where the fall starts to be
    // measured.
    if (was_grounded && !grounded) fall_top_ = transform().position().y;
    if (grounded) {
        fall_top_ = feet.y;
        falling_distance = 0.0f;
    } else {
        fall_top_ = std::max(fall_top_, feet.y);
        falling_distance = fall_top_ - feet.y;
    }
    transform().set_position(feet);
}

void PlayerMover::teleport(Vec3 position) {
    transform().set_position(position);
    velocity = Vec3(0.0f);
    grounded = false;
    // Restarting from the new height keeps the teleport itself from counting as a fall.
    fall_top_ = position.y;
    falling_distance = 0.0f;
    moved_time = static_cast<float>(time().time());
}

}  // namespace rl
