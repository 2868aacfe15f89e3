// The mission map's canvas, played through its buttons: pause and resume, the success panel
// with the mission's coins, and next into the following level.
#include <string>

#include "game/ads/reward_video_interface.h"
#include "game/menus/store.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/state/stored_keys.h"
#include "platform/anim/animator.h"
#include "platform/engine/type_info.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/kit/player_vitals.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

// The cases press buttons through the event system by their path in the canvas, or inject the keys
// bound to them, and then check which panels show, what the labels say and what was stored. Each
// press or key also advances the frames needed for the panels to react. SetUp starts level 2 with
// the soldiers stopped, so health, kills and coins change only through the case itself. The two
// derived fixtures store a player setting first and then run the same setup.
const std::string kMapScene = RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json";

class MissionPanels : public MissionTest {
protected:
    void SetUp() override {
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
        finish_tutorials(true, true);
        // Level 2 is the highest level unlocked, so winning it can be seen to unlock level 3.
        prefs().set_int(keys::kLevelsUnlocked, 2);
        load_mission(2, kMapScene);
        start_playing();
        waves().StopAllEnemies();
        frames(2);
    }
    // A failed assertion in here ends only this helper, not the calling test, which goes on with
    // its next line. The message carries the event system's reason for refusing the press.
    void press(const std::string& path) {
        const PressOutcome outcome = engine().system<EventSystem>().press(object(path));
        ASSERT_TRUE(outcome.pressed) << path << ": " << outcome.reason;
        frames(1);
    }
    // The path must name an object with a Text component, as the result is used without a check.
    std::string text(const std::string& path) { return object(path).get_component<Text>()->shown_text(); }
    /// A key pressed for a frame and let go.
    void key(const std::string& name) {
        // The key is seen down for one frame and up for another, so pressing it again counts as a
        // new press.
        InputSystem& input = engine().system<InputSystem>();
        input.inject_key(name, true);
        frames(1);
        input.inject_key(name, false);
        frames(1);
    }
    bool mouse_captured() { return engine().system<InputSystem>().mouse_captured(); }
};

TEST_F(MissionPanels, PauseAndResumeThroughTheButtons) {
    ASSERT_TRUE(shown("Canvas/InGamePanel"));
    EXPECT_EQ(text("Canvas/InGamePanel/Health/Value"), "100");
    press("Canvas/PauseButton");
    EXPECT_TRUE(shown("Canvas/PausePanel"));
    EXPECT_FALSE(shown("Canvas/InGamePanel"));
    // The pause button lies outside InGamePanel, so hiding that panel does not hide it and it is
    // checked separately.
    EXPECT_FALSE(shown("Canvas/PauseButton"));
    EXPECT_EQ(engine().time().time_scale(), 0.0f);
    press("Canvas/PausePanel/Box/Resume");
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_TRUE(shown("Canvas/InGamePanel"));
    EXPECT_TRUE(shown("Canvas/PauseButton"));
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
}

TEST_F(MissionPanels, TheCountersAndTheHealthFollowThePlay) {
    GameManager::soldier_killed = 2;
    GameManager::head_shot_count = 1;
    object("Player").get_component<PlayerVitals>()->apply_damage(30.0f);
    // The counters are plain static values set by hand; the labels pick them up during this frame.
    frames(1);
    EXPECT_EQ(text("Canvas/InGamePanel/Kills/Count"), "2");
    EXPECT_EQ(text("Canvas/InGamePanel/HeadShots/Count"), "1");
    EXPECT_EQ(text("Canvas/InGamePanel/Health/Value"), "70");
}

TEST_F(MissionPanels, AWinShowsTheCoinsAndNextGoesOnToTheFollowingLevel) {
    GameManager::soldier_killed = 3;
    gui().game_is_ended(true);
    // 62 frames are just over one second; the end panel is looked for only after that wait.
    frames(62);
    ASSERT_TRUE(shown("Canvas/SuccessPanel"));
    EXPECT_FALSE(shown("Canvas/InGamePanel"));
    EXPECT_EQ(text("Canvas/SuccessPanel/Box/Coins/Value"), std::to_string(gui().total_coins));
    EXPECT_EQ(text("Canvas/SuccessPanel/Box/Kills/Value"), "3");
    EXPECT_EQ(prefs().get_int(keys::kLevelsUnlocked), 3);
    press("Canvas/SuccessPanel/Box/Next");
    // The level number moves on with the press itself, while the loading panel is still showing.
    EXPECT_EQ(GameManager::level_no, 3);
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
}

TEST_F(MissionPanels, ANewWeaponsPanelShowsItsCrateWhichOpensAfterAMoment) {
    // Changed after level 2 has loaded, so the win counts for level 4 without loading that level.
    GameManager::level_no = 4;  // the level whose first win gives a rifle
    gui().game_is_ended(true);
    frames(62);
    const std::string panel = "Canvas/GiftWeaponPanel4";
    ASSERT_TRUE(shown(panel));
    EXPECT_TRUE(shown(panel + "/Box/Crate"));
    const Animator* opening = object(panel + "/Box/Crate").get_component<Animator>();
    ASSERT_NE(opening, nullptr);
    // The crate is already visible here but its animation is still off; it starts during the next
    // 62 frames.
    EXPECT_FALSE(opening->enabled());
    frames(62);
    EXPECT_TRUE(opening->enabled()) << "the crate opens";
    EXPECT_FALSE(object(panel).get_component<Animator>()->enabled());
    press(panel + "/Box/Ok");
    EXPECT_FALSE(shown(panel));
    EXPECT_FALSE(InGameGUI::IsGiftShown);
}

