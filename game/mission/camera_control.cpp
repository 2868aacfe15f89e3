/*
 * Places the view each frame, in first or third person. on_update settles which of the two applies
 * from the toggle button and the scope, lets update_follow work out the smoothed point camPos, and
 * hands that to update_third_person or update_first_person. thirdPersonActive is the wanted mode,
 * while tpState tells which mode was last set up, so each mode does its entry work once. The
 * camera hangs under a pivot, its parent, and depending on the mode one or both of them are moved.
 * The landing dip is worked out last.
 */
#include "game/mission/camera_control.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/origin_shifter.h"
#include "platform/kit/player_figure.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/view_animator.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_sway.h"
#include "platform/kit/weapon_unit.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace rl {

void CameraControl::reflect(Reflect<CameraControl>& r) {
    r.field("playerObj", &CameraControl::playerObj)
        .field("weaponObj", &CameraControl::weaponObj)
        .field("PlayerFigureComponent", &CameraControl::PlayerFigureComponent)
        .field("constantLooking", &CameraControl::constantLooking)
        .field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .field("allowThirdPerson", &CameraControl::allowThirdPerson)
        .field("allowFirstPerson", &CameraControl::allowFirstPerson)
        .field("landTime", &CameraControl::landTime)
        .field("landAmt", &CameraControl::landAmt)
        .field("offset", &CameraControl::offset)
        .field("minZoom", &CameraControl::minZoom)
        .field("maxZoom", &CameraControl::maxZoom)
        .field("verticalMin", &CameraControl::verticalMin)
        .field("verticalMax", &CameraControl::verticalMax)
        .field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol)
        .field("rayTestPadding", &CameraControl::rayTestPadding)
        .field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight)
        .field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist)
        .field("viewUnderwater", &CameraControl::viewUnderwater)
        .field("clipMask", &CameraControl::clipMask)
        .field("movingTime", &CameraControl::movingTime)
        .field("CameraAnglesAnim", &CameraControl::CameraAnglesAnim);
}

