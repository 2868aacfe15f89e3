#pragma once
// The player camera on the main camera: first person with a smoothed follow of the player's
// head, view bob, lean, roll and relaxation, and the landing dip the weapon takes; third person
// orbiting behind the player with zoom, obstacle avoidance and a smooth return. Soldiers find
// the player through its `playerObj` and `weaponObj`.
#include "platform/engine/reflect.h"

namespace rl {

class Animator;
class ControlState;
class LookInput;
class OriginShifter;
class PlayerFigure;
class PlayerMover;
class PlayerVitals;
class ScopeAim;
class ViewAnimator;
class WeaponRack;
class WeaponSway;
class WeaponUnit;

class CameraControl : public Component {
public:
    // ---- references, found before the first frame ----
    Ref<Object> playerObj;
    Ref<Object> weaponObj;
    Transform* myTransform = nullptr;
    Transform* mainCameraTransform = nullptr;
    Transform* playerObjTransform = nullptr;
    Ref<PlayerMover> MoverComponent;
    Ref<PlayerVitals> PlayerVitalsComponent;
    Ref<ScopeAim> ScopeAimComponent;
    Ref<ControlState> ControlStateComponent;
    Ref<OriginShifter> OriginShifterComponent;
    Ref<LookInput> LookInputComponent;
    Ref<ViewAnimator> ViewAnimatorComponent;
    Ref<WeaponSway> WeaponSwayComponent;
    Ref<WeaponRack> WeaponRackComponent;
    Ref<WeaponUnit> CurrentWeaponUnitComponent;
    Ref<PlayerFigure> PlayerFigureComponent;
    Ref<Animator> AnimatorComponent;

    // ---- settings ----
    bool constantLooking = false;
    float camSmoothSpeed = 0.075f;
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    float landTime = 0.35f;
    float landAmt = 1.0f;
    Vec2 offset{0.0f};
    float minZoom = 1.45f;
    float maxZoom = 10.0f;
    float verticalMin = -25.0f;
    float verticalMax = 85.0f;
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    bool viewUnderwater = false;
    int clipMask = 0;
    float movingTime = 0.0f;
    Vec3 CameraAnglesAnim{0.0f};

    // ---- state ----
    bool thirdPersonActive = false;
    bool tpSwitching = false;
    bool tpState = false;
    bool tpScopeState = false;
    float tpPressTime = 0.0f;
    bool tpPressState = true;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    bool angleState = false;
    Vec3 targetPos{1.0f, 1.0f, 1.0f};
    Vec3 tempLerpPos{1.0f, 1.0f, 1.0f};
    Vec3 dampVel{0.0f};
    float lerpSpeedAmt = 0.0f;
    float dampOrg = 0.0f;
    float dampVelocity = 0.0f;
    float stancePos = 0.0f;
    float stancePosAmt = 0.0f;
    Vec3 camPos{0.0f};
    Vec3 targetPos2{0.0f};
    float vertical = 0.0f;
    float horizontal = 0.0f;
    Quat camRotation = identity_rotation();
    Vec3 direction{0.0f};
    float zoomDistance = 0.0f;
    float previousZoomDist = 0.0f;
    bool zoomState = false;
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    float currentDistance = 0.0f;
    float distanceVelocity = 0.0f;
    Vec2 offsetAmt{0.0f};
    float returnSpeedAmt = 4.0f;
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;
    float deltaAmt = 0.0f;
    Quat tempCamAngles = identity_rotation();
    bool landState = false;
    float landStartTime = 0.0f;
    float landValue = 0.0f;
    float gunDown = 0.0f;

    void on_start() override;
    void on_update() override;

    /// The remainder of `angle` by 360 (with the sign of `angle`), clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Obstacle correction of the third-person distance: 0, or negative to stop
    /// `rayTestPadding` short of what the sphere cast hits.
    float AdjustLineOfSight(Vec3 target, Vec3 direction);

    static void reflect(Reflect<CameraControl>& r);

private:
    void find_references();
    void update_toggle(float now, float dt);
    void update_scope_view(float now);
    void update_follow(float now, float dt, float sdt);
    void update_third_person(float now, float dt, float sdt);
    void place_third_person(float now);
    void update_first_person(float now, float dt);
    void update_landing(float now, float dt);
    Transform* pivot() const;
    bool zoomed() const;
    bool weapon_ready(float now) const;
    float scroll_axis() const;
};

}  // namespace rl