TEST_F(MissionPanels, TheDoubleCoinsVideoPaysTheMissionsCoinsAgain) {
    // A known balance before the win. If the mission paid 50 coins, the total would be 60 after
    // the win and 110 after the video.
    prefs().set_int(keys::kTotalCoins, 10);
    gui().game_is_ended(true);
    frames(62);
    const int coins = gui().total_coins;
    ASSERT_TRUE(shown("Canvas/SuccessPanel/Box/DoubleCoins"));
    press("Canvas/SuccessPanel/Box/DoubleCoins");  // no ads object here: nothing is asked
    EXPECT_FALSE(shown("Canvas/SuccessPanel/Box/DoubleCoins"));
    // The press hides the button but pays nothing more; only a finished video does.
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 10 + coins);

    // Reports the video as finished by calling the handler directly, which works although the
    // button is hidden by now.
    object("Canvas/SuccessPanel/Box/DoubleCoins").get_component<reward_video_interface>()->VideoAdCompleted();
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 10 + 2 * coins);
    EXPECT_TRUE(shown("Canvas/SuccessPanel/DoubledPanel"));
    EXPECT_EQ(text("Canvas/SuccessPanel/Box/Coins/Value"), std::to_string(2 * coins));
    press("Canvas/SuccessPanel/DoubledPanel/Box/Ok");
    EXPECT_FALSE(shown("Canvas/SuccessPanel/DoubledPanel"));
}

TEST_F(MissionPanels, TheStoreReturnsToThePanelThatOpenedIt) {
    // With no items left, the air-strike button opens the store instead of calling a strike.
    gui().set_items_gui_values(0, 0, 0);
    press("Canvas/InGamePanel/AirStrikeButton");
    ASSERT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_FALSE(shown("Canvas/InGamePanel"));
    press("Canvas/StorePanel/Box/Back");
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_TRUE(shown("Canvas/InGamePanel"));

    gui().game_is_ended(false);
    frames(62);
    ASSERT_TRUE(shown("Canvas/FailPanel"));
    press("Canvas/FailPanel/Box/Buy");
    ASSERT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_FALSE(shown("Canvas/FailPanel"));
    press("Canvas/StorePanel/Box/Back");
    EXPECT_TRUE(shown("Canvas/FailPanel"));
    // Back must lead to the panel the store was opened from; returning to the play panel after a
    // loss would be wrong.
    EXPECT_FALSE(shown("Canvas/InGamePanel"));
}

TEST_F(MissionPanels, TheCartOpensTheQuickStoreOverTheStoppedMissionAndEscapeReturnsToPlay) {
    const store& shop = *object("GameUI").get_component<store>();
    EXPECT_FALSE(shop.is_store_selected);
    press("Canvas/InGamePanel/StoreButton");
    EXPECT_TRUE(shown("Canvas/QuickStorePanel"));
    EXPECT_FALSE(shown("Canvas/InGamePanel"));
    EXPECT_TRUE(shop.is_store_selected);
    EXPECT_TRUE(shop.is_game_play) << "no play button inside a mission";
    // The stopped clock is checked one frame after the store has opened, not straight after the
    // press.
    frames(1);
    EXPECT_EQ(engine().time().time_scale(), 0.0f);

    press("Canvas/QuickStorePanel/Back");  // what Escape presses
    EXPECT_FALSE(shop.is_store_selected);
    EXPECT_FALSE(shown("Canvas/QuickStorePanel"));
    EXPECT_TRUE(shown("Canvas/InGamePanel"));
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
}

TEST_F(MissionPanels, AQuickStorePurchaseIsPaidOnceAndCountedOnTheMissionsMedicKitButton) {
    prefs().set_int(keys::kTotalCoins, 300);
    // The starting number of kits is read rather than assumed, so the checks below count from it.
    const int kits = prefs().get_int(keys::kMedicPackCount);
    press("Canvas/InGamePanel/StoreButton");
    frames(1);

    // The first medic-kit pack of the store's 1280 x 800 layout, on this screen.
    const Viewport& screen = engine().system<RenderSystem>().viewport();
    const Vec2 design{295, 310};
    // Each axis is scaled on its own. On a 640 x 400 screen the point (295, 310) becomes (147.5,
    // 155).
    const Vec2 at = design * Vec2(static_cast<float>(screen.width) / 1280.0f, static_cast<float>(screen.height) / 800.0f);
    InputSystem& input = engine().system<InputSystem>();
    // The layout counts y from the top and the injected mouse from the bottom, so y is flipped: on
    // that screen 400 - 155 = 245.
    input.inject_mouse_position({at.x, static_cast<float>(screen.height) - at.y});
    input.inject_key("mouse left", true);
    frames(1);
    input.inject_key("mouse left", false);
    frames(3);
    // 300 - 250 = 50, so the pack was charged once; a second charge could not leave this balance.
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 50);
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), kits + 1);
    EXPECT_EQ(gui().total_medic_packs, kits + 1) << "the mission recounted its items";

    press("Canvas/QuickStorePanel/Back");
    EXPECT_EQ(text("Canvas/InGamePanel/MedicKitButton/Count/Label"), std::to_string(kits + 1));
}

