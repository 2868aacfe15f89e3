/*
 * Plays named clips frame by frame and checks when they stop, how their weights move in a fade and
 * what is logged for a name that does not exist. Each test starts from a player with the same
 * three clips and nothing playing. A fade and the clips' own clocks advance in the same update
 * calls, so durations are counted in frames of 1/60 s.
 */
#include "platform/anim/clip_player.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace rl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Returns the number of updates it took, counting from 1, or -1 if the clip still plays after
// `limit` of them. The player is left at the frame where the clip stopped.
int frames_until_stopped(ClipPlayer& player, std::string_view clip, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        player.update(kFrame);
        if (!player.is_playing(clip)) return frame;
    }
    return -1;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() {
        player.add_clip("fired_anim_1", 1.0f);
        player.add_clip("idle", 2.0f, true);
        // Lasts 0.5 / 2 = 0.25 s of real time, which is 15 frames.
        player.add_clip("wave", 0.5f, false, 2.0f);
    }
    ClipPlayer player{"Muzzle"};
};

TEST_F(ClipPlayerTest, ClipPlaysForItsLengthThenStops) {
    EXPECT_FALSE(player.is_playing());
    ASSERT_TRUE(player.play("fired_anim_1"));
    EXPECT_TRUE(player.is_playing("fired_anim_1"));
    EXPECT_FLOAT_EQ(player.length("fired_anim_1"), 1.0f);
    EXPECT_EQ(frames_until_stopped(player, "fired_anim_1", 200), 60);
    EXPECT_FALSE(player.is_playing());

    player.play("wave");
    EXPECT_EQ(frames_until_stopped(player, "wave", 200), 15) << "speed 2 halves a 0.5 s clip";
}

TEST_F(ClipPlayerTest, LoopingClipKeepsPlaying) {
    player.play("idle");
    for (int i = 0; i < 600; ++i) player.update(kFrame);
    EXPECT_TRUE(player.is_playing("idle"));
    const ClipId idle = player.find_clip("idle");
    // A looping clip's time wraps: 600 frames are 10 s, or 5 * 2 s. The tolerance absorbs the
    // rounding of 1/60, which is not exact in binary.
    EXPECT_NEAR(player.time(idle), 0.0f, 1e-3f) << "10 s is five whole loops";
    EXPECT_LT(player.normalized_time(idle), 1.0f);
}

TEST_F(ClipPlayerTest, PlaySwitchesAtOnce) {
    player.play("idle");
    player.play("fired_anim_1");
    EXPECT_FALSE(player.is_playing("idle"));
    EXPECT_FLOAT_EQ(player.weight("fired_anim_1"), 1.0f);
    EXPECT_FLOAT_EQ(player.weight("idle"), 0.0f);
}

TEST_F(ClipPlayerTest, CrossFadeShiftsTheWeights) {
    player.play("idle");
    ASSERT_TRUE(player.cross_fade("fired_anim_1", 0.5f));
    // 15 frames are 0.25 s, half of the fade, so both clips play at equal weight.
    for (int i = 0; i < 15; ++i) player.update(kFrame);
    EXPECT_TRUE(player.is_playing("idle"));
    EXPECT_TRUE(player.is_playing("fired_anim_1"));
    EXPECT_NEAR(player.weight("idle"), 0.5f, 1e-4f);
    EXPECT_NEAR(player.weight("fired_anim_1"), 0.5f, 1e-4f);
    for (int i = 0; i < 15; ++i) player.update(kFrame);
    EXPECT_FALSE(player.is_playing("idle")) << "faded out clips stop";
    EXPECT_NEAR(player.weight("fired_anim_1"), 1.0f, 1e-4f);
    // The clip's own time ran through the fade: it ends one second after the cross-fade.
    EXPECT_EQ(frames_until_stopped(player, "fired_anim_1", 200), 30);
}

TEST_F(ClipPlayerTest, CrossFadeToAPlayingClipDoesNotRewind) {
    player.play("idle");
    for (int i = 0; i < 30; ++i) player.update(kFrame);
    // The target is already playing, so it keeps its 0.5 s instead of starting again at 0.
    player.cross_fade("idle", 0.2f);
    EXPECT_NEAR(player.time(player.find_clip("idle")), 0.5f, 1e-4f);
}

TEST_F(ClipPlayerTest, UnknownClipWarnsOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(player.play("missing"));
    EXPECT_FALSE(player.cross_fade("missing", 0.3f));
    EXPECT_FLOAT_EQ(player.length("missing"), 0.0f);
    // Three calls asked for the clip, and they share one warning.
    EXPECT_EQ(log.count("\"missing\""), 1);
    EXPECT_TRUE(log.contains("Muzzle"));
    EXPECT_FALSE(player.is_playing());
}

TEST_F(ClipPlayerTest, StopEndsClips) {
    player.play("idle");
    player.stop("idle");
    EXPECT_FALSE(player.is_playing());
    player.cross_fade("wave", 0.1f);
    player.stop();
    EXPECT_FALSE(player.is_playing());
}

}  // namespace
}  // namespace rl
