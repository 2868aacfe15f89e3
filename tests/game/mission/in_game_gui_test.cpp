// The in-mission interface: its displays, pause and resume with the auto-shoot switch, and the
// mission's end with its coins, stored progress and gifts.
#include <optional>
#include <ostream>
#include <string>

#include "game/ads/ad_manager.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/make_cross_hair_red.h"
#include "game/state/stored_keys.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

// Checks the in-mission GUI by setting up stored prefs, loading the fixture scene as a level,
// calling the GUI's methods directly, and then reading back prefs, labels, sprites and panel
// visibility. Prefs have to be written before the load, because the first frame already acts on
// them. Kills and head shots travel through static counters of GameManager, not through arguments.
// The end of a mission is delayed, so its tests must run more than a second of frames before
// looking at the panels or payouts.
const std::string kGuiScene = RIDGELINE_SOURCE_ROOT "/tests/fixtures/in_game_gui.scene.json";
constexpr int kSecond = 60;  // frames

class InGameGUITest : public MissionTest {
protected:
    // Runs one frame after the load, so tests start from the state the components have after their
    // first update, such as a seeded auto-shoot setting.
    void load(int level = 1) {
        load_mission(level, kGuiScene);
        frames(1);
    }
    std::string text(const std::string& path) { return object(path).get_component<Text>()->text; }
    // The reference belongs to the loaded scene. Fetch it again after each load instead of keeping
    // it.
    ui::Image& image(const std::string& path) { return *object(path).get_component<ui::Image>(); }
    bool auto_shoot_allowed() { return object("Crosshair").get_component<MakeCrossHairRed>()->IsAutoShootAllowed; }
    std::string auto_shoot_face() { return image("Canvas/InGame/AutoShoot").sprite; }
    const std::vector<AdManager::Request>& ad_requests() { return object("Ads").get_component<AdManager>()->requests(); }
    /// Decides the mission with these counters and waits for the panels.
    void end_mission(bool won, int kills, int head_shots = 0) {
        // The counters are static and must hold their values before the decision, since the payout
        // is worked out from them.
        GameManager::soldier_killed = kills;
        GameManager::head_shot_count = head_shots;
        gui().game_is_ended(won);
        // The panels come one second after the decision. The two extra frames keep the check clear
        // of the exact boundary.
        frames(kSecond + 2);
    }
};

// ---- the coins and what a win stores ----

struct EndCase {
    const char* name;
    int level;
    bool won;
    int kills, head_shots;
    std::optional<int> levels_unlocked;  ///< stored before the mission; nullopt = missing
    int running_level;                   ///< stored "RunningLevel" before the mission
    bool gift_taken;                     ///< "4weapon" already stored
    // The rows fit 20 + 5 per level + 5 per head shot when the level equals the highest unlocked
    // one: level 3 with 2 head shots gives 20 + 15 + 10 = 45. A replay has 0.
    int fixed_coins;                     ///< the coins apart from the random 20..24 per kill
    // Winning the newest level raises the unlocked level by one. The first win of level 9 also
    // adds three air strikes, 2 to 5. The running count rises on a win, replays included, and
    // stays put on a failure.
    int levels_after, air_strikes_after, running_after;
    bool gift_shown, armour_shown;
    // The upgrade is a tenth on top, 110 to 121, in the rows where the running count reaches 7 or
    // 14.
    float armour_after;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failures
// instead of raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class MissionEnd : public InGameGUITest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MissionEnd, PaysStoresAndShowsThePanels) {
    const EndCase& c = GetParam();
    // Non-zero starting values let the checks tell adding to a stored amount from overwriting it.
    prefs().set_int(keys::kTotalCoins, 10);
    prefs().set_int(keys::kAirStrikeCount, 2);
    // For nullopt the key stays absent, which is how a new player's first mission looks. The
    // expected result is the same as if level 1 were stored.
    if (c.levels_unlocked) prefs().set_int(keys::kLevelsUnlocked, *c.levels_unlocked);
    prefs().set_int(keys::kRunningLevel, c.running_level);
    prefs().set_float(keys::kPlayerArmour, 110.0f);
    if (c.gift_taken) prefs().set_int(keys::gift_weapon(4), 1);
    load(c.level);

    end_mission(c.won, c.kills, c.head_shots);