TEST_F(MissionPanels, TheMissionsKeysPressItsButtonsOnlyWhileTheyShow) {
    EXPECT_FALSE(mouse_captured()) << "the mouse look holds the button by default";
    EXPECT_EQ(text("Canvas/InGamePanel/AutoShootButton/Key"), "T") << "each button shows its key";
    // Active is compared with this first value twice. Had the second press of the key worked, it
    // would have switched back and the second comparison would fail.
    const bool auto_shoot = gui().Active;
    key("t");
    EXPECT_NE(gui().Active, auto_shoot) << "the auto-shoot key is its button";
    key("i");
    EXPECT_TRUE(shown("Canvas/QuickStorePanel")) << "the store key opens the cart's store";
    key("t");
    EXPECT_NE(gui().Active, auto_shoot) << "the auto-shoot button is hidden behind the store";
    press("Canvas/QuickStorePanel/Back");

    const int kits = prefs().get_int(keys::kMedicPackCount);
    // With no kit in stock the count could not drop, and the check below would fail for the wrong
    // reason.
    ASSERT_GT(kits, 0);
    // 100 - 30 = 70, which is under the 80 below which the key uses a kit.
    object("Player").get_component<PlayerVitals>()->apply_damage(30.0f);
    frames(1);
    key("h");
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), kits - 1) << "the medic-kit key uses a kit below 80 health";

    // Pausing hides InGamePanel and the cart button with it, so the store key has nothing to
    // press.
    press("Canvas/PauseButton");
    key("i");
    EXPECT_FALSE(shown("Canvas/QuickStorePanel")) << "no store from a hidden cart";
}

class ReboundKeyPanels : public MissionPanels {
protected:
    void SetUp() override {
        // Must be stored before the base setup loads the mission, so that the buttons start with
        // this key. The value maps an action to its list of keys, and the list replaces the
        // shipped key instead of adding to it.
        prefs().set_string("opt_bindings", R"({"medic_kit":["k"]})");
        MissionPanels::SetUp();
    }
};

TEST_F(ReboundKeyPanels, TheMedicKitButtonTakesThePlayersOwnKeyAndShowsIt) {
    EXPECT_EQ(text("Canvas/InGamePanel/MedicKitButton/Key"), "K");
    const int kits = prefs().get_int(keys::kMedicPackCount);
    // At 70 health a kit could be used, so an unchanged count after the old key shows that the key
    // is dead and not that the player is too healthy.
    object("Player").get_component<PlayerVitals>()->apply_damage(30.0f);
    frames(1);
    key("h");
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), kits) << "the shipped key no longer uses a kit";
    key("k");
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), kits - 1);
}

class CapturedMousePanels : public MissionPanels {
protected:
    void SetUp() override {
        // Stored before the base setup, because the mouse is already captured when play starts.
        prefs().set_int("opt_mouse_look", 1);
        MissionPanels::SetUp();
    }
};

TEST_F(CapturedMousePanels, TheMouseIsHeldInPlayAndFreedAtOnceByEachPanel) {
    ASSERT_TRUE(mouse_captured()) << "held from the start button on";
    press("Canvas/PauseButton");
    EXPECT_FALSE(mouse_captured()) << "pause";
    press("Canvas/PausePanel/Box/Resume");
    EXPECT_TRUE(mouse_captured());
    press("Canvas/InGamePanel/StoreButton");
    EXPECT_FALSE(mouse_captured()) << "the store over the mission";
    press("Canvas/QuickStorePanel/Back");
    frames(1);  // the store's panel hands back to the play in its own update
    EXPECT_TRUE(mouse_captured());

    // Injected by hand instead of through key(), so the panel and the mouse are checked while
    // Escape is still down.
    engine().system<InputSystem>().inject_key("escape", true);
    frames(1);
    EXPECT_TRUE(shown("Canvas/PausePanel")) << "Escape in play is the pause button";
    EXPECT_FALSE(mouse_captured());
    // The release needs its own frame, so that the next Escape counts as a new press and resumes
    // the game.
    engine().system<InputSystem>().inject_key("escape", false);
    frames(1);
    key("escape");
    EXPECT_FALSE(shown("Canvas/PausePanel")) << "and on the pause panel it resumes";
    EXPECT_TRUE(mouse_captured());

    gui().game_is_ended(true);
    // A single frame, well before the end panel is looked for in the other cases: the mouse is
    // freed by the decision, not by the panel.
    frames(1);
    EXPECT_FALSE(mouse_captured()) << "the mission is decided";
}

}  // namespace
}  // namespace rl::test
