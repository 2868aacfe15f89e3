// Playing the mission map "1" with keys and mouse: the camera rig looks, bobs and comes back
// from third person facing the way the player walks; leaning moves the lean point; the aim
// zooms only while held; the dead lie still; a dead player's rifle is silent.
#include <algorithm>
#include <string>

#include "game/mission/camera_control.h"
#include "game/mission/enemy_wave_system.h"
#include "platform/engine/type_info.h"
#include "platform/input/input_system.h"
#include "platform/kit/character_health.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_unit.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

// Each case drives a running mission through injected keys and mouse movement, advances a set
// number of frames, and then measures transforms or component fields. SetUp loads level 2 and
// starts play before it stops the soldiers, because the wave must exist before it can be told to
// hold fire. The helpers turn seconds into frames at 60 per second, so the waits inside the cases
// are game time and not wall-clock time.
const std::string kMapScene = RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json";

/// Degrees between two directions seen from above.
float level_angle(Vec3 a, Vec3 b) {
    // Dropping the height leaves only the heading, so looking up or down does not count as
    // turning. Neither direction may be vertical, as nothing would be left to compare.
    a.y = b.y = 0.0f;
    return angle(a, b);
}

class MissionMapPlay : public MissionTest {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no case touches a map that was
        // never loaded.
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
        finish_tutorials(true, true);
        load_mission(2, kMapScene);
        start_playing();
        waves().StopAllEnemies();  // the soldiers hold their fire while the player is tried out
        frames(60);
    }

    InputSystem& input() { return engine().system<InputSystem>(); }
    // The last frame runs with the key already up, so the release is seen before the next step.
    void hold(const std::string& key, float seconds) {
        input().inject_key(key, true);
        run(seconds);
        input().inject_key(key, false);
        frames(1);
    }
    // Zero seconds still gives one frame down, because run never advances fewer than one, and then
    // one frame up.
    void tap(const std::string& key) { hold(key, 0.0f); }
    /// Turns the view with the mouse (the look button held), in mouse pixels.
    void look(float pixels) {
        // Button and movement are injected before the same frame, so the movement arrives while
        // the button counts as held.
        input().inject_key("mouse right", true);
        input().inject_mouse_delta({pixels, 0.0f});
        frames(1);
        input().inject_key("mouse right", false);
        frames(1);
    }
    // Rounds to the nearest frame: 0.5 s gives 30 and 1.5 s gives 90, while 0 s is raised to 1.
    void run(float seconds) { frames(std::max(1, static_cast<int>(seconds * 60.0f + 0.5f))); }

    CameraControl& camera() { return *engine().find_with_tag("MainCamera")->get_component<CameraControl>(); }
    Object& player() { return object("Player"); }
    PlayerMover& mover() { return *player().get_component<PlayerMover>(); }
    ScopeAim& scope() { return *player().get_component<ScopeAim>(); }
    // By path: the mission's end hides the weapons, and a search by tag sees only shown objects.
    WeaponUnit& rifle() { return *object("FpsPlayer/CameraPivot/Main Camera/Gun").get_component<WeaponRack>()->current_weapon(); }
    Vec3 view_forward() { return engine().find_with_tag("MainCamera")->transform().forward(); }
};

TEST_F(MissionMapPlay, TheCameraSitsUnderThePivotThatLooksAndBobs) {
    CameraControl& cam = camera();
    ASSERT_NE(cam.LookInputComponent.get(), nullptr) << "the camera's parent carries the look";
    ASSERT_NE(cam.ViewAnimatorComponent.get(), nullptr) << "the camera's parent carries the view bob";

    input().inject_key("w", true);
    // The first second of walking is left out of the samples, so the start of the walk is not
    // taken for bobbing.
    run(1.0f);
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Measured from the player's own height, so uneven ground under the walk does not count as
        // bob.
        const float head = cam.transform().position().y - player().transform().position().y;
        low = std::min(low, head);
        high = std::max(high, head);
    }
    input().inject_key("w", false);
    EXPECT_GT(high - low, 0.01f) << "walking bobs the view";
}

