// The shipped start-up scene with the built-in test network: the consent answer reaches the
// network, its answers fill both placements, and the release gate plans its next check.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "game/ads/ad_manager.h"
#include "game/ads/orvia_ads.h"
#include "game/game_types.h"
#include "game/menus/preloadingscene.h"
#include "game/promo/read_date.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/test_mode_ad_network.h"

namespace rl::test {
namespace {

// The engine is given a reference to the stored values, so it is destroyed first in the
// destructor; the game's statics are reset on both sides so that nothing passes between tests.
class StartUpAds : public ::testing::Test {
protected:
    StartUpAds() {
        reset_game_statics();
        // Chosen before the engine is built, so that no real sound device is needed.
        AudioSystem::set_default_output(AudioOutput::silent);
        register_game_types();
        EngineSettings settings;
        settings.asset_root = std::string(RIDGELINE_SOURCE_ROOT) + "/assets";
        engine = std::make_unique<Engine>(settings);
        engine->provide(*prefs);
        network = &engine->system<TestModeAdNetwork>();
        engine->provide<AdNetwork>(*network);
        // A fixed day close to the end of the year makes the planned date cross both a month and a
        // year: six days after 27 December 2026 is 2 January 2027.
        const auto day = std::chrono::sys_days{std::chrono::year{2026} / 12 / 27};
        engine->application().set_clock([day] { return std::chrono::system_clock::time_point(day); });
    }
    ~StartUpAds() override {
        engine.reset();
        reset_game_statics();
    }

    std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    std::unique_ptr<Engine> engine;
    TestModeAdNetwork* network = nullptr;
};

TEST_F(StartUpAds, ConsentStartsTheNetworkWhoseFillsOutliveTheSceneAndTheGateIsPlanned) {
    engine->scenes().load_now("startup");
    engine->run_frames(2);
    EXPECT_EQ(prefs->get_int("dev_rel"), 1) << "past the release date, no country held back";
    EXPECT_EQ(prefs->get_int("NextDate"), 2);
    EXPECT_EQ(prefs->get_int("NextMonth"), 1);
    EXPECT_EQ(prefs->get_int("NextYear"), 2027);

    // Belongs to the start-up scene, so it is used only before the long run of frames that leads
    // to the main menu.
    Object* starter = engine->find("Starter");
    ASSERT_NE(starter, nullptr);
    starter->get_component<preloadingscene>()->yes_consent(true);
    EXPECT_EQ(network->metadata("gdpr", "consent"), "true");
    EXPECT_EQ(network->game_id(), "5108623");
    EXPECT_FALSE(network->test_mode()) << "a release build";

    // Eight seconds at 60 frames a second, enough for the initialisation answer, both fills and
    // the change of scene.
    engine->run_frames(8 * 60);
    EXPECT_EQ(engine->scenes().active_scene().name(), "main_menu");
    // Looked up again by tag after the scene change: finding it with both flags set shows that the
    // object and its loaded ads survived the change.
    Object* ads = engine->find_with_tag("ads_obj");
    ASSERT_NE(ads, nullptr);
    const OrviaAds* orvia = ads->get_component<OrviaAds>();
    ASSERT_NE(orvia, nullptr);
    EXPECT_TRUE(orvia->InterstitialBool);
    EXPECT_TRUE(orvia->RewardVideoBool);
    EXPECT_TRUE(ads->get_component<AdManager>()->IsRewardedVideiLoaded_NotEnoughCoins());
}

}  // namespace
}  // namespace rl::test
