// The small interface behaviours: self-hiding effects, the tint fade, detaching, forwarding,
// the mute flags and the desktop drag tool.
#include <functional>

#include "game/state/stored_keys.h"
#include "game/ui_motion/diable_after.h"
#include "game/ui_motion/disbale_parent.h"
#include "game/ui_motion/fade_in_out.h"
#include "game/ui_motion/game_manager1.h"
#include "game/ui_motion/nl_drag_object.h"
#include "game/ui_motion/on_enable_anim.h"
#include "game/ui_motion/remove_parent.h"
#include "game/ui_motion/texture_no.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "tests/game/ui_motion/motion_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using SmallBehaviour = MotionTest;

TEST_F(SmallBehaviour, DiableAfterHidesItsObjectAfterGameSecondsOnEveryAppearance) {
    Object& flash = make("Flash");
    flash.add_component<diable_after>();
    // 1.5 s are 90 frames. Checking after 89 and 91 keeps clear of the frame on which rounding
    // decides.
    frames(89);
    EXPECT_TRUE(flash.active_self());
    frames(2);
    EXPECT_FALSE(flash.active_self()) << "1.5 s by default";

    flash.set_active(true);
    set_time_scale(0.0f);
    // More than three seconds of real frames, twice the delay, so a timer on real time would have
    // hidden the object. The count then needs its full 91 frames of game time.
    frames(200);
    EXPECT_TRUE(flash.active_self()) << "game time stands still in pause";
    set_time_scale(1.0f);
    frames(91);
    EXPECT_FALSE(flash.active_self());
}

TEST_F(SmallBehaviour, OnEnableAnimPlaysItsClipThenHidesAfterTheClipsLength) {
    Object& muzzle = make("Muzzle");
    // Inactive while it is put together, so that the first pass of the loop is its first
    // appearance, with the clips already in place.
    muzzle.set_active(false);
    auto& clips = muzzle.add_component<ClipAnimation>();
    // The hiding delay must come from the clip that is played: 0.5 s are 30 frames, checked after
    // 29 and 31. Taking the length of "idle" would keep the object visible for 120.
    clips.clips = {{"fired_anim_1", 0.5f}, {"idle", 2.0f}};
    muzzle.add_component<on_enable_anim>();

    // The second pass shows that clip and delay start afresh with each appearance.
    for (int appearance = 0; appearance < 2; ++appearance) {
        muzzle.set_active(true);
        EXPECT_TRUE(clips.is_playing("fired_anim_1"));
        frames(29);
        EXPECT_TRUE(muzzle.active_self());
        frames(2);
        EXPECT_FALSE(muzzle.active_self()) << "appearance " << appearance;
    }
}

TEST_F(SmallBehaviour, FadeOutRaisesTheTintFromTransparentToHalfAndStops) {
    Object& smoke = make("Smoke");
    auto& renderer = smoke.add_component<MeshRenderer>();
    renderer.tint_color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The fade sits on an object of its own and reaches the renderer only through render_to_fade.
    auto& fade = make("Fader").add_component<fade_in_out>();
    fade.render_to_fade = &renderer;
    frames(1);
    EXPECT_EQ(renderer.tint_color, Vec4(0.2f, 0.4f, 0.6f, 1.0f)) << "nothing before fade_out";

    fade.fade_out();
    frames(1);
    // The alpha was 1, so fade_out first drops it to 0 and the frame then adds 0.7 / 60 = 0.012.
    EXPECT_NEAR(renderer.tint_color.w, 0.7f / 60.0f, 1e-5f);
    EXPECT_EQ(Vec3(renderer.tint_color), Vec3(0.2f, 0.4f, 0.6f));
    // 42 frames in all give 0.49 and 44 give 0.513, on either side of the stop at 0.5.
    frames(41);
    EXPECT_LT(renderer.tint_color.w, 0.5f);
    frames(2);
    EXPECT_GE(renderer.tint_color.w, 0.5f) << "about 0.71 s";
    const float stopped = renderer.tint_color.w;
    // The alpha may end slightly above 0.5, so it is compared with the value it stopped at.
    frames(30);
    EXPECT_EQ(renderer.tint_color.w, stopped);
}

struct DetachCase {
    const char* name;
    std::function<void(Object&)> add;
    friend void PrintTo(const DetachCase& c, std::ostream* os) { *os << c.name; }
};

class Detach : public MotionTest, public ::testing::WithParamInterface<DetachCase> {};

TEST_P(Detach, StandsOnItsOwnInPlaceWhenItStarts) {
    Object& holder = make("Holder");
    holder.transform().set_position({5.0f, 0.0f, 0.0f});
    Object& effect = make("Effect", &holder);
    effect.transform().set_local_position({1.0f, 2.0f, 3.0f});
    GetParam().add(effect);
    // Detaching happens when the component starts, so one frame is enough.
    frames(1);
    EXPECT_EQ(effect.parent(), nullptr);
    // The world position is kept: 5 + 1 = 6 in x. Had the local position been kept instead, the
    // effect would jump to 1, 2, 3.
    EXPECT_EQ(effect.transform().position(), Vec3(6.0f, 2.0f, 3.0f));
}

INSTANTIATE_TEST_SUITE_P(Cases, Detach,
                         ::testing::Values(DetachCase{"remove_parent", [](Object& o) { o.add_component<remove_parent>(); }},
                                           DetachCase{"disbale_parent", [](Object& o) { o.add_component<disbale_parent>(); }}),
                         CaseName{});

