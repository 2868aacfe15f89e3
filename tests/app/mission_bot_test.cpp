// The bot in the same process, on the walled range: it walks round the wall over the navigation
// mesh, finds the soldier and shoots him at any frame time, as it must in a real-time window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/mission_bot.h"
#include "game/game_types.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/jet_bomb_run.h"
#include "game/mission/mission_summary.h"
#include "game/state/game_statics.h"
#include "game/state/stored_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/kit/player_vitals.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

struct FrameCase {
    const char* name;
    float frame_time;  ///< seconds
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, where it
// would otherwise print the bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class MissionBotRun : public testing::TestWithParam<FrameCase> {};

TEST_P(MissionBotRun, WalksRoundTheWallAndWinsAtAnyFrameTime) {
    AudioSystem::set_default_output(AudioOutput::silent);
    // The game's statics outlive a test, so they are cleared before the scene is loaded and again
    // at the end, and a case run earlier in the same process cannot change this one.
    reset_game_statics();
    // Declared ahead of the engine so that it is destroyed after it: the engine works on these
    // settings until its own end.
    const std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    EngineSettings settings;
    settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
    // The loop below is bounded by game time, not by a number of frames: 60 seconds are 1200
    // frames at 1/20, 3600 at 1/60 and 8640 at 1/144.
    settings.fixed_frame_time = GetParam().frame_time;
    Engine engine(settings);
    engine.provide(*prefs);
    // Comes before the load, because the scene's objects are built from the game's component
    // types.
    register_game_types();
    engine.scenes().load_now(RIDGELINE_SOURCE_ROOT "/tests/fixtures/app/walled_range.scene.json");
    // The result is dropped on purpose. The call is what brings the bot into the engine, and from
    // here on the test does nothing but run frames.
    engine.system<MissionBot>();

    const InGameGUI* gui = engine.find_object_of_type<InGameGUI>();
    ASSERT_NE(gui, nullptr);
    while (!gui->decided() && engine.time().time() < 60.0) engine.frame();
    // The loop also ends when the 60 seconds run out, so decided() is asked again together with
    // won(). The summary tells how far the bot came.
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

namespace rl {
namespace {

// The bot on the real mission, through the interface's own buttons: a medic kit when badly hurt,
// an air strike once soldiers crowd round.
class MissionBotItems : public testing::Test {
protected:
    // Builds the engine without a scene. play_level() loads that, so a test can store settings of
    // its own between the two.
    MissionBotItems() {
        AudioSystem::set_default_output(AudioOutput::silent);
        reset_game_statics();
        prefs_ = Prefs::open_in_memory();
        EngineSettings settings;
        settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        engine_ = std::make_unique<Engine>(settings);
        engine_->provide(*prefs_);
        register_game_types();
    }
    // Runs even when an ASSERT has left the test early, and before the members go, so the engine
    // still exists while the statics are reset.
    ~MissionBotItems() override { reset_game_statics(); }

    // Stores the items and the level, loads the mission and lets the bot press start. If start is
    // not pressed within 600 frames it returns without a failure, and the test's own checks have
    // to show it.
    void play_level(int level, int air_strikes, int medic_kits) {
        // With both tutorials marked as done, the mission plays the level's own wave.
        prefs_->set_int(keys::kTutFirstLevel, 1);
        prefs_->set_int(keys::kTutSecondLevel, 1);
        prefs_->set_int(keys::kAirStrikeCount, air_strikes);
        prefs_->set_int(keys::kMedicPackCount, medic_kits);
        // Scene "1" serves for every level played here and this static picks the level, so it is
        // set before the load.
        GameManager::level_no = level;
        engine_->scenes().load_now("1");
        engine_->system<MissionBot>();
        // Until the start button has been pressed.
        while (!engine_->find_object_of_type<game_starter>()->once_called && engine_->time().frame_count() < 600) engine_->frame();
    }
    // The limit is in game time, which a pause stops: a wait that begins in a paused mission needs
    // run_frames_until() instead. done() is asked once more at the end, so a condition met by the
    // last frame still counts.
    bool run_until(const std::function<bool()>& done, double seconds) {
        const double until = engine_->time().time() + seconds;
        while (!done() && engine_->time().time() < until) engine_->frame();
        return done();
    }
    // Looked up afresh at each call and dereferenced unchecked, so a scene must be loaded first.
    PlayerVitals& vitals() { return *engine_->find_object_of_type<PlayerVitals>(); }
    InGameGUI& gui() { return *engine_->find_object_of_type<InGameGUI>(); }
    /// Frames (game time stands still while paused) until `done`, at most `frames` of them.
    bool run_frames_until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine_->frame();
        return done();
    }
    /// The window loses the focus while the mission plays: the interface pauses it.
    void lose_focus() {
        engine_->system<InputSystem>().inject_focus_lost();
        // The injected event is handled by the next frame, so the mode is read after it. A failed
        // ASSERT here returns from this helper, not from the calling test.
        engine_->frame();
        ASSERT_EQ(gui().Mode, 1) << "paused";
    }
    /// A full-screen picture over the whole interface, as an ad stands over it.
    Object& cover_the_interface() {
        Object* canvas = gui().pause_panel->parent();
        Object& cover = engine_->scenes().active_scene().create_object("Ad", canvas);
        UiRect& rect = cover.add_component<UiRect>();
        rect.set_anchor_min({0.0f, 0.0f});
        rect.set_anchor_max({1.0f, 1.0f});
        // With the anchors on the canvas's corners and nothing added to the size, the picture is
        // as large as the canvas at any screen size.
        rect.set_size_delta({0.0f, 0.0f});
        cover.add_component<ui::Image>();
        return cover;
    }

    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(MissionBotItems, BelowFortyHealthItUsesAMedicKit) {
    play_level(2, 0, 2);
    vitals().hit_points = 45.0f;
    // Gives the bot 30 frames in which it could wrongly use a kit, which makes the unchanged count
    // of 2 mean something.
    engine_->run_frames(30);
    EXPECT_EQ(prefs_->get_int(keys::kMedicPackCount), 2) << "not yet at 45 health";
    vitals().hit_points = 35.0f;
    ASSERT_TRUE(run_until([&] { return prefs_->get_int(keys::kMedicPackCount) == 1; }, 2.0)) << mission_summary(*engine_);
    // The kit has to lift the player from 35 to above 100, so one that gave back 65 or less would
    // fail.
    EXPECT_GT(vitals().hit_points, 100.0f);
}

TEST_F(MissionBotItems, ItCallsAnAirStrikeOnceThreeSoldiersAreNear) {
    play_level(53, 1, 0);  // a first wave of four
    // The wave closes round the player, within the reach of the bombs.
    const Vec3 player = engine_->find_with_tag("Player")->transform().position();
    const NavMesh* mesh = engine_->find_system<NavSystem>()->mesh();
    ASSERT_NE(mesh, nullptr);
    int moved = 0;
    for (NavAgent* agent : engine_->find_objects_of_type<NavAgent>()) {
        // The angle follows the soldiers already placed, not the loop's count: 0, 90, 180 and 270
        // degrees for the first four. An agent that cannot be placed leaves its angle to the next
        // one.
        const float angle = glm::radians(90.0f * static_cast<float>(moved));
        // The point 20 units out need not lie on the mesh, so the nearest one within the given
        // extents is taken, and none may be found.
        const auto spot = mesh->nearest_point(player + 20.0f * Vec3(std::sin(angle), 0.0f, std::cos(angle)), Vec3(8.0f, 4.0f, 8.0f));
        if (spot && agent->warp(*spot)) ++moved;
    }
    ASSERT_GE(moved, 3);
    ASSERT_TRUE(run_until([&] { return !engine_->find_objects_of_type<JetBombRun>().empty(); }, 1.0)) << mission_summary(*engine_);
    EXPECT_EQ(prefs_->get_int(keys::kAirStrikeCount), 0);
}

TEST_F(MissionBotItems, AfterTheWindowLosesTheFocusItPressesResumeAndPlaysOn) {
    play_level(2, 0, 0);
    engine_->run_frames(10);
    lose_focus();
    const double paused_at = engine_->time().time();
    ASSERT_TRUE(run_frames_until([&] { return gui().Mode == 0; }, 120)) << "still on the pause panel";
    EXPECT_FALSE(gui().pause_panel->active_self());
    EXPECT_FLOAT_EQ(engine_->time().time_scale(), 1.0f);
    engine_->run_frames(30);
    // The 30 frames have to add more than 0.4 seconds of game time, which a mission still paused
    // would not do.
    EXPECT_GT(engine_->time().time(), paused_at + 0.4) << "the mission goes on";
}

TEST_F(MissionBotItems, ItLeavesTheMouseFreeEvenWhereThePlayerChoseToHoldItInPlay) {
    prefs_->set_int("opt_mouse_look", 1);
    play_level(2, 0, 0);
    engine_->run_frames(30);
    // Without this check a mouse left free because the mission had not begun would pass as well.
    ASSERT_TRUE(gui().GameStarted);
    EXPECT_FALSE(engine_->system<InputSystem>().mouse_captured()) << "a person watching the bot keeps the pointer";
}

TEST_F(MissionBotItems, AButtonUnderAnAdIsLoggedOnceForEveryTimeItIsCovered) {
    play_level(2, 0, 0);
    LogCapture log;
    for (int spell = 1; spell <= 2; ++spell) {
        lose_focus();
        Object& ad = cover_the_interface();
        engine_->run_frames(120);
        EXPECT_EQ(gui().Mode, 1) << "the resume button cannot be pressed through the ad";
        // The capture spans both spells, so the count is a running total: 1 after the first and 2
        // after the second, although each spell lasts 120 frames.
        EXPECT_EQ(log.count("cannot press"), spell);
        EXPECT_EQ(log.count("covered by"), spell);
        engine_->destroy(ad);
        ASSERT_TRUE(run_frames_until([&] { return gui().Mode == 0; }, 10)) << "resumed once the ad is gone";
        // A few frames of play separate the spells, so that the second cover counts as a new one.
        engine_->run_frames(5);
    }
}

TEST_F(MissionBotItems, OnAWinItClosesTheGiftAndTheRatingQuestionThenPressesNext) {
    prefs_->set_int(keys::kYesNoRateUs, -1);  // the rating question comes after wins above level 3
    play_level(4, 0, 0);                      // the first win of level 4 gives a rifle
    // The level number moving from 4 to 5 is the sign that Next was pressed, so both panels must
    // have been dealt with by then.
    ASSERT_TRUE(run_until([] { return GameManager::level_no == 5; }, 60.0)) << mission_summary(*engine_);
    EXPECT_EQ(prefs_->get_int(keys::gift_weapon(4)), 1);
    EXPECT_FALSE(InGameGUI::IsGiftShown) << "the gift panel was closed by its button";
    EXPECT_EQ(prefs_->get_int(keys::kYesNoRateUs), 0) << "the rating question was answered";
    const std::string& summary = engine_->system<MissionBot>().summary();
    EXPECT_NE(summary.find(" panel=success"), std::string::npos) << summary;
}

}  // namespace
}  // namespace rl
