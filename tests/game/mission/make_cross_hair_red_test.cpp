// The auto-shoot crosshair on a real player rig: red and firing while the screen centre rests on
// a soldier, white and silent on scenery, unchanged when nothing is hit or auto-shoot is off.
#include <ostream>
#include <string>

#include "game/mission/make_cross_hair_red.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};  // the colour before any verdict

class MakeCrossHairRedTest : public PlayerRig {
protected:
    /// The rig with a camera, the crosshair on the player and its image (grey at first).
    void build_crosshair(bool allowed) {
        build();
        camera->add_component<Camera>();
        Object& face = scene().create_object("Crosshair");
        image = &face.add_component<ui::Image>();
        image->color = kGrey;
        crosshair = &player->add_component<MakeCrossHairRed>();
        crosshair->_CrossHairImage = image;
        crosshair->IsAutoShootAllowed = allowed;
    }
    /// A soldier: a root tagged "Flesh" with its body collider as a child, 10 units ahead.
    void soldier(float x) {
        Object& root = scene().create_object("Soldier");
        root.set_tag("Flesh");
        box("Body", {x, 1.6f, 10.0f}, {0.8f, 2.0f, 0.8f}).set_parent(&root);
    }
    bool fired() { return weapon(0).ammo < weapon(0).clip_size; }

    MakeCrossHairRed* crosshair = nullptr;
    ui::Image* image = nullptr;
};

TEST_F(MakeCrossHairRedTest, TakesTheScreenCentreBeforeTheFirstFrame) {
    build_crosshair(true);
    frames(1);
    const Viewport screen = Camera::main()->viewport();
    EXPECT_FLOAT_EQ(crosshair->screen_width_mid, static_cast<float>(screen.width / 2));
    EXPECT_FLOAT_EQ(crosshair->screen_height_mid, static_cast<float>(screen.height / 2));
    EXPECT_FLOAT_EQ(crosshair->range, 50000.0f);
}

struct AimCase {
    const char* name;
    bool allowed;
    bool soldier_ahead;  ///< else off to the side
    bool wall_ahead;     ///< scenery in the centre, in front of any soldier
    Vec4 color;
    bool fires;
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class CrosshairAim : public MakeCrossHairRedTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CrosshairAim, RedAndFiringOnlyWhileAllowedAndOnAnEnemy) {
    const AimCase& c = GetParam();
    build_crosshair(c.allowed);
    soldier(c.soldier_ahead ? 0.0f : 5.0f);
    if (c.wall_ahead) box("Wall", {0.0f, 1.6f, 5.0f}, {4.0f, 4.0f, 0.5f});
    frames(30);
    EXPECT_EQ(image->color, c.color);
    EXPECT_EQ(fired(), c.fires);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrosshairAim, ::testing::Values(
    AimCase{"OnASoldier", true, true, false, kRed, true},
    AimCase{"OnASoldierAutoShootOff", false, true, false, kGrey, false},
    AimCase{"SoldierOffCentreNothingHit", true, false, false, kGrey, false},
    AimCase{"SceneryInFrontOfTheSoldier", true, true, true, kWhite, false}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::test
