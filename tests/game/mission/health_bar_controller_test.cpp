// The health bar: the foreground's width share and shift follow the health, clamped to the bar,
// and the named message of a tester reaches it.
#include <ostream>
#include <string>

#include "game/mission/health_bar_controller.h"
#include "platform/ui/image.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

// Sends health values to a bar by message name and checks the scale and position of its
// foreground. The fixture builds the bar with its own image and a child foreground, and runs a
// frame before a test looks at it. The value cases then expect the width share to be health over
// 100, held between 0 and 1, with a matching shift to the left.
class HealthBarTest : public PlayerRig {
protected:
    health_bar_controller& build_bar() {
        bar = &scene().create_object("HealthBar");
        own_image = &bar->add_component<ui::Image>();
        foreground = &scene().create_object("Foreground", bar);
        // The image is already on the bar when the controller is added, since the controller is
        // expected to pick it up by itself.
        health_bar_controller& controller = bar->add_component<health_bar_controller>();
        controller.fg_object = foreground;
        frames(1);
        return controller;
    }
    Object* bar = nullptr;
    ui::Image* own_image = nullptr;
    Object* foreground = nullptr;
};

TEST_F(HealthBarTest, TakesItsOwnImageOnCreation) {
    const health_bar_controller& controller = build_bar();
    EXPECT_EQ(controller.fg_image_bar.get(), own_image);
}

struct HealthCase {
    const char* name;
    int health;
    float fill;
};

void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthBarValues : public HealthBarTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthBarValues, ScalesAndShiftsTheForeground) {
    const HealthCase& c = GetParam();
    build_bar();
    // Sending by name with a required receiver makes the test stop here if nothing on the bar
    // handles change_health.
    ASSERT_TRUE(bar->send_message("change_health", Value(c.health), Receiver::required));
    const Transform& t = foreground->transform();
    EXPECT_FLOAT_EQ(t.local_scale().x, c.fill);
    EXPECT_FLOAT_EQ(t.local_scale().y, 1.0f);
    // The shift grows as the bar empties: health 70 gives -1.5 * 0.3 = -0.45, full gives 0 and
    // empty gives -1.5.
    EXPECT_FLOAT_EQ(t.local_position().x, -1.5f * (1.0f - c.fill));
    EXPECT_FLOAT_EQ(t.local_position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthBarValues, ::testing::Values(
    HealthCase{"Full", 100, 1.0f},
    HealthCase{"TesterSeventy", 70, 0.7f},
    HealthCase{"TesterThirtyFive", 35, 0.35f},
    HealthCase{"Empty", 0, 0.0f},
    HealthCase{"AboveFullClampsToFull", 150, 1.0f},
    HealthCase{"BelowEmptyClampsToEmpty", -20, 0.0f}),
    [](const ::testing::TestParamInfo<HealthCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::test