// fmod keeps the sign, so 370 becomes 10 and -370 becomes -10 before the limits apply. Angles are
// not brought into -180..180: 350 with a maximum of 80 gives 80.
float CameraControl::ClampAngle(float angle, float min, float max) {
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

// Gives the correction to add to the camera's distance: 0 with a clear line, otherwise normally
// negative. With zoomDistance 4, a wall hit at 2.5 and a padding of 0.2 it is 2.5 - 4 + 0.2 =
// -1.3.
float CameraControl::AdjustLineOfSight(Vec3 target, Vec3 direction) {
    const auto hit = Physics::sphere_cast(target, sphereSizeTpCol, direction, zoomDistance, clipMask);
    if (!hit) return 0.0f;
    const Object& struck = hit->object();
    if (struck.compare_tag("Usable") || struck.compare_tag("NoHitMark")) return 0.0f;
    return hit->distance - zoomDistance + rayTestPadding;
}

void CameraControl::on_start() {
    find_references();
    // offsetAmt is the working copy that the switch to first person eases away; `offset` stays
    // untouched as the value to ease back to.
    offsetAmt = offset;
    zoomDistance = 0.0f;
    currentDistance = 0.0f;
    // The smoothed head height starts at the head: eased up from the feet, the view would rise
    // out of the ground as play begins, the rifle held below the eye hidden under it meanwhile.
    if (const PlayerMover* mover = MoverComponent.get()) dampOrg = mover->mid_position;
}

// The order matters: the player leads to the vitals, and the vitals may name the weapon object
// that the sway and rack are then looked up on. A player or weapon object already set is kept.
void CameraControl::find_references() {
    myTransform = &transform();
    Object* main_camera = engine().find_with_tag("MainCamera");
    mainCameraTransform = main_camera != nullptr ? &main_camera->transform() : myTransform;
    if (!playerObj.was_set()) playerObj = engine().find_with_tag("Player");
    Object* player = playerObj.get();
    playerObjTransform = player != nullptr ? &player->transform() : nullptr;
    if (player != nullptr) {
        MoverComponent = player->get_component_in_children<PlayerMover>();
        PlayerVitalsComponent = player->get_component_in_children<PlayerVitals>();
        ScopeAimComponent = player->get_component_in_children<ScopeAim>();
        ControlStateComponent = player->get_component_in_children<ControlState>();
        OriginShifterComponent = player->get_component_in_children<OriginShifter>();
    }
    if (!weaponObj.was_set()) {
        const PlayerVitals* vitals = PlayerVitalsComponent.get();
        weaponObj = vitals != nullptr && vitals->weapon_object.was_set() ? vitals->weapon_object.get()
                                                                          : engine().find_with_tag("gun");
    }
    if (const Transform* p = pivot()) {
        LookInputComponent = p->object().get_component<LookInput>();
        ViewAnimatorComponent = p->object().get_component<ViewAnimator>();
    }
    if (Object* weapon = weaponObj.get()) {
        WeaponSwayComponent = weapon->get_component_in_children<WeaponSway>(true);
        WeaponRackComponent = weapon->get_component_in_children<WeaponRack>(true);
    }
    AnimatorComponent = get_component<Animator>();
}

Transform* CameraControl::pivot() const { return transform().parent(); }

bool CameraControl::zoomed() const {
    const PlayerVitals* vitals = PlayerVitalsComponent.get();
    return vitals != nullptr && vitals->zoomed;
}

// True once ready_time has passed since the last weapon switch: switched at 10 with a ready_time
// of 0.5, it holds after 10.5. It also implies a current weapon, which update_third_person relies
// on.
bool CameraControl::weapon_ready(float now) const {
    const WeaponUnit* unit = CurrentWeaponUnitComponent.get();
    const WeaponRack* rack = WeaponRackComponent.get();
    return unit != nullptr && rack != nullptr && rack->switch_time + unit->ready_time < now;
}

float CameraControl::scroll_axis() const {
    const ControlState* input = ControlStateComponent.get();
    return input != nullptr ? input->axis(ControlState::axis_names().scroll_wheel) : 0.0f;
}

void CameraControl::on_update() {
    const Time& clock = time();
    const float dt = clock.delta_time();
    const float sdt = clock.smooth_delta_time();
    const float now = static_cast<float>(clock.time());
    // Taking the larger value lets movingTime only go forward here, so a later time set from
    // elsewhere is not overwritten.
    if (const PlayerMover* mover = MoverComponent.get()) movingTime = std::max(movingTime, mover->moved_time);
    // A paused game leaves the view where it is. The time scale must also be above zero because
    // update_third_person divides by it.
    const bool running = clock.time_scale() > 0.0f && dt > 0.0f && sdt > 0.0f && now > 0.0f;
    // The update steps below dereference the player's transform and the mover without testing
    // them, so both are checked here.
    if (running && playerObjTransform != nullptr && MoverComponent) {
        if (const WeaponRack* rack = WeaponRackComponent.get()) CurrentWeaponUnitComponent = rack->current_weapon();
        if (allowThirdPerson) update_toggle(now, dt);
        update_scope_view(now);
        if (Animator* animator = AnimatorComponent.get();
            animator != nullptr && !animator->current_state_name().empty() && animator->normalized_time() > 0.99f) {
            // Once the camera animation has practically ended, its last angles are dropped; left
            // in place they would go on tilting the first-person view every frame.
            CameraAnglesAnim = Vec3(0.0f);
        }
        update_follow(now, dt, sdt);
        if (thirdPersonActive) {
            update_third_person(now, dt, sdt);
        } else {
            update_first_person(now, dt);
        }
    }
    update_landing(now, dt);
}

// One button does two things. A press in first person goes to third person at once; in third
// person a short press starts the way back to first, and holding it longer than 0.2 s turns the
// camera around the player.
void CameraControl::update_toggle(float now, float dt) {
    const ControlState* input = ControlStateComponent.get();
    if (input == nullptr) return;
    if (input->toggle_camera_pressed) {
        tpPressTime = now;
        // tpPressState means the press has been dealt with. Set at once when the press itself
        // changed the view, it keeps the release from changing it back.
        tpPressState = false;
        if (!thirdPersonActive) {
            tpPressState = true;
            thirdPersonActive = true;
        }
    }
    if (!input->toggle_camera_held) {
        // The limit is 30 times the current frame's duration, which is 0.5 s at 60 frames a
        // second.
        if (now < tpPressTime + 30.0f * dt && !tpPressState) {
            if (!thirdPersonActive) {
                thirdPersonActive = true;
            } else if (allowFirstPerson && !tpSwitching) {
                tpSwitching = true;
            }
        }
        rotating = false;
        if (idleRotating) rotated = false;
        tpPressState = true;
    } else if (now > tpPressTime + 0.2f && !zoomed()) {
        rotating = true;
    }
}

// For weapons that aim in first person, zooming from third person switches the view, and
// tpScopeState remembers that it did. Only then does leaving the zoom return to third person; a
// player who was already in first person stays there.
void CameraControl::update_scope_view(float now) {
    const WeaponUnit* unit = CurrentWeaponUnitComponent.get();
    if (unit == nullptr || !unit->zoom_first_person) {
        tpScopeState = false;
        return;
    }
    if (zoomed() && thirdPersonActive && weapon_ready(now)) {
        thirdPersonActive = false;
        tpScopeState = true;
    }
    if (tpScopeState && !zoomed()) {
        tpScopeState = false;
        thirdPersonActive = true;
    }
}

void CameraControl::update_follow(float now, float dt, float sdt) {
    const PlayerMover& mover = *MoverComponent;
    const Transform& player = *playerObjTransform;
    targetPos = player.position();
    if (!thirdPersonActive) targetPos += player.right() * mover.lean_position;

    const OriginShifter* shifter = OriginShifterComponent.get();
    // Just after a shift the smoothed position restarts at the player, so the jump is not followed
    // as a slow glide. The 0.1 s window shrinks with the time scale.
    if (shifter != nullptr && now - shifter->last_shift_time < 0.1f * time().time_scale()) {
        tempLerpPos = player.position();
    } else if (now < movingTime + 0.75f) {
        lerpSpeedAmt = 0.0f;
    } else {
        const PlayerVitals* vitals = PlayerVitalsComponent.get();
        const Object* usual_parent = vitals != nullptr && vitals->detach_at_start ? nullptr : mover.main_object.get();
        // On an unusual parent the follow stays tight at 0.01, since the player is then carried
        // along by something else's motion.
        const float wanted = player.object().parent() == usual_parent ? camSmoothSpeed : 0.01f;
        // The smoothing time grows by at most dt a frame, so coming to rest does not loosen the
        // follow in one step.
        lerpSpeedAmt = move_towards(lerpSpeedAmt, wanted, dt);
    }
    tempLerpPos = smooth_damp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, sdt);
    dampOrg = smooth_damp(dampOrg, mover.mid_position, dampVelocity, mover.camera_damp_speed, sdt);

    // Shares of the height offset, used by the third-person view only. With offsetAmt.y at 0.4
    // they are 0.2 for moving crouched, -0.28 for prone and -0.12 for zoomed swimming.
    if (mover.crouched && mover.moving) {
        stancePos = offsetAmt.y * 0.5f;
    } else if (mover.prone) {
        stancePos = offsetAmt.y * -0.7f;
    } else if (mover.swimming && zoomed()) {
        stancePos = offsetAmt.y * -0.3f;
    } else {
        stancePos = 0.0f;
    }
    stancePosAmt = lerp(stancePosAmt, stancePos, 4.0f * dt);

    if (thirdPersonActive) {
        camPos = tempLerpPos + player.up() * stancePosAmt;
        return;
    }
    const ViewAnimator* view = ViewAnimatorComponent.get();
    const ScopeAim* scope = ScopeAimComponent.get();
    const Vec2 anim = view != nullptr ? view->camera_position_anim : Vec2(0.0f);
    const Vec2 bob = scope != nullptr ? scope->bob_position : Vec2(0.0f);
    // The bob values multiply the animation values, so a bob of zero switches that part of the
    // movement off. The head height is added here and not in third person.
    camPos = tempLerpPos + player.right() * (anim.x * bob.x) + kUp * (dampOrg + anim.y * bob.y);
}

