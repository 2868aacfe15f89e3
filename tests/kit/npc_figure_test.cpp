// The soldier's box figure follows its animator.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/kit/npc_figure.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

using Part = SoldierPose::Part;

// Gives each fixture test its own engine and one soldier carrying an Animator and an NpcFigure,
// then checks the joints, the kit and the leg swing. Members are initialised in the order they are
// declared, so the engine must come first, then the soldier, then the two components bound to it.
// The walking test writes "AnimState" on the animator, steps the engine and reads the result back
// through leg(). The uniform test stands apart from the fixture, because it needs many soldiers in
// one scene.
class NpcFigureTest : public ::testing::Test {
protected:
    Engine engine;
    Object& soldier = engine.scenes().active_scene().create_object("Soldier");
    Animator& animator = soldier.add_component<Animator>();
    NpcFigure& figure = soldier.add_component<NpcFigure>();

    NpcFigureTest() { figure.always_pose = true; }

    Quat leg() const { return figure.joint(Part::upper_leg_left)->transform().local_rotation(); }
};

// No frame runs here, so joints, blocks and kit have to exist as soon as add_component returns.
TEST_F(NpcFigureTest, BuildsABlockPerPartWithItsKitUnderItsJoints) {
    for (std::size_t i = 0; i < SoldierPose::kPartCount; ++i) {
        const Object* joint = figure.joint(static_cast<Part>(i));
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->find_child(joint->name() + " Mesh"), nullptr) << joint->name();
    }
    struct Kit {
        Part part;
        const char* piece;
    };
    for (const Kit& kit : {Kit{Part::head, "Helmet"}, Kit{Part::head, "Helmet Rim"}, Kit{Part::head, "Nose"},
                           Kit{Part::torso, "Belt"}, Kit{Part::torso, "Pouch L"}, Kit{Part::lower_leg_right, "Boot"},
                           Kit{Part::lower_arm_left, "Hand"}, Kit{Part::rifle, "Sling"}}) {
        const Object* piece = figure.joint(kit.part)->find_child(kit.piece);
        ASSERT_NE(piece, nullptr) << kit.piece;
        EXPECT_NE(piece->get_component<MeshRenderer>(), nullptr) << kit.piece;
    }
    EXPECT_EQ(figure.joint(Part::lower_leg_left)->parent(), figure.joint(Part::upper_leg_left));
    EXPECT_EQ(figure.joint(Part::pelvis)->parent(), &soldier);
}

TEST(NpcFigure, SoldiersWearOneOfTheFactionsTwoUniforms) {
    Engine engine;
    int second = 0;
    for (int n = 0; n < 12; ++n) {
        Object& soldier = engine.scenes().active_scene().create_object("Soldier");
        // Every soldier stands on a spot of its own; the last, n = 11, is at (40.7, 0, 20.9).
        soldier.transform().set_position({n * 3.7f, 0.0f, n * 1.9f});
        NpcFigure& figure = soldier.add_component<NpcFigure>();
        engine.run_frames(1);
        const Vec4 tunic = figure.joint(Part::torso)->find_child("Spine Mesh")->get_component<MeshRenderer>()->color;
        ASSERT_TRUE(tunic == figure.uniform_color || tunic == figure.alt_uniform_color);
        second += tunic == figure.alt_uniform_color ? 1 : 0;
    }
    // Together the two bounds accept 3 to 9 second uniforms among the 12 soldiers.
    EXPECT_GT(second, 2) << "a squad mixes both uniforms";
    EXPECT_LT(second, 10) << "a squad mixes both uniforms";
}

TEST_F(NpcFigureTest, StandingHoldsStillAndWalkingSwingsTheLegs) {
    engine.run_frames(10);
    const Quat standing = leg();
    engine.run_frames(20);
    EXPECT_LT(angle(standing, leg()), 1.0f);

    animator.set_integer("AnimState", SoldierPose::kWalk);
    float widest = 0.0f;
    // The widest angle over 90 frames is kept, since a swinging leg passes back through the
    // standing pose and a single sample could catch it there.
    for (int i = 0; i < 90; ++i) {
        engine.frame();
        widest = std::max(widest, angle(standing, leg()));
    }
    EXPECT_GT(widest, 10.0f);
}

}  // namespace
}  // namespace rl