    const int coins = gui().total_coins;
    // The random part can't be predicted, so it is isolated and checked by range. With 4 kills and
    // 45 fixed coins the total lies between 125 and 141.
    const int per_kills = coins - c.fixed_coins;
    EXPECT_GE(per_kills, 20 * c.kills);
    EXPECT_LE(per_kills, 24 * c.kills);
    // An even division shows that one rate is drawn for the whole mission and multiplied by the
    // kills, not drawn per kill. Zero kills are skipped because the remainder would divide by
    // zero.
    if (c.kills > 0) {
        EXPECT_EQ(per_kills % c.kills, 0);
    }
    // A failed mission still computes total_coins, but nothing reaches the stored total.
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), c.won ? 10 + coins : 10);
    EXPECT_EQ(prefs().get_int(keys::kLevelsUnlocked, -1), c.levels_after);
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), c.air_strikes_after);
    EXPECT_EQ(prefs().get_int(keys::kRunningLevel), c.running_after);
    EXPECT_EQ(prefs().has_key(keys::kTutFirstLevel), c.won);
    EXPECT_EQ(prefs().has_key(keys::gift_weapon(4)), c.gift_taken || c.gift_shown);
    EXPECT_FLOAT_EQ(prefs().get_float(keys::kPlayerArmour), c.armour_after);
    EXPECT_EQ(shown("Canvas/Gift4"), c.gift_shown);
    EXPECT_EQ(shown("Canvas/Armour"), c.armour_shown);
    EXPECT_EQ(InGameGUI::IsGiftShown, c.gift_shown || c.armour_shown);
    // A gift or armour panel switches the canvas to camera rendering; without one it stays an
    // overlay.
    EXPECT_EQ(object("Canvas").get_component<Canvas>()->render_mode,
              c.gift_shown || c.armour_shown ? "camera" : "overlay");

    EXPECT_EQ(shown("Canvas/Success"), c.won);
    EXPECT_EQ(shown("Canvas/Fail"), !c.won);
    EXPECT_FALSE(shown("Canvas/InGame"));
    EXPECT_FALSE(shown("Canvas/FireButton"));
    if (c.won) {
        EXPECT_EQ(text("Canvas/Success/Coins"), std::to_string(coins));
        EXPECT_EQ(text("Canvas/Success/Kills"), std::to_string(c.kills));
    }
    // Mode is 0 in play, 1 while paused and 2 once the end has been carried out.
    EXPECT_EQ(gui().Mode, 2);
    // ASSERT stops the test here if the list is empty, so the indexing below stays within bounds.
    ASSERT_EQ(ad_requests().size(), 1u);
    EXPECT_EQ(ad_requests()[0].type, LevelEndInterstitial);
    EXPECT_FALSE(ad_requests()[0].with_date_check);
}