TEST_F(MissionMapPlay, ThirdPersonFollowsTheLookAndReturnsFacingTheWalk) {
    look(600.0f);
    run(0.5f);
    const float turned = level_angle(player().transform().forward(), kForward);
    // Without a real turn the next check would prove nothing, since a view and a player that both
    // stayed put also agree.
    ASSERT_GT(turned, 20.0f) << "the look turns the player";
    EXPECT_LT(level_angle(view_forward(), player().transform().forward()), 2.0f);

    tap("v");
    run(1.0f);
    ASSERT_TRUE(camera().thirdPersonActive);
    // Taken once third person has had a second to settle, so the change measured later comes from
    // the look and not from the switch.
    const Vec3 before = view_forward();
    look(-300.0f);
    run(1.0f);
    EXPECT_GT(level_angle(view_forward(), before), 10.0f) << "third person turns with the look";

    tap("v");
    // Waits at most 180 frames, three seconds, and stops as soon as the flag clears; the assertion
    // below catches a return that never comes.
    for (int i = 0; i < 180 && camera().thirdPersonActive; ++i) frames(1);
    ASSERT_FALSE(camera().thirdPersonActive) << "the tap returns to first person";
    run(0.5f);
    EXPECT_LT(level_angle(view_forward(), player().transform().forward()), 3.0f)
        << "back in first person the view looks where the player walks";
}

TEST_F(MissionMapPlay, ThirdPersonLooksFromAboveTheHeadAndBehindNotFromTheGround) {
    tap("v");
    run(1.5f);
    ASSERT_TRUE(camera().thirdPersonActive);
    const Vec3 eye = engine().find_with_tag("MainCamera")->transform().position();
    const Vec3 feet = player().transform().position();
    EXPECT_GT(eye.y - feet.y, 1.2f) << "a view from the ground sees a wall of grass";
    // The dot product is the distance along the player's facing: an eye two units behind gives -2,
    // one in front gives a positive number.
    EXPECT_LT(dot(eye - feet, player().transform().forward()), -1.0f) << "behind the player";
}

TEST_F(MissionMapPlay, LeaningMovesTheLeanPointAside) {
    ASSERT_NE(mover().lean_object.get(), nullptr) << "the player has a lean object";
    input().inject_key("e", true);
    run(1.0f);
    const Vec3 offset = mover().lean_object->transform().position() - player().transform().position();
    // Projected on the player's right, so the height of the lean point and any forward offset do
    // not count.
    EXPECT_GT(dot(offset, player().transform().right()), 0.3f);
    input().inject_key("e", false);
}

TEST_F(MissionMapPlay, TheAimZoomsOnlyWhileHeld) {
    input().inject_key("mouse middle", true);
    run(0.5f);
    ASSERT_TRUE(scope().zoomed());
    // Both zoom taps fall while the aim is still held, since releasing it leaves the scope.
    tap("=");
    tap("=");
    run(0.5f);
    EXPECT_LT(scope().field_of_view, 20.0f);
    input().inject_key("mouse middle", false);
    run(1.0f);
    EXPECT_FALSE(scope().zoomed()) << "releasing the aim leaves the scope";
    EXPECT_NEAR(scope().field_of_view, scope().base_fov, 0.5f);
}

TEST_F(MissionMapPlay, TheDeadComeToRestAndStayThere) {
    Object& soldier = *current_wave().front();
    kill(soldier);
    run(2.0f);
    // The body gets two seconds to fall before its pose is noted; only movement in the four
    // seconds after that counts.
    const Vec3 at = soldier.transform().position();
    const Quat turned = soldier.transform().rotation();
    run(4.0f);
    EXPECT_LT(distance(soldier.transform().position(), at), 0.02f) << "the body slides on";
    EXPECT_LT(angle(soldier.transform().rotation(), turned), 1.0f) << "the body twists on";
}

TEST_F(MissionMapPlay, ADeadPlayerFiresNoMore) {
    player().get_component<PlayerVitals>()->apply_damage(1e6f);
    ASSERT_TRUE(player().get_component<PlayerVitals>()->dead());
    run(0.5f);
    // Read half a second after the death, so a shot already under way is included. Exact equality
    // is enough, as any later shot would change the time.
    const float last_shot = rifle().last_shot_time;
    for (int i = 0; i < 3; ++i) {
        tap("mouse left");
        run(0.5f);
    }
    EXPECT_EQ(rifle().last_shot_time, last_shot);
}

}  // namespace
}  // namespace rl::test
