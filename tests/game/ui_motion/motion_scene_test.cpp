// The motion components as a scene file names them, with their fields.
#include "game/ui_motion/curve_move.h"
#include "game/ui_motion/popup_scaling.h"
#include "game/ui_motion/rotate.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

using MotionScene = MotionTest;

// Most components here are checked only by loading without an exception. Type and field names must
// match the scene text letter for letter, odd spellings included, so renaming one in the code
// breaks this scene.
TEST_F(MotionScene, EveryMotionComponentLoadsWithItsFields) {
    const auto file = assets.write("motion.scene.json", R"({ "objects": [
      { "name": "RateUs", "active": false },
      { "name": "Panel", "components": [
        { "type": "curveMove", "curve": [[0, 0], [0.5, 1, 2, 0]], "speed": 3, "QuickSlideOnEnable": true,
          "quickSlideDistance": [0, -50, 0], "next_obj": ["RateUs"], "rate_us_panel": "RateUs" },
        { "type": "CurveMoveNew", "curve": "ease_in_out" },
        { "type": "popup_scaling", "initial_scale_factor": 0.2, "final_scale_factor": 1.5, "is_sound_depended": false,
          "hit_sound": "", "sound_end_effect": null, "instantiate_z_pos": -10 },
        { "type": "rotate", "rotate_along": "-z", "speed": 45 },
        { "type": "Rotate" }, { "type": "diable_after", "disable_after": 3 },
        { "type": "ClipAnimation", "clips": [{ "name": "fired_anim_1", "length": 0.4 }] },
        { "type": "on_enable_anim", "anim_name": "fired_anim_1" },
        { "type": "fade_in_out", "render_to_fade": null }, { "type": "remove_parent" }, { "type": "disbale_parent" },
        { "type": "texture_no", "obj": "RateUs" }, { "type": "class_of_trans", "trasn": ["RateUs", "Panel"] },
        { "type": "draw_gizmos", "color": [1, 0, 0, 1], "size": 2 }, { "type": "GameManager1" },
        { "type": "Nl_DragObject" } ] } ] })");
    Scene& scene = engine().scenes().load_now(file.string());
    Object& panel = *scene.find("Panel");
    const auto& slide = *panel.get_component<curveMove>();
    EXPECT_EQ(slide.speed, 3.0f);
    // The second key has four numbers, the first two being time 0.5 and value 1, so the curve must
    // give exactly 1 there.
    EXPECT_EQ(slide.curve.evaluate(0.5f), 1.0f);
    // The scene names an object as text; after loading, the field must point to that very object,
    // even though it is inactive.
    EXPECT_EQ(slide.rate_us_panel.get(), scene.find("RateUs"));
    EXPECT_EQ(panel.get_component<popup_scaling>()->final_scale_factor, 1.5f);
    // The panel also carries a "Rotate" without fields, a different type whose name differs only
    // in case. Finding "-z" here shows that the two were not mixed up.
    EXPECT_EQ(panel.get_component<rotate>()->rotate_along, "-z");
}

// The message has to name the field, the bad value and the object, since together they lead the
// author of a scene to the faulty entry.
TEST_F(MotionScene, AnUnknownCurveNameIsRejectedWithTheField) {
    const auto file = assets.write("bad.scene.json", R"({ "objects": [
      { "name": "Panel", "components": [ { "type": "CurveMoveNew", "curve": "bouncy" } ] } ] })");
    try {
        engine().scenes().load_now(file.string());
        // Reached only if the load succeeds, and then it ends the test as failed; a load that
        // throws skips it.
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("curve"), std::string::npos) << message;
        EXPECT_NE(message.find("bouncy"), std::string::npos) << message;
        EXPECT_NE(message.find("Panel"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace rl::test