// Rows come in contrasting pairs that differ in one condition, such as level 9 won first and won
// again, or the gift untaken and taken. The last lambda turns the names into test names, so they
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionEnd,
    ::testing::Values(
        //       name                 lvl  won  kill hs  unlocked run gift fixed lvls air run  gift   armour  armour
        EndCase{"NewestLevel",         3, true,  4, 2,  3,        1, false, 45,  4,  2,  2,  false, false, 110.0f},
        EndCase{"Replay",              2, true,  3, 0,  5,        1, false, 0,   5,  2,  2,  false, false, 110.0f},
        EndCase{"FirstRunNoKeyStored", 1, true,  2, 0,  std::nullopt, 1, false, 25, 2, 2, 2, false, false, 110.0f},
        EndCase{"LevelNineFirstTime",  9, true,  1, 0,  9,        1, false, 65,  10, 5,  2,  false, false, 110.0f},
        EndCase{"LevelNineAgain",      9, true,  1, 0,  10,       1, false, 0,   10, 2,  2,  false, false, 110.0f},
        EndCase{"FailureStoresNothing", 3, false, 4, 1, 3,        6, false, 40,  3,  2,  6,  false, false, 110.0f},
        EndCase{"GiftOnFirstWin",      4, true,  0, 0,  9,        1, false, 0,   9,  2,  2,  true,  false, 110.0f},
        EndCase{"GiftOnlyOnce",        4, true,  0, 0,  9,        1, true,  0,   9,  2,  2,  false, false, 110.0f},
        EndCase{"NoGiftPastTheList",   5, true,  0, 0,  9,        1, false, 0,   9,  2,  2,  false, false, 110.0f},
        EndCase{"ArmourOnSeventhRun",  2, true,  0, 0,  9,        6, false, 0,   9,  2,  7,  false, true,  121.0f},
        EndCase{"ArmourAndGift",       4, true,  0, 0,  9,        13, false, 0,  9,  2,  14, true,  true,  121.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGameGUITest, TheEndWaitsOneSecondAndASecondDecisionChangesNothing) {
    prefs().set_int(keys::kLevelsUnlocked, 5);
    load(2);
    GameManager::soldier_killed = 3;
    gui().game_is_ended(true);
    frames(kSecond / 2);
    EXPECT_FALSE(shown("Canvas/Success"));
    EXPECT_EQ(gui().Mode, 0);
    // Arrives while the first decision is still waiting. The win must stand, and the wait must not
    // start over: 30 + 32 frames are enough for the panel.
    gui().game_is_ended(false);
    frames(kSecond / 2 + 2);
    EXPECT_TRUE(shown("Canvas/Success"));
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_EQ(prefs().get_int(keys::kPlayingFirstTime, -1), 0);
    // One win leaves the count at 2; a decision handled twice would push it further.
    EXPECT_EQ(prefs().get_int(keys::kRunningLevel), 2);
}

TEST_F(InGameGUITest, DoublingAfterAShareDoublesTheSharedCoins) {
    prefs().set_int(keys::kTotalCoins, 10);
    prefs().set_int(keys::kLevelsUnlocked, 5);
    load(2);
    end_mission(true, 2);
    const int coins = gui().total_coins;
    // Switched on by hand, so the check below really sees share_game hide it.
    object("Canvas/Success/Share").set_active(true);

    gui().share_game();
    EXPECT_EQ(text("Canvas/Success/Coins"), std::to_string(coins + 100));
    EXPECT_FALSE(shown("Canvas/Success/Share"));
    EXPECT_TRUE(shown("Canvas/Success/ShareAdded"));
    // The order matters: the video doubles what the panel shows after the share. With 40 coins
    // earned, the share makes 140 and the video 280, while the stored total goes 10, 50, 150, 290.
    gui().reward_video_add_coins();

    EXPECT_EQ(text("Canvas/Success/Coins"), std::to_string(2 * (coins + 100)));
    EXPECT_EQ(text("Canvas/Success/Doubled/Coins"), std::to_string(2 * (coins + 100)));
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 10 + coins + 100 + coins + 100);
    EXPECT_EQ(prefs().get_int(keys::kShareUsPrompt), 1);
}