void CameraControl::update_third_person(float now, float dt, float sdt) {
    LookInput* look = LookInputComponent.get();
    Transform* p = pivot();
    const Transform& player = *playerObjTransform;
    // Entry from first person, done once. The rotation starts from the pivot's so the view does
    // not swing, and the distance starts a little inside the switching distance and eases out to
    // 0.65 of maxZoom. Sway is turned off until update_first_person turns it on again.
    if (!tpState) {
        if (look != nullptr) {
            look->time_last_moved = now;
            if (p != nullptr) look->yaw = p->euler_angles().y;
        }
        camRotation = p != nullptr ? p->rotation() : transform().rotation();
        currentDistance = 0.0f;
        zoomDistance = 0.65f * maxZoom;
        smoothedDistance = tpModeSwitchZoomDist - (MoverComponent->sprinting ? 0.35f : 0.2f);
        if (WeaponSway* sway = WeaponSwayComponent.get()) sway->set_enabled(false);
        tpState = true;
    }
    if (Object* weapon = weaponObj.get()) weapon->transform().set_rotation(transform().rotation());
    if (look != nullptr) {
        look->third_person = true;
        horizontal = look->yaw;
        vertical = ClampAngle(look->pitch + look->pitch_recoil, verticalMin, verticalMax);
    }
    horizontal = ClampAngle(horizontal, -360.0f, 360.0f);
    smoothedDistance = lerp(smoothedDistance, zoomDistance, 9.0f * sdt);
    targetPos2 = camPos + player.up() * (offsetAmt.y * 1.25f);
    // Dividing by the time scale cancels slow motion: at 60 frames a second the share is 0.35 at
    // full speed, and at half speed the halved sdt over 0.5 gives 0.35 again.
    camRotation = slerp(camRotation, euler(-vertical, horizontal, 0.0f), sdt * 0.35f * 60.0f / time().time_scale());
    // The sideways part is divided by the distance because the whole vector is multiplied by it
    // later: an offset of 0.4 at distance 2 gives 0.2 per unit, so 0.4 in place. At distance zero
    // the last direction is kept instead of dividing by zero.
    if (smoothedDistance != 0.0f) direction = camRotation * (-kForward - kRight * (offsetAmt.x / smoothedDistance));

    if (!tpSwitching) {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        currentDistance = smooth_damp(currentDistance, targetDistance, distanceVelocity, 0.15f, dt);
        // The smoothing may lag behind an obstacle by at most 0.5: for a correction of -1.3 the
        // value is at once no higher than -0.8.
        currentDistance = std::min(currentDistance, targetDistance + 0.5f);
        offsetAmt.x = lerp(offsetAmt.x, offset.x, 6.0f * sdt);
        offsetAmt.y = lerp(offsetAmt.y, offset.y, 6.0f * sdt);
        if (!zoomed()) {
            // The distance held before aiming comes back when the zoom ends; zoomState marks that
            // previousZoomDist holds it.
            if (zoomState) {
                zoomState = false;
                zoomDistance = previousZoomDist;
            }
            if (rotating) zoomDistance = std::clamp(zoomDistance - 5.0f * scroll_axis(), minZoom, maxZoom);
        } else {
            if (!zoomState) {
                zoomState = true;
                previousZoomDist = zoomDistance;
            }
            const WeaponUnit* unit = CurrentWeaponUnitComponent.get();
            // Only a weapon with no melee swing delay pulls the camera in. weapon_ready must come
            // first, as it guarantees that `unit` is not null.
            if (weapon_ready(now) && unit->melee_swing_delay == 0.0f) zoomDistance = minZoom;
        }
    } else {
        // On the way to first person the side offset fades out, the height eases to the head and
        // the distance shrinks towards the switching distance.
        offsetAmt.x = lerp(offsetAmt.x, 0.0f, 6.0f * sdt);
        zoomDistance = tpModeSwitchZoomDist;
        offsetAmt.y = lerp(offsetAmt.y, fpZoomHeadHeight, 6.0f * sdt);
        currentDistance = smooth_damp(currentDistance, 0.0f, distanceVelocity, 0.075f, dt);
        // The easing only approaches its goal, so the switch completes within 0.2 of it. tpState
        // stays true on purpose: it makes the next update_first_person do its entry work.
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            smoothedDistance = targetDistance = currentDistance = zoomDistance = 0.0f;
            if (PlayerFigure* figure = PlayerFigureComponent.get()) figure->switch_time = now;
            tpSwitching = false;
            thirdPersonActive = false;
            const CapsuleCollider* capsule = MoverComponent->capsule();
            const float half_height = capsule != nullptr ? capsule->height * 0.5f : 0.0f;
            targetPos2 = camPos + player.up() * (offsetAmt.y * half_height);
        }
    }
    place_third_person(now);
    if (!MoverComponent->moving) {
        if (ScopeAim* scope = ScopeAimComponent.get()) scope->side_sway = scope->raise = 0.0f;
    }
}

