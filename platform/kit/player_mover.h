#pragma once
// The player's movement body: a kinematic capsule that walks on the ground, slides along
// walls, falls under gravity, jumps, sprints, crouches, lies prone and leans. Its object's
// position is the player's feet. It leaves its own layer out of its casts, so the player
// object should stand on a layer of its own (8 by default, which the game's aiming rays skip).
#include "platform/engine/reflect.h"

namespace rl {

class CapsuleCollider;
class ControlState;

class PlayerMover : public Component {
public:
    static constexpr float kSpeedPerSetting = 19.0f;  ///< walking speed at the speed setting 1

    // ---- settings ----
    float walk_speed = 9.5f;            ///< units/s; the speed setting ("PlayerSen") × 19
    float sprint_factor = 1.6f;         ///< speed multiplier while sprinting forward
    float crouch_speed_factor = 0.5f;
    float prone_speed_factor = 0.25f;
    float acceleration = 40.0f;         ///< units/s² towards the wanted horizontal speed
    float jump_height = 1.0f;           ///< units the feet rise at the top of a jump
    float gravity = 20.0f;              ///< units/s² downwards
    float radius = 0.35f;               ///< capsule radius
    float stand_height = 1.8f;          ///< capsule heights per stance
    float crouch_height = 1.2f;
    float prone_height = 0.6f;
    float stand_eye_height = 1.6f;      ///< camera heights above the feet per stance
    float crouch_eye_height = 1.0f;
    float prone_eye_height = 0.4f;
    float step_height = 0.35f;          ///< ledges up to this high are stepped onto
    float camera_damp_speed = 0.1f;     ///< smoothing time of the camera height, seconds
    float lean_distance = 0.5f;         ///< sideways head offset at full lean
    float lean_speed = 4.0f;            ///< lean amount change per second
    int collision_mask = -257;          ///< layers the body collides with (all but the player's 8)
    Ref<Object> lean_object;            ///< child whose transform is the lean point (the leaning head)
    Ref<Object> main_object;            ///< the player's usual parent; unset: its parent at start
    Ref<ControlState> controls;         ///< unset: the ControlState on the player

    // ---- state ----
    bool grounded = false;
    bool moving = false;                ///< horizontal speed above 0.1 on the ground
    bool sprinting = false;
    bool crouched = false;
    bool prone = false;
    bool swimming = false;              ///< no water in the game: stays false
    bool jumping = false;               ///< from a jump until the next landing
    float falling_distance = 0.0f;      ///< drop below the highest point since leaving the ground; 0 on the ground
    float last_fall_distance = 0.0f;    ///< the drop of the last landing
    float lean_amount = 0.0f;           ///< signed sideways lean, -1 .. 1
    float lean_position = 0.0f;         ///< sideways head offset, lean_amount × lean_distance
    float mid_position = 1.6f;          ///< wanted camera height above the feet
    float input_x = 0.0f;               ///< sideways movement input of this frame
    float input_y = 0.0f;
    float drop_time = 0.0f;             ///< game time the player last dropped a carried object
    float moved_time = 0.0f;            ///< game time the player was last moved by script (teleport)
    Vec3 velocity{0.0f};                ///< units/s

    void on_enable() override;
    void on_start() override;
    void on_update() override;

    /// The capsule collider on the player (added at enable when missing).
    CapsuleCollider* capsule() const;
    /// The capsule height of the current stance.
    float stance_height() const;
    /// Moves the player by script to `position` (feet), dropping its speed.
    void teleport(Vec3 position);
    /// A finger holds an on-screen control (the zoom dial): the walk stops until now_move().
    void do_not_move(int finger_id);
    void now_move() { walk_held_ = false; }
    bool walk_held() const { return walk_held_; }
    /// Crouch toggle, prone toggle; standing up needs room above the head.
    void toggle_crouch();
    void toggle_prone();

    static void reflect(Reflect<PlayerMover>& r) {
        r.field("walk_speed", &PlayerMover::walk_speed)
            .field("sprint_factor", &PlayerMover::sprint_factor)
            .field("jump_height", &PlayerMover::jump_height)
            .field("stand_height", &PlayerMover::stand_height)
            .field("crouch_height", &PlayerMover::crouch_height)
            .field("prone_height", &PlayerMover::prone_height)
            .field("camera_damp_speed", &PlayerMover::camera_damp_speed)
            .field("collision_mask", &PlayerMover::collision_mask)
            .field("lean_object", &PlayerMover::lean_object)
            .field("main_object", &PlayerMover::main_object)
            .method("toggle_crouch", &PlayerMover::toggle_crouch)
            .method("toggle_prone", &PlayerMover::toggle_prone)
            .method("do_not_move", &PlayerMover::do_not_move)
            .method("now_move", &PlayerMover::now_move);
    }

private:
    void read_input(const ControlState* input);
    void update_stance_shape();
    void move_horizontally(float dt);
    void move_vertically(float dt);
    void update_lean(float dt);
    Vec3 wanted_velocity() const;
    bool room_to_stand(float height) const;
    Vec3 slide(Vec3 from, Vec3 motion) const;

    float fall_top_ = 0.0f;        // highest feet height since leaving the ground
    float shaped_height_ = 0.0f;   // capsule height the collider was last built with
    bool jump_wanted_ = false;
    bool sprint_wanted_ = false;
    float lean_input_ = 0.0f;
    bool walk_held_ = false;
};

}  // namespace rl
