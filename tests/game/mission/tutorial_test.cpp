// The two first-run tutorials the start button runs.
#include "game/menus/show_random_texts.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_starter.h"
#include "game/mission/soldier/ai.h"
#include "game/state/stored_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_info.h"
#include "platform/kit/control_state.h"
#include "platform/localization/localization.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

// Drives the two tutorials through a loaded mission and reads the result from which canvas objects
// are visible and which keys are stored. The tests set the stored progress first where they need
// it, since it decides which tutorial appears, then load a level, start playing and trigger the
// ending: an AI flag for the first tutorial; the weapon switch call, button or key for the second.
// The tests that pass a scene path run on the mission map and are skipped where the render
// components are absent. The list names the play controls that a tutorial holds back; loops over
// it check shown and hidden ones together.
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
        // The comparison works both ways: the joystick has to be visible, and for
        // "Canvas/FireButton" the right side is false, so a visible fire button fails just as a
        // hidden joystick does.
        EXPECT_EQ(shown(control), control == "Canvas/JoyStick") << control;
    }

    // Time alone must not advance the hint, so half a minute's worth of checks is not needed:
    // thirty frames with the flag untouched have to leave the panel where it is.
    frames(30);
    EXPECT_TRUE(shown("Canvas/TutorialMian/JoyStickPanel")) << "the soldier has not found the player yet";
    EXPECT_FALSE(shown("Canvas/FireButton"));

    // The flag is set by hand, so the test does not depend on the soldier really seeing the
    // player. One frame is then enough for the starter to swap the panels and bring in the fire
    // button.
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
    // The arguments stand for the first and the second tutorial. Leaving the second open is what
    // makes level 2 show it, and the check further down confirms that its key is still absent.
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

    // No frame runs between this call and the checks, so the controls, the panel and the stored
    // key all have to change inside the call itself.
    starter().WeaponSitched();
    for (const std::string& control : kControls) EXPECT_TRUE(shown(control)) << control;
    EXPECT_FALSE(shown("Canvas/TutorialMian"));
    EXPECT_EQ(prefs().get_int(keys::kTutSecondLevel), 1);

    // Once the key exists the button does nothing here.
    object("Canvas/FireButton").set_active(false);
    // Together with the hidden fire button this is the opposite of what the first call left
    // behind. If the ending ran a second time, it would flip both objects back and the two checks
    // would fail.
    object("Canvas/TutorialMian").set_active(true);
    starter().WeaponSitched();
    EXPECT_FALSE(shown("Canvas/FireButton"));
    EXPECT_TRUE(shown("Canvas/TutorialMian"));
}

struct WeaponKeyCase {
    const char* name;
    // A pointer to member selects which key flag the test raises, so both weapon keys share one
    // test body.
    bool ControlState::*pressed;
    // GoogleTest picks this up when it prints a parameter, and so shows the case name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const WeaponKeyCase& c, std::ostream* os) { *os << c.name; }
};

class WeaponKeyTutorial : public MissionTest, public ::testing::WithParamInterface<WeaponKeyCase> {};