// Places the camera in one of two ways. In orbit the camera itself moves and the pivot stays, so
// the view circles without turning the player's look; otherwise the pivot moves and carries the
// camera. angleState is true in the second way and marks the change between them.
void CameraControl::place_third_person(float now) {
    const ControlState* input = ControlStateComponent.get();
    const WeaponUnit* unit = CurrentWeaponUnitComponent.get();
    const WeaponRack* rack = WeaponRackComponent.get();
    const bool move_input = input != nullptr && (input->move_x != 0.0f || input->move_y != 0.0f);
    const bool activity = move_input ||
                          (input != nullptr && (input->fire_held || input->grenade_held || input->melee_pressed)) ||
                          (unit != nullptr && now < unit->last_throw_time + 0.1f) ||
                          (rack != nullptr && rack->offhand_throw_active);
    // Holding the button orbits even during activity. Without it, orbit needs an idle player, no
    // zoom and constantLooking off.
    const bool orbit = rotating || (!zoomed() && !constantLooking && !activity);
    const Transform& player = *playerObjTransform;
    const Vec3 placed = camPos + direction * (currentDistance + smoothedDistance) + player.up() * offsetAmt.y;
    LookInput* look = LookInputComponent.get();
    Transform* p = pivot();
    if (orbit) {
        if (angleState) {
            // The pivot takes over the camera's rotation as orbit begins, so both start from the
            // same direction.
            if (p != nullptr) p->set_rotation(transform().rotation());
            angleState = false;
        }
        idleRotating = !(rotating && move_input);
        // `rotated` records that the player moved while turning the camera; the look's yaw is then
        // taken from the pivot when orbit ends.
        if (rotating && move_input) rotated = true;
        if (look != nullptr) look->idle_orbit = true;
        transform().set_rotation(camRotation);
        transform().set_position(placed);
        return;
    }
    if (!angleState) {
        if (rotated) {
            if (look != nullptr && p != nullptr) look->yaw = p->euler_angles().y;
            rotated = false;
        }
        // Removes the offset the camera gathered from its parent while orbiting; otherwise it
        // would be added to the pivot's new placement.
        if (p != nullptr) transform().set_position_and_rotation(p->position(), p->rotation());
        angleState = true;
    }
    idleRotating = false;
    if (look != nullptr) look->idle_orbit = false;
    if (p != nullptr) {
        p->set_rotation(camRotation);
        p->set_position(placed);
    }
}

