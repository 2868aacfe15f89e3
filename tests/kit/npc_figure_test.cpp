// The soldier's box figure follows its animator.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/kit/npc_figure.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

using Part = SoldierPose::Part;

class NpcFigureTest : public ::testing::Test {
protected:
    Engine engine;
    Object& soldier = engine.scenes().active_scene().create_object("Soldier");
    Animator& animator = soldier.add_component<Animator>();
    NpcFigure& figure = soldier.add_component<NpcFigure>();

    NpcFigureTest() { figure.always_pose = true; }

    Quat leg() const { return figure.joint(Part::upper_leg_left)->transform().local_rotation(); }
};

TEST_F(NpcFigureTest, BuildsOneBoxPerPartUnderItsJoints) {
    EXPECT_EQ(soldier.get_components_in_children<MeshRenderer>().size(), SoldierPose::kPartCount + 1);  // + helmet
    EXPECT_EQ(figure.joint(Part::lower_leg_left)->parent(), figure.joint(Part::upper_leg_left));
    EXPECT_EQ(figure.joint(Part::pelvis)->parent(), &soldier);
}

TEST_F(NpcFigureTest, StandingHoldsStillAndWalkingSwingsTheLegs) {
    engine.run_frames(10);
    const Quat standing = leg();
    engine.run_frames(20);
    EXPECT_LT(angle(standing, leg()), 1.0f);

    animator.set_integer("AnimState", SoldierPose::kWalk);
    float widest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        engine.frame();
        widest = std::max(widest, angle(standing, leg()));
    }
    EXPECT_GT(widest, 10.0f);
}

}  // namespace
}  // namespace rl
