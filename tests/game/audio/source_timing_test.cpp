// A sound source's clip time runs with the frames whatever happened to it before: started
// while hidden, started again after falling quiet, or held through a pause of the game.
#include "tests/game/audio/audio_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

enum class Before { started_hidden, fell_quiet, held_by_pause };

struct TimingCase {
    const char* name;
    Before before;
};
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class SourceTiming : public AudioTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SourceTiming, ClipTimeFollowsTheFrames) {
    Object& holder = make("Speaker");
    AudioSource& source = holder.add_component<AudioSource>();
    source.clip_name = clip_file("long", 2.0f);
    source.spatial_blend = 1.0f;  // held while the game stands still
    switch (GetParam().before) {
        case Before::started_hidden:
            holder.set_active(false);
            source.play();
            holder.set_active(true);
            break;
        case Before::fell_quiet:
            source.play_one_shot(engine().system<AudioSystem>().clip(clip_file("short", 0.25f)));
            frames(30);
            ASSERT_FALSE(source.is_playing());
            source.play();
            break;
        case Before::held_by_pause:
            source.play();
            set_time_scale(0.0f);
            frames(30);
            EXPECT_FLOAT_EQ(source.time(), 0.0f) << "held";
            set_time_scale(1.0f);
            break;
    }
    frames(30);
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
    frames(120);
    EXPECT_FALSE(source.is_playing()) << "ended with its clip";
}

INSTANTIATE_TEST_SUITE_P(Table, SourceTiming,
                         ::testing::Values(TimingCase{"started while hidden", Before::started_hidden},
                                           TimingCase{"started again after falling quiet", Before::fell_quiet},
                                           TimingCase{"held through a pause", Before::held_by_pause}),
                         CaseName{});

}  // namespace
}  // namespace rl::test