void CameraControl::update_first_person(float now, float dt) {
    LookInput* look = LookInputComponent.get();
    Transform* p = pivot();
    // Entry from third person, done once: the view goes on in the direction the third-person
    // camera aimed at. The look component is off while the pivot is turned and gets its new angles
    // after that.
    if (tpState) {
        if (look != nullptr) {
            look->time_last_moved = now;
            look->set_enabled(false);
        }
        if (p != nullptr) p->set_rotation(euler(-vertical, horizontal, 0.0f));
        transform().set_rotation(p != nullptr ? p->rotation() : euler(-vertical, horizontal, 0.0f));
        if (look != nullptr) {
            look->set_enabled(true);
            look->yaw = horizontal;
            look->pitch = vertical;
            // `vertical` already contains the pitch recoil, so recoil is cleared here to keep it
            // from counting twice.
            look->horizontal_delta = look->pitch_recoil = look->yaw_recoil = 0.0f;
            look->rest_rotation = look->yaw_rotation = look->pitch_rotation = identity_rotation();
        }
        if (WeaponSway* sway = WeaponSwayComponent.get()) {
            sway->set_enabled(true);
            sway->local_raise = sway->local_side = 0.0f;
        }
        tpState = false;
    }
    if (p != nullptr) p->set_position(camPos);
    // Set after the pivot, because moving the parent moves the camera with it.
    transform().set_position(camPos);
    if (look != nullptr) look->third_person = false;

    const ScopeAim* scope = ScopeAimComponent.get();
    const float scope_return = scope == nullptr        ? 4.0f
                               : viewUnderwater ? scope->swim_roll_return_speed
                                                : scope->roll_return_speed;
    // In the first second of a level the fast return levels any starting tilt quickly.
    returnSpeedAmt = time().time_since_level_load() < 1.0 ? 32.0f : scope_return;

    const float s = time().time_scale();
    const PlayerMover& mover = *MoverComponent;
    if (scope != nullptr) {
        if (mover.sprinting) {
            rollAmt = scope->sprint_strafe_roll;
            // At full speed the factor 1 - s is zero, so sprinting adds look roll only in slow
            // motion.
            lookRollAmt = (1.0f - s) * -1000.0f * scope->slow_motion_look_roll;
        } else {
            rollAmt = scope->walk_strafe_roll;
            if (viewUnderwater) lookRollAmt = scope->swim_look_roll * -100.0f;
            else if (s < 1.0f) lookRollAmt = (1.0f - s) * -500.0f * scope->slow_motion_look_roll;
            else lookRollAmt = scope->look_roll * -100.0f;
        }
    }

    // Each frame first pulls the camera's own rotation towards level, then adds this frame's
    // pushes, so a push that stops fades by itself. At 60 frames a second a return speed of 4
    // removes about 7 percent a frame.
    transform().set_local_rotation(slerp(transform().local_rotation(), identity_rotation(), dt * returnSpeedAmt));
    deltaAmt = 75.0f * std::clamp(dt, 0.0f, 1.0f);
    const Vec3 e = transform().local_euler_angles();
    const ViewAnimator* view = ViewAnimatorComponent.get();
    const Vec3 a = view != nullptr ? view->camera_angle_anim : Vec3(0.0f);
    const Vec3 b = scope != nullptr ? scope->bob_angles : Vec3(0.0f);
    const float sway = scope != nullptr ? scope->side_sway : 0.0f;
    const float k = deltaAmt;
    const float r = returnSpeedAmt;
    const float pitch = e.x - a.y * b.y * k + k * CameraAnglesAnim.x;
    const float yaw = e.y - a.x * b.x * k + k * CameraAnglesAnim.y;
    // Lean, strafe and sway are multiplied by the same dt * r as the pull back, so where they
    // settle does not depend on the return speed: a lean_amount of 1 ends near -3 degrees.
    const float roll = e.z - a.z * b.z * k + k * CameraAnglesAnim.z - 3.0f * mover.lean_amount * dt * r -
                       mover.input_x * rollAmt * dt * r - sway * lookRollAmt * dt * r;
    tempCamAngles = euler(pitch, yaw, roll);
    transform().set_local_rotation(tempCamAngles);
}

// Turns a landing into a short dip of the weapon. Touching down starts the clock; the value falls
// during the first half of landTime and rises again during the second.
void CameraControl::update_landing(float now, float dt) {
    const PlayerMover* mover = MoverComponent.get();
    if (mover == nullptr) return;
    if (mover->falling_distance < 1.25f && !mover->jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && now > landStartTime + landTime) {
        landState = false;
    }
    // The steps down and up rarely cancel exactly, so the end sets zero outright.
    if (now >= landStartTime + landTime) {
        landValue = 0.0f;
    } else {
        // With landAmt 1 and landTime 0.4 the value reaches about -0.2, or -0.06 after the
        // unzoomed factor 0.3. Capping dt at 0.1 keeps one long frame from causing a deep drop.
        const float step = landAmt * std::min(dt, 0.1f);
        landValue += now <= landStartTime + landTime * 0.5f ? -step : step;
    }
    gunDown = landValue * (zoomed() ? 0.1f : 0.3f);
    // The dip is passed on only when the player has been still for over 0.75 s; otherwise it is
    // held at zero.
    if (ScopeAim* scope = ScopeAimComponent.get()) scope->landing_dip = now > movingTime + 0.75f ? gunDown : 0.0f;
}

}  // namespace rl
