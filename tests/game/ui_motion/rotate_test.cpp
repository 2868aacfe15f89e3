// Spinning icons: "y" turns per frame, the other axes per second of game time (rotate) or of
// real time (Rotate); a wrong axis name warns every frame.
#include <functional>

#include "game/ui_motion/rotate.h"
#include "platform/engine/log.h"
#include "tests/game/ui_motion/motion_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

struct TurnCase {
    const char* name;
    bool real_time;  ///< Rotate rather than rotate
    const char* axis;
    float time_scale;
    int frames;
    Vec3 expected_euler;  ///< the turn after those frames, degrees
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class Rotating : public MotionTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Rotating, TurnsByItsAxisAndClock) {
    const TurnCase& c = GetParam();
    set_time_scale(c.time_scale);
    Object& icon = make("Icon");
    if (c.real_time) icon.add_component<Rotate>().rotate_along = c.axis;
    else icon.add_component<rotate>().rotate_along = c.axis;
    LogCapture log;

    frames(c.frames);
    EXPECT_LT(angle(icon.transform().rotation(), euler(c.expected_euler)), 0.01f)
        << "turned to " << icon.transform().euler_angles().x << ", " << icon.transform().euler_angles().y << ", "
        << icon.transform().euler_angles().z;
    EXPECT_EQ(log.count("please! check your cordinate for rotating for Icon"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rotating,
    ::testing::Values(
        // 10 degrees a frame: 600 a second at 60 frames a second (6 frames shown here)
        TurnCase{"YPerFrame", false, "y", 1.0f, 6, {0.0f, 60.0f, 0.0f}},
        TurnCase{"YPerFrameWhilePaused", false, "y", 0.0f, 6, {0.0f, 60.0f, 0.0f}},
        TurnCase{"XTenDegreesASecond", false, "x", 1.0f, 60, {10.0f, 0.0f, 0.0f}},
        TurnCase{"MinusX", false, "-x", 1.0f, 60, {-10.0f, 0.0f, 0.0f}},
        TurnCase{"MinusZ", true, "-z", 1.0f, 60, {0.0f, 0.0f, -10.0f}},
        TurnCase{"ZStopsWithGameTime", false, "z", 0.0f, 60, {0.0f, 0.0f, 0.0f}},
        TurnCase{"RealTimeZKeepsTurningInPause", true, "z", 0.0f, 60, {0.0f, 0.0f, 10.0f}},
        TurnCase{"RealTimeXInPause", true, "x", 0.0f, 30, {5.0f, 0.0f, 0.0f}}),
    CaseName{});

TEST_F(MotionTest, UnknownAxisWarnsEveryFrameAndDoesNotTurn) {
    Object& icon = make("Icon");
    icon.add_component<rotate>().rotate_along = "Y";
    icon.add_component<Rotate>().rotate_along = "w";
    LogCapture log;
    frames(5);
    EXPECT_EQ(log.count("please! check your cordinate for rotating for Icon"), 10);
    EXPECT_EQ(icon.transform().rotation(), identity_rotation());
}

}  // namespace
}  // namespace rl::test
