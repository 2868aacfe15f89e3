#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(FramePacer, UnlimitedNeverWaits) {
    FramePacer pacer(0);
    pacer.presented(1.0);
    EXPECT_EQ(pacer.wait(1.0), 0.0);
    EXPECT_EQ(pacer.target(), 0);
}

TEST(FramePacer, HoldsFramesToTheTargetRate) {
    FramePacer pacer(50);  // 20 ms a frame
    EXPECT_EQ(pacer.wait(0.0), 0.0);  // the first frame goes at once
    pacer.presented(0.0);
    EXPECT_NEAR(pacer.wait(0.005), 0.015, 1e-9);
    // Presented a little late: the next one is still due on the 20 ms grid, keeping the average.
    pacer.presented(0.021);
    EXPECT_NEAR(pacer.wait(0.025), 0.015, 1e-9);
    pacer.presented(0.040);
    EXPECT_EQ(pacer.wait(0.070), 0.0);  // already overdue
}

TEST(FramePacer, AFrameFarBehindStartsAFreshSchedule) {
    FramePacer pacer(100);
    pacer.presented(0.0);
    pacer.presented(0.5);  // a long hitch
    EXPECT_NEAR(pacer.wait(0.5), 0.01, 1e-9);
}

TEST(FramePacer, ChangingTheTargetRestarts) {
    FramePacer pacer(10);
    pacer.presented(0.0);
    pacer.set_target(-5);
    EXPECT_EQ(pacer.target(), 0);
    EXPECT_EQ(pacer.wait(0.01), 0.0);
}

}  // namespace
}  // namespace rl
