// The radar: living enemy soldiers of the directory shown as blips from above with the view
// pointing up, clamped to the rim beyond range; dead soldiers and the player's side are left out.
#include <ostream>
#include <string>

#include "game/mission/radar_screen.h"
#include "platform/kit/character_health.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

// Builds a radar with a range of 100 on a face whose blips reach 90 from the centre, so one unit
// of distance in the world is 0.9 on the face. The heading is an object apart from the player, so
// a test can turn the view on its own.
class RadarScreenTest : public PlayerRig {
protected:
    RadarScreenTest() {
        build();
        directory = &scene().create_object("NPC Manager").add_component<NpcDirectory>();
        heading = &scene().create_object("Heading");
        Object& canvas = scene().create_object("Canvas");
        canvas.add_component<Canvas>();
        Object& face = scene().create_object("Radar", &canvas);
        face.add_component<UiRect>().size_delta = {200.0f, 200.0f};  // blips stay inside 90 of its 100
        Object& blip = scene().create_object("Blip", &face);
        blip.add_component<UiRect>().size_delta = {8.0f, 8.0f};
        blip.add_component<ui::Image>();
        radar = &face.add_component<RadarScreen>();
        radar->range = 100.0f;
        radar->refresh_seconds = 0.0f;  // every frame, unless a test asks for sweeps
        radar->blip_template = &blip;
        radar->player = player;
        radar->heading = heading;
    }
    // Makes a soldier with its own health and enters it in the directory, which is where the radar
    // finds it. Faction 2 counts as an enemy, faction 1 as the player's side.
    NpcBehaviour& soldier(Vec3 at, int faction = 2) {
        Object& o = scene().create_object("Soldier");
        o.transform().set_position(at);
        NpcBehaviour& npc = o.add_component<NpcBehaviour>();
        npc.factionNum = faction;
        npc.CharacterHealthComponent = &o.add_component<CharacterHealth>();
        directory->register_npc(npc);
        return npc;
    }
    // The index is not checked, so a test must first make sure that at least index + 1 blips
    // exist.
    Vec2 blip_at(int index) const {
        return radar->blips()[static_cast<std::size_t>(index)]->get_component<UiRect>()->anchored_position;
    }
    NpcDirectory* directory = nullptr;
    Object* heading = nullptr;
    RadarScreen* radar = nullptr;
};

// The expected blip position is measured from the centre of the face, with y pointing ahead and x
// to the right of the view.
struct BlipCase {
    const char* name;
    float heading_yaw;  ///< degrees
    Vec3 soldier;
    Vec2 blip;
};

void PrintTo(const BlipCase& c, std::ostream* os) { *os << c.name; }

class RadarBlips : public RadarScreenTest, public ::testing::WithParamInterface<BlipCase> {};

TEST_P(RadarBlips, PlacesTheSoldierAsSeenFromTheView) {
    const BlipCase& c = GetParam();
    // Turning the heading turns the map the other way: at a yaw of 90 a soldier at x = 50 lies
    // straight ahead, so its blip moves from (45, 0) to (0, 45).
    heading->transform().set_rotation(euler({0.0f, c.heading_yaw, 0.0f}));
    soldier(c.soldier);
    frames(1);
    ASSERT_EQ(radar->shown_blips(), 1);
    EXPECT_NEAR(blip_at(0).x, c.blip.x, 1e-3f);
    EXPECT_NEAR(blip_at(0).y, c.blip.y, 1e-3f);
}

// A distance of 50 gives 50 / 100 * 90 = 45. At 500 the same sum would give 450, so the blip is
// held at 90. In the height case a distance that included the 40 of height would be about 64 and
// put the blip near 58 and not at 45.
INSTANTIATE_TEST_SUITE_P(Cases, RadarBlips, ::testing::Values(
    BlipCase{"AheadLookingNorth", 0.0f, {0.0f, 0.0f, 50.0f}, {0.0f, 45.0f}},
    BlipCase{"RightLookingNorth", 0.0f, {50.0f, 0.0f, 0.0f}, {45.0f, 0.0f}},
    BlipCase{"EastIsAheadLookingEast", 90.0f, {50.0f, 0.0f, 0.0f}, {0.0f, 45.0f}},
    BlipCase{"NorthIsLeftLookingEast", 90.0f, {0.0f, 0.0f, 50.0f}, {-45.0f, 0.0f}},
    BlipCase{"BehindLookingSouth", 180.0f, {0.0f, 0.0f, 50.0f}, {0.0f, -45.0f}},
    BlipCase{"BeyondRangeSitsOnTheRim", 0.0f, {0.0f, 0.0f, 500.0f}, {0.0f, 90.0f}},
    BlipCase{"HeightDoesNotCount", 0.0f, {0.0f, 40.0f, 50.0f}, {0.0f, 45.0f}}),
    [](const ::testing::TestParamInfo<BlipCase>& info) { return std::string(info.param.name); });

TEST_F(RadarScreenTest, ShowsOnlyLivingEnemiesAndHidesBlipsOfTheGone) {
    soldier({10.0f, 0.0f, 10.0f});
    NpcBehaviour& doomed = soldier({-10.0f, 0.0f, 10.0f});
    soldier({0.0f, 0.0f, -10.0f}, 1);  // the player's side
    frames(1);
    EXPECT_EQ(radar->shown_blips(), 2);

    doomed.CharacterHealthComponent->apply_damage(1000.0f);
    frames(1);
    EXPECT_EQ(radar->shown_blips(), 1);
    // Counts the active objects as well, because the list may keep blips that are hidden, and
    // shown_blips alone would not prove that the dead soldier's blip is gone from view.
    int active = 0;
    for (const Ref<Object>& blip : radar->blips()) active += blip->active_self() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(radar->blip_template->active_self()) << "the template itself stays hidden";
}

TEST_F(RadarScreenTest, BlipsMoveAtEachSweep) {
    // With a pause of 0.1 s the first frame sweeps at once and the next falls between sweeps.
    // After a further 0.1 s the new distance of 20 shows as 20 / 100 * 90 = 18.
    radar->refresh_seconds = 0.1f;
    NpcBehaviour& npc = soldier({0.0f, 0.0f, 50.0f});
    frames(1);
    EXPECT_NEAR(blip_at(0).y, 45.0f, 1e-3f);
    npc.transform().set_position({0.0f, 0.0f, 20.0f});
    frames(1);
    EXPECT_NEAR(blip_at(0).y, 45.0f, 1e-3f) << "between sweeps the blip stays";
    run(0.1f);
    EXPECT_NEAR(blip_at(0).y, 18.0f, 1e-3f);
}

}  // namespace
}  // namespace rl::test