TEST_F(InGameGUITest, TheRatingQuestionFollowsTheStoredAnswer) {
    struct Case { int level, answer; bool asked, rating; };
    // An answer of -1 brings the question, 1 goes straight to the rating panel and 0 shows
    // neither. Levels 3 and 5 show that the level matters too, whatever the answer.
    for (const Case c : {Case{4, -1, true, false}, Case{4, 1, false, true}, Case{5, 1, false, false}, Case{4, 0, false, false},
                         Case{3, -1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " answer " << c.answer);
        prefs().set_int(keys::kYesNoRateUs, c.answer);
        prefs().set_int(keys::kLevelsUnlocked, 9);
        load(c.level);
        end_mission(true, 1);
        EXPECT_EQ(shown("Canvas/WantToRate"), c.asked);
        EXPECT_EQ(shown("Canvas/RateUs"), c.rating);
    }
}

// ---- play ----

TEST_F(InGameGUITest, PauseTurnsAutoShootOffAndFlipsItsFace) {
    // Pausing flips the face away from the stored setting, and the later press flips it back. With
    // 1 stored the faces run auto_off, auto_on; with 0 stored they run auto_on, auto_off. Both
    // rows therefore end on the value they began with.
    struct Case { const char* name; int stored; const char* paused_face; const char* pressed_face; int pressed_stored; bool pressed_allowed; };
    for (const Case c : {Case{"on", 1, "auto_off", "auto_on", 1, true}, Case{"off", 0, "auto_on", "auto_off", 0, false}}) {
        SCOPED_TRACE(c.name);
        prefs().set_int(keys::kAutoShoot, c.stored);
        load();
        EXPECT_EQ(auto_shoot_allowed(), c.stored == 1);

        gui().paused_btn_pressed();
        EXPECT_FALSE(auto_shoot_allowed());
        EXPECT_EQ(auto_shoot_face(), c.paused_face);
        EXPECT_EQ(engine().time().time_scale(), 0.0f);
        EXPECT_EQ(gui().Mode, 1);
        EXPECT_TRUE(shown("Canvas/Pause"));
        EXPECT_FALSE(shown("Canvas/InGame"));
        EXPECT_FALSE(shown("Canvas/FireButton"));
        // The pause switches auto-shoot off for the running mission only; the player's saved
        // choice is untouched.
        EXPECT_EQ(prefs().get_int(keys::kAutoShoot), c.stored);
        // The second pass expects exactly one request as well, so each load has to begin with an
        // empty list.
        ASSERT_EQ(ad_requests().size(), 1u);
        EXPECT_EQ(ad_requests()[0].type, PauseInterstitial);

        gui().resume_pressed();
        EXPECT_EQ(engine().time().time_scale(), 1.0f);
        EXPECT_EQ(gui().Mode, 0);
        EXPECT_FALSE(shown("Canvas/Pause"));
        EXPECT_TRUE(shown("Canvas/FireButton"));
        // Resuming leaves auto-shoot off even if it was on before. Only the button press below
        // brings it back.
        EXPECT_FALSE(auto_shoot_allowed());
        EXPECT_EQ(auto_shoot_face(), c.paused_face);

        gui().AutoShootButtonPressed();
        EXPECT_EQ(auto_shoot_face(), c.pressed_face);
        EXPECT_EQ(prefs().get_int(keys::kAutoShoot), c.pressed_stored);
        EXPECT_EQ(auto_shoot_allowed(), c.pressed_allowed);
    }
}

TEST_F(InGameGUITest, ResumeGivesBackOnlyTheControlsShownBeforeThePause) {
    // A training hides the fire button until its hint; a pause in between must not bring it back.
    for (const bool shown_before : {false, true}) {
        SCOPED_TRACE(shown_before ? "shown" : "hidden by a training");
        load();
        gui().GameStarted = true;
        // Must come before the pause, because resuming returns the button to the state it had at
        // that moment.
        object("Canvas/FireButton").set_active(shown_before);
        gui().paused_btn_pressed();
        EXPECT_FALSE(shown("Canvas/FireButton"));
        gui().resume_pressed();
        EXPECT_EQ(shown("Canvas/FireButton"), shown_before);
    }
}

TEST_F(InGameGUITest, AFirstMissionSeedsAutoShootOn) {
    load();
    // The fallback of -1 tells a value that was written from a key that is missing.
    EXPECT_EQ(prefs().get_int(keys::kAutoShoot, -1), 1);
    EXPECT_TRUE(auto_shoot_allowed());
    EXPECT_TRUE(gui().Active);
    EXPECT_EQ(prefs().get_int(keys::kVideoWatched, -1), 0);
}

TEST_F(InGameGUITest, HealthShowsShieldAboveAHundredAndStopsAtZero) {
    load();
    struct Case { int damage, shown, shield; float fill; };
    // The argument is the total damage counted from 100, not a step from the last call: after 150
    // has emptied the bar, 30 shows 70 again. Negative damage gives 120, split into 100 health and
    // 20 shield.
    for (const Case c : {Case{-20, 100, 20, 1.0f}, Case{150, 0, 0, 0.0f}, Case{30, 70, 0, 0.7f}}) {
        SCOPED_TRACE(c.damage);
        gui().health_changes(c.damage);
        EXPECT_EQ(text("Canvas/InGame/HealthText"), std::to_string(c.shown));
        EXPECT_EQ(gui().player_health, c.shown);
        EXPECT_EQ(gui().shield_value, c.shield);
        EXPECT_FLOAT_EQ(image("Canvas/InGame/HealthBar").fill_amount, c.fill);
    }
}

TEST_F(InGameGUITest, TimeDisplayRoundsSecondsAndTurnsRedAtTen) {
    load();
    struct Case { float seconds; const char* shown; bool red; };
    // Seconds are rounded to the nearest whole before being split: 75.4 becomes 75, or 01:15, and
    // 75.5 becomes 76, or 01:16.
    for (const Case c : {Case{75.4f, "01:15", false}, Case{75.5f, "01:16", false}, Case{11.0f, "00:11", false},
                         Case{10.0f, "00:10", true}}) {
        SCOPED_TRACE(c.shown);
        gui().time_remain = c.seconds;
        gui().update_time_gui();
        EXPECT_EQ(text("Canvas/InGame/Time"), c.shown);
        EXPECT_EQ(object("Canvas/InGame/Time").get_component<Text>()->color == Vec4(1, 0, 0, 1), c.red);
    }
    EXPECT_FALSE(manager().game_end_called);
    // No frame runs here, so it is update_time_gui itself that ends the mission at zero.
    gui().time_remain = 0.0f;
    gui().update_time_gui();
    EXPECT_TRUE(manager().game_end_called);
    EXPECT_FALSE(manager().is_game_status);
}

TEST_F(InGameGUITest, ATimeLimitCountsDownOnlyInPlayAndEndsTheMissionAtZero) {
    load();
    gui().time_remain = 2.0f;
    frames(kSecond);
    EXPECT_FLOAT_EQ(gui().time_remain, 2.0f) << "the clock waits for the start button";
    gui().GameStarted = true;
    frames(kSecond / 2);
    // The tolerance is slightly more than one frame, 1/60 of a second.
    EXPECT_NEAR(gui().time_remain, 1.5f, 0.02f);
    EXPECT_EQ(text("Canvas/InGame/Time"), "00:02");
    EXPECT_FALSE(manager().game_end_called);
    // Runs past the 1.5 seconds left, so an exact 0 below shows that the clock stops there and
    // doesn't go negative.
    frames(2 * kSecond);
    EXPECT_EQ(gui().time_remain, 0.0f);
    EXPECT_EQ(text("Canvas/InGame/Time"), "00:00");
    EXPECT_TRUE(object("Canvas/InGame/Time").get_component<Text>()->color == Vec4(1, 0, 0, 1));
    EXPECT_TRUE(manager().game_end_called);
    EXPECT_FALSE(manager().is_game_status);
}

TEST_F(InGameGUITest, WithoutATimeLimitTheClockStaysStill) {
    load();
    gui().GameStarted = true;
    frames(kSecond);
    // A clock that starts at 0 means no limit: the frame update leaves it alone, although a direct
    // update_time_gui call at 0 ends the mission.
    EXPECT_EQ(gui().time_remain, 0.0f);
    EXPECT_FALSE(manager().game_end_called);
}

TEST_F(InGameGUITest, MedicKitWaitsBelowEightyAndOpensTheStoreWithoutKits) {
    load();
    gui().set_items_gui_values(0, 0, 0);
    EXPECT_EQ(text("Canvas/InGame/MedicKits"), "0");
    // 80 is the boundary: a kit is refused there and accepted at 79. With no kits left, the
    // accepted press opens the store.
    gui().health_changes(20);  // shows 80
    gui().medi_kit_pressed();
    EXPECT_FALSE(shown("Canvas/Store"));
    gui().health_changes(21);  // shows 79
    gui().medi_kit_pressed();
    EXPECT_TRUE(shown("Canvas/Store"));
    EXPECT_FALSE(shown("Canvas/InGame"));
}

TEST_F(InGameGUITest, IdleVoiceCountsStillFramesOnlyWhilePlaying) {
    load();
    frames(10);
    EXPECT_EQ(gui().counter, 0);
    gui().GameStarted = true;
    frames(600);
    // The 10 frames before the start add nothing, so 600 - 502 leaves 98.
    EXPECT_EQ(gui().counter, 600 - 502);  // a line played at frame 502, counting starts again
    gui().game_is_ended(true);
    // One frame is enough: the count resets on the decision, well before the panels appear.
    frames(1);
    EXPECT_EQ(gui().counter, 0);
}

TEST_F(InGameGUITest, RestartWithoutALoadingPanelPlaysTheSceneAgain) {
    load();
    gui().paused_btn_pressed();
    // Kept only to compare addresses. The object may be gone after the restart, so it must not be
    // dereferenced.
    const InGameGUI* before = &gui();
    gui().restart_btn_pressed();
    // Checked before the next frame: the restart lifts the pause's zero time scale at once, and
    // the scene is replaced during the frame that follows.
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
    frames(1);
    EXPECT_NE(&gui(), before);
    EXPECT_EQ(gui().Mode, 0);
    EXPECT_EQ(prefs().get_int(keys::kPlayingFirstTime, -1), 0);
}

}  // namespace
}  // namespace rl::test