TEST_P(WeaponKeyTutorial, EndsTheSecondTutorialAsTheWeaponButtonDoes) {
    if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
    finish_tutorials(true, false);
    load_mission(2, RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json");
    start_playing();
    // This has to be fatal: had the tutorial never appeared, the later check that its panel is
    // hidden would pass without proving anything.
    ASSERT_TRUE(shown("Canvas/TutorialMian/TutSecondLevel"));
    ControlState* controls = object("Player").get_component<ControlState>();
    ASSERT_NE(controls, nullptr);
    // The member is read from the parameter first and then applied to the component, so the
    // "NextWeapon" case sets controls->next_weapon_pressed. The following frame is where the flag
    // is acted upon.
    controls->*GetParam().pressed = true;
    frames(1);
    EXPECT_FALSE(shown("Canvas/TutorialMian"));
    EXPECT_TRUE(shown("Canvas/PauseButton")) << "the way out of the mission is back";
    EXPECT_EQ(prefs().get_int(keys::kTutSecondLevel), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, WeaponKeyTutorial,
                         ::testing::Values(WeaponKeyCase{"NextWeapon", &ControlState::next_weapon_pressed},
                                           WeaponKeyCase{"PreviousWeapon", &ControlState::previous_weapon_pressed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tutorial, NextMissionAfterTheWeaponSwitchPressHasNoTutorial) {
    finish_tutorials(true, false);
    load_mission(2);
    start_playing();
    starter().WeaponSitched();

    // The same level is loaded again with the stored keys left as they are, so only the key
    // written by the weapon switch can keep the tutorial away this time.
    load_mission(2);
    start_playing();
    EXPECT_FALSE(shown("Canvas/TutorialMian"));
    for (const std::string& control : kControls) EXPECT_TRUE(shown(control)) << control;
}

// The same tutorials on the mission map as a player sees them.
class MapTutorial : public MissionTest {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the tests on this fixture
        // need no check of their own.
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
    }
    void play_map(int level) {
        load_mission(level, RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json");
        start_playing();
    }
    // Returns the lookup key and not the displayed words, which keeps the comparisons independent
    // of the language. The object at the path must carry a Text.
    std::string term_of(const std::string& path) { return object(path).get_component<Text>()->term; }
};

TEST_F(MapTutorial, TheFirstShowsItsObjectiveAndTheLookHintThenTheFireHintInThePlayersLanguage) {
    play_map(1);
    EXPECT_EQ(term_of("Canvas/TutorialMian/TutFirstLevel/Label"), "ELIMINATE ALL ENEMIES");
    EXPECT_TRUE(shown("Canvas/TutorialMian/JoyStickPanel/Touch"));
    EXPECT_EQ(term_of("Canvas/TutorialMian/JoyStickPanel/Keys"), "LOOK HINT KEYS");
    EXPECT_FALSE(shown("Canvas/TutorialMian/TutSecondLevel"));

    soldiers().at(0)->get_component<AI>()->isenemyfound = true;
    frames(1);
    EXPECT_FALSE(shown("Canvas/TutorialMian/JoyStickPanel"));
    EXPECT_EQ(term_of("Canvas/TutorialMian/FirePanel/Touch"), "FIRE HINT");
    EXPECT_TRUE(shown("Canvas/TutorialMian/FirePanel/Keys"));

    // The language changes while the panel is already up, and shown_text() is read with no frame
    // in between, so a text must not hold on to the words of the earlier language.
    engine().system<Localization>().set_language("de");
    EXPECT_EQ(object("Canvas/TutorialMian/FirePanel/Touch").get_component<Text>()->shown_text(), "Feuere, wenn das Fadenkreuz rot wird");
}

TEST_F(MapTutorial, WithTheMouseHeldInPlayTheLookHintAsksForNoButton) {
    // Set before the map is loaded. Without this preference the same label carries "LOOK HINT
    // KEYS", as the first map test shows.
    prefs().set_int("opt_mouse_look", 1);
    play_map(1);
    EXPECT_EQ(term_of("Canvas/TutorialMian/JoyStickPanel/Keys"), "LOOK HINT CAPTURED");
}

TEST_F(MapTutorial, TheSecondEndsWithAPressOfTheWeaponButtonWhichAlsoChangesTheRifle) {
    finish_tutorials(true, false);
    prefs().set_int(keys::gift_weapon(1), 1);  // the carbine was won
    play_map(2);
    ASSERT_TRUE(shown("Canvas/TutorialMian/TutSecondLevel"));
    EXPECT_FALSE(shown("Canvas/PauseButton")) << "the tutorial keeps the controls back";
    const Object& rifle = object("FpsPlayer/CameraPivot/Main Camera/Gun/Rifle");
    ASSERT_TRUE(rifle.active_self());

    // The press goes through the event system and not straight to WeaponSitched(), so the scene's
    // own wiring is tested too: one press has to end the tutorial and change the rifle.
    const PressOutcome outcome = engine().system<EventSystem>().press(object("Canvas/WeaponSwitchButton"));
    ASSERT_TRUE(outcome.pressed) << outcome.reason;
    frames(1);
    EXPECT_FALSE(shown("Canvas/TutorialMian"));
    EXPECT_TRUE(shown("Canvas/PauseButton"));
    EXPECT_EQ(prefs().get_int(keys::kTutSecondLevel), 1);
    EXPECT_FALSE(rifle.active_self()) << "the next rifle is in hand";
    EXPECT_TRUE(shown("FpsPlayer/CameraPivot/Main Camera/Gun/Carbine"));
}

TEST_F(MapTutorial, EveryTextOfTheMissionAndEveryTipIsInTheTermTable) {
    play_map(1);
    Localization& words = engine().system<Localization>();
    int terms = 0;
    for (const Text* text : engine().find_objects_of_type<Text>(true)) {
        if (text->term.empty()) continue;
        ++terms;
        EXPECT_TRUE(words.has_term(text->term)) << text->object().path() << ": " << text->term;
    }
    // Guards against an empty pass: a loop that met no terms would report no failure, so at least
    // 21 must have been looked up.
    EXPECT_GT(terms, 20);
    const show_random_texts* tips = object("Canvas/FailPanel/Box/Tip").get_component<show_random_texts>();
    ASSERT_NE(tips, nullptr);
    for (const std::string& tip : tips->texts) EXPECT_TRUE(words.has_term(tip)) << tip;
}

TEST_F(MapTutorial, TheHealthBarTesterIsSwitchedOffAndDrivesTheRealBarWhenSwitchedOn) {
    finish_tutorials(true, true);
    play_map(2);
    // With the enemies stopped, the player's bar should move only through the tester.
    waves().StopAllEnemies();
    const Transform& fill = object("Canvas/InGamePanel/Health/Bar/Fill").transform();
    // Longer than the 125 frames that are enough to move the bar further down, so a tester left on
    // by mistake would already show.
    frames(180);
    EXPECT_FLOAT_EQ(fill.local_scale().x, 1.0f) << "a player's mission is left alone";

    LogCapture log;
    object("Canvas/HealthBarTester").set_active(true);
    frames(125);
    EXPECT_FLOAT_EQ(fill.local_scale().x, 0.7f);
    EXPECT_TRUE(log.contains("called 1"));
}

}  // namespace
}  // namespace rl::test