/// Answers "change_tex" as a scene's texture switcher would.
class TextureSwitcher : public Component {
public:
    // -1 stands for no call received yet.
    int last = -1;
    void change_tex(int no) { last = no; }
    // texture_no cannot know this type, so the call has to find the method by its registered name;
    // the text must stay "change_tex".
    static void reflect(Reflect<TextureSwitcher>& r) { r.method("change_tex", &TextureSwitcher::change_tex); }
};

TEST_F(SmallBehaviour, TextureNoForwardsTheNumberAndSkipsAMissingObject) {
    Object& board = make("Board");
    auto& switcher = board.add_component<TextureSwitcher>();
    auto& forward = make("Button").add_component<texture_no>();
    // No object is set yet, so this call must pass without effect; only the 4 sent after obj is
    // set arrives.
    forward.texture_is(3);
    forward.obj = &board;
    forward.texture_is(4);
    EXPECT_EQ(switcher.last, 4);
}

struct MuteCase {
    const char* name;
    const char* music;  ///< stored "Music", or nullptr for none
    const char* sound;
    bool music_mute;
    bool sound_mute;
    friend void PrintTo(const MuteCase& c, std::ostream* os) { *os << c.name; }
};

class MuteFlags : public MotionTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MuteFlags, ComeFromTheStoredSettingsOnCreation) {
    // Both flags start out muted, so the case with nothing stored proves that creation clears them
    // rather than leaving them alone.
    GameManager1::isMusicMute = true;
    GameManager1::isSoundMute = true;
    if (GetParam().music) prefs().set_string(keys::kMusic, GetParam().music);
    if (GetParam().sound) prefs().set_string(keys::kSound, GetParam().sound);
    // No frame follows, so the flags must be set as soon as the component is added.
    make("Audio").add_component<GameManager1>();
    EXPECT_EQ(GameManager1::isMusicMute, GetParam().music_mute);
    EXPECT_EQ(GameManager1::isSoundMute, GetParam().sound_mute);
}

// Only the exact lower-case "yes" mutes. The two single mutes also catch the music and sound keys
// being swapped.
INSTANTIATE_TEST_SUITE_P(Cases, MuteFlags,
                         ::testing::Values(MuteCase{"NothingStored", nullptr, nullptr, false, false},
                                           MuteCase{"MusicMuted", "yes", "no", true, false},
                                           MuteCase{"SoundMuted", "no", "yes", false, true},
                                           MuteCase{"OnlyYesMutes", "YES", "1", false, false}),
                         CaseName{});

// The camera stands at the origin with the crate 10 units straight ahead, so a pointer at the
// centre of the view is on the crate.
TEST_F(SmallBehaviour, DragObjectCarriesTheBodyUnderThePointerAtItsDepthAndDropsIt) {
    Object& eye = make("Eye");
    // A static shared by all drag objects, set here before the first frame.
    Nl_DragObject::Cam = &eye.add_component<Camera>();
    Object& crate = make("Crate");
    crate.transform().set_position({0.0f, 0.0f, 10.0f});
    crate.add_component<BoxCollider>();
    auto& body = crate.add_component<RigidBody>();
    // Keeps the crate at its height until it is picked up, and makes the fall at the end proof
    // that the drop itself switched gravity on.
    body.set_use_gravity(false);
    crate.add_component<Nl_DragObject>();
    InputSystem& input = engine().system<InputSystem>();
    const Vec2 centre = Vec2(Nl_DragObject::Cam->viewport().width, Nl_DragObject::Cam->viewport().height) * 0.5f;
    input.inject_mouse_position(centre);
    frames(1);

    input.inject_key("mouse right", true);
    frames(1);
    EXPECT_EQ(crate.transform().position(), Vec3(0.0f, 0.0f, 10.0f)) << "no pick-up without left Alt";
    // The button has to be let go for a frame, so that the next time it goes down counts as a new
    // press, this time with Alt held.
    input.inject_key("mouse right", false);
    frames(1);

    input.inject_key("left alt", true);
    input.inject_key("mouse right", true);
    frames(1);
    const Vec2 right_of_centre = centre + Vec2(100.0f, 0.0f);
    // The pointer moves only after the crate was picked up, so any sideways movement comes from
    // carrying.
    input.inject_mouse_position(right_of_centre);
    frames(1);
    const Vec3 carried = crate.transform().position();
    EXPECT_GT(carried.x, 0.5f);
    const CameraRay ray = Nl_DragObject::Cam->screen_point_to_ray(right_of_centre);
    // Depth is measured along the view, not along the slanted ray. Dividing by the ray's forward
    // part makes that part 10: with a forward part of 0.8, the ray is followed for 12.5 units.
    const Vec3 under_pointer = ray.direction * (10.0f / dot(ray.direction, kForward));  // the camera is at 0
    EXPECT_LT(distance(carried, under_pointer), 0.05f) << "under the pointer at the depth it was picked up at";

    input.inject_key("d", true);
    // Six frames are 0.1 s, which at 100 degrees a second makes 10 degrees.
    frames(6);
    EXPECT_NEAR(angle(crate.transform().rotation(), euler(0.0f, 10.0f, 0.0f)), 0.0f, 0.05f) << "100 degrees a second about up";
    input.inject_key("d", false);

    // Left Alt stays down, so letting go of the mouse button alone must drop the crate.
    input.inject_key("mouse right", false);
    frames(30);
    EXPECT_LT(crate.transform().position().y, carried.y - 0.5f) << "dropped with gravity on again";
}

}  // namespace
}  // namespace rl::test
