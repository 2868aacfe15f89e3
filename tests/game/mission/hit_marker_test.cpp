// Hit marks on a real player rig: a shot that strikes a soldier shows the hit mark (red when it
// kills), a head hit shows the head-shot mark too, a miss shows nothing, and the marks go after
// their moment.
#include <ostream>
#include <string>

#include "game/mission/hit_marker.h"
#include "platform/kit/character_health.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kKillRed{1.0f, 0.18f, 0.12f, 1.0f};

class HitMarkerTest : public PlayerRig {
protected:
    HitMarkerTest() {
        build();
        camera->add_component<Camera>();
        Object& holder = scene().create_object("HitMarks");
        hit = &scene().create_object("Hit", &holder);
        tick = &scene().create_object("Tick", hit).add_component<ui::Image>();
        head = &scene().create_object("HeadShot", &holder);
        marker = &holder.add_component<HitMarker>();
        marker->hit_mark = hit;
        marker->head_shot_mark = head;
    }
    /// A soldier 10 units ahead whose only collider is named `part` ("Body" or "Head").
    void soldier(const char* part, float hit_points, float x = 0.0f) {
        Object& root = scene().create_object("Soldier");
        root.add_component<CharacterHealth>().hit_points = hit_points;
        box(part, {x, 1.6f, 10.0f}, {0.8f, 2.0f, 0.8f}).set_parent(&root);
    }
    void shoot() {
        weapon(0).fire();
        frames(1);
    }

    Object* hit = nullptr;
    ui::Image* tick = nullptr;
    Object* head = nullptr;
    HitMarker* marker = nullptr;
};

struct ShotCase {
    const char* name;
    const char* part;
    float hit_points;
    float soldier_x;
    bool hit_shown;
    bool head_shown;
    Vec4 color;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class HitMarks : public HitMarkerTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(HitMarks, ShowTheMarksOfTheShot) {
    const ShotCase& c = GetParam();
    soldier(c.part, c.hit_points, c.soldier_x);
    frames(2);
    EXPECT_FALSE(hit->active_self());
    shoot();
    EXPECT_EQ(hit->active_self(), c.hit_shown);
    EXPECT_EQ(head->active_self(), c.head_shown);
    if (c.hit_shown) {
        EXPECT_EQ(tick->color, c.color);
    }
    run(0.5f);
    EXPECT_FALSE(hit->active_self());
    EXPECT_FALSE(head->active_self());
}

INSTANTIATE_TEST_SUITE_P(Cases, HitMarks, ::testing::Values(
    ShotCase{"BodyHit", "Body", 1000.0f, 0.0f, true, false, kWhite},
    ShotCase{"HeadHit", "Head", 1000.0f, 0.0f, true, true, kWhite},
    ShotCase{"Kill", "Body", 10.0f, 0.0f, true, false, kKillRed},
    ShotCase{"Miss", "Body", 1000.0f, 5.0f, false, false, kWhite}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

TEST_F(HitMarkerTest, ShotsAtTheFallenShowNothing) {
    soldier("Body", 10.0f);
    frames(2);
    shoot();
    run(0.5f);
    run(weapon(0).fire_rate);
    shoot();
    EXPECT_FALSE(hit->active_self());
}

}  // namespace
}  // namespace rl::test
