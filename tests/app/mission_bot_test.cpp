// The bot in the same process, on the walled range: it walks round the wall over the navigation
// mesh, finds the soldier and shoots him at any frame time, as it must in a real-time window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/mission_bot.h"
#include "game/game_types.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/mission_summary.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/player_vitals.h"
#include "platform/prefs/prefs.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

struct FrameCase {
    const char* name;
    float frame_time;  ///< seconds
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class MissionBotRun : public testing::TestWithParam<FrameCase> {};

TEST_P(MissionBotRun, WalksRoundTheWallAndWinsAtAnyFrameTime) {
    AudioSystem::set_default_output(AudioOutput::silent);
    reset_game_statics();
    const std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    EngineSettings settings;
    settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
    settings.fixed_frame_time = GetParam().frame_time;
    Engine engine(settings);
    engine.provide(*prefs);
    register_game_types();
    engine.scenes().load_now(RIDGELINE_SOURCE_ROOT "/tests/fixtures/app/walled_range.scene.json");
    engine.system<MissionBot>();

    const InGameGUI* gui = engine.find_object_of_type<InGameGUI>();
    ASSERT_NE(gui, nullptr);
    while (!gui->decided() && engine.time().time() < 60.0) engine.frame();
    EXPECT_TRUE(gui->decided() && gui->won()) << mission_summary(engine);
    EXPECT_GT(engine.find_object_of_type<PlayerVitals>()->hit_points, 0.0f);
    reset_game_statics();
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionBotRun,
                         testing::Values(FrameCase{"TwentyFramesASecond", 1.0f / 20.0f},
                                         FrameCase{"SixtyFramesASecond", 1.0f / 60.0f},
                                         FrameCase{"HundredFortyFourFramesASecond", 1.0f / 144.0f}),
                         CaseName{});

}  // namespace
}  // namespace rl
