// The two first-run tutorials the start button runs.
#include "game/mission/game_starter.h"
#include "game/mission/soldier/ai.h"
#include "game/state/stored_keys.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

const std::vector<std::string> kControls = {"Canvas/FireButton",   "Canvas/JoyStick",   "Canvas/WeaponSwitchButton",
                                            "Canvas/PauseButton",  "Canvas/ZoomButton", "Canvas/CrouchButton"};

using Tutorial = MissionTest;

TEST_F(Tutorial, FirstShowsTheLookAroundHintUntilTheWatchedSoldierFindsThePlayerThenTheFireHint) {
    load_mission(1);
    start_playing();

    EXPECT_TRUE(shown("Canvas/TutorialMian"));
    EXPECT_TRUE(shown("Canvas/TutorialMian/TutFirstLevel"));
    EXPECT_FALSE(shown("Canvas/TutorialMian/TutSecondLevel"));
    EXPECT_TRUE(shown("Canvas/TutorialMian/JoyStickPanel"));
    EXPECT_FALSE(shown("Canvas/TutorialMian/FirePanel"));
    for (const std::string& control : kControls) {
        EXPECT_EQ(shown(control), control == "Canvas/JoyStick") << control;
    }

    frames(30);
    EXPECT_TRUE(shown("Canvas/TutorialMian/JoyStickPanel")) << "the soldier has not found the player yet";
    EXPECT_FALSE(shown("Canvas/FireButton"));

    soldiers().at(0)->get_component<AI>()->isenemyfound = true;
    frames(1);
    EXPECT_FALSE(shown("Canvas/TutorialMian/JoyStickPanel"));
    EXPECT_TRUE(shown("Canvas/TutorialMian/FirePanel"));
    EXPECT_TRUE(shown("Canvas/FireButton"));

    // The hint switches once: a panel shown again afterwards stays.
    object("Canvas/TutorialMian/JoyStickPanel").set_active(true);
    frames(1);
    EXPECT_TRUE(shown("Canvas/TutorialMian/JoyStickPanel"));
    EXPECT_FALSE(prefs().has_key(keys::kTutFirstLevel)) << "only a won mission ends the first tutorial";
}

TEST_F(Tutorial, SecondShowsOnlyTheWeaponSwitchUntilItIsPressed) {
    finish_tutorials(true, false);
    load_mission(2);
    start_playing();

    EXPECT_TRUE(shown("Canvas/TutorialMian"));
    EXPECT_TRUE(shown("Canvas/TutorialMian/TutSecondLevel"));
    EXPECT_FALSE(shown("Canvas/TutorialMian/TutFirstLevel"));
    for (const std::string& control : kControls) {
        EXPECT_EQ(shown(control), control == "Canvas/WeaponSwitchButton") << control;
    }
    EXPECT_FALSE(prefs().has_key(keys::kTutSecondLevel));

    starter().WeaponSitched();
    for (const std::string& control : kControls) EXPECT_TRUE(shown(control)) << control;
    EXPECT_FALSE(shown("Canvas/TutorialMian"));
    EXPECT_EQ(prefs().get_int(keys::kTutSecondLevel), 1);

    // Once the key exists the button does nothing here.
    object("Canvas/FireButton").set_active(false);
    object("Canvas/TutorialMian").set_active(true);
    starter().WeaponSitched();
    EXPECT_FALSE(shown("Canvas/FireButton"));
    EXPECT_TRUE(shown("Canvas/TutorialMian"));
}

TEST_F(Tutorial, NextMissionAfterTheWeaponSwitchPressHasNoTutorial) {
    finish_tutorials(true, false);
    load_mission(2);
    start_playing();
    starter().WeaponSitched();

    load_mission(2);
    start_playing();
    EXPECT_FALSE(shown("Canvas/TutorialMian"));
    for (const std::string& control : kControls) EXPECT_TRUE(shown(control)) << control;
}

}  // namespace
}  // namespace rl::test
