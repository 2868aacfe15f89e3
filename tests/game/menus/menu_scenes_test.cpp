// The game's own start-up and main-menu scenes, played through their buttons: consent, the
// waiting bar, the language choice, level selection and into the mission.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/menus/language_text.h"
#include "game/menus/loading_text.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/game_manager.h"
#include "game/state/game_statics.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/localization/language_switcher.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/game/menus/game_assets_engine.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Plays the game's own scenes with the engine and preferences of GameAssetsEngine. Tests act
// mostly through press(), so a button that the event system would refuse fails the test with the
// reason instead of being triggered behind the player's back.
class MenuScenes : public ::testing::Test, protected GameAssetsEngine {
protected:
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // line. The frame at the end lets the press take effect before the caller looks at the result.
    void press(const std::string& path) {
        Object* target = engine->scenes().active_scene().find(path);
        ASSERT_NE(target, nullptr) << path;
        const PressOutcome outcome = engine->system<EventSystem>().press(*target);
        ASSERT_TRUE(outcome.pressed) << path << ": " << outcome.reason;
        engine->run_frames(1);
    }
    // False for a missing object as well as a hidden one, so expecting false does not prove that
    // the path exists. Where that matters, find the object first, as the offline test does.
    bool shown(const std::string& path) {
        const Object* o = engine->scenes().active_scene().find(path);
        return o != nullptr && o->active_in_hierarchy();
    }
    std::string scene() { return engine->scenes().active_scene().name(); }
    /// Frames until `name` is the running scene (a background load takes as many as it needs).
    void run_until_scene(const std::string& name, int most_frames = 300) {
        // Gives up silently after most_frames, so callers check scene() afterwards. If the wanted
        // scene is already running the loop does nothing, which is why a restart into the same
        // scene needs frames of its own beforehand.
        for (int i = 0; i < most_frames && scene() != name; ++i) engine->run_frames(1);
        engine->run_frames(2);  // its first frames: the menu picks its opening panel
    }
    // A missing object or label gives a text naming the path, so a failed comparison tells which
    // label was absent instead of crashing.
    std::string text_of(const std::string& path) {
        const Object* o = engine->scenes().active_scene().find(path);
        const Text* label = o ? o->get_component<Text>() : nullptr;
        return label ? label->text : "(no label at " + path + ")";
    }
    /// The main menu of a player who has chosen a language before.
    void open_main_menu() {
        // Without this key the menu opens on the language panel. Coins, packs and progress are
        // stored by the tests before this call, so that the menu finds them when it opens.
        prefs->set_int("language_selected", 1);
        engine->scenes().load_now("main_menu");
        engine->run_frames(2);
    }

};

TEST_F(MenuScenes, AFirstRunGoesFromConsentThroughTheMenuIntoTheSecondLevel) {
    engine->scenes().load_now("startup");
    engine->run_frames(2);
    press("Canvas/Consent/Box/Deny");
    // The default of -1 tells a stored refusal, 0, from no answer at all.
    EXPECT_EQ(prefs->get_int("PlayerConsent", -1), 0);
    EXPECT_EQ(prefs->get_int("total_coins"), 10);
    // 305 frames, enough for the waiting bar to run out and the main menu to load.
    engine->run_frames(5 * 60 + 5);
    ASSERT_EQ(scene(), "main_menu");
    EXPECT_NE(engine->find_with_tag("ads_obj"), nullptr) << "the ads object is kept from the start-up scene";

    ASSERT_TRUE(shown("Canvas/LanguagesPanel"));
    press("Canvas/LanguagesPanel/Grid/en");
    ASSERT_TRUE(shown("Canvas/MainPanel"));
    // Raised while the menu is already open: level selection reads the progress when Play opens
    // it, so level 2 is open and level 3 is covered without a reload.
    prefs->set_int("levels_unlocked", 2);
    press("Canvas/MainPanel/Buttons/Play");
    ASSERT_TRUE(shown("Canvas/LevelSelectionPanel"));
    EXPECT_FALSE(shown("Canvas/LevelSelectionPanel/Grid/Level3"));
    EXPECT_TRUE(shown("Canvas/LevelSelectionPanel/Grid/Cover3"));
    press("Canvas/LevelSelectionPanel/Grid/Level2");
    EXPECT_EQ(GameManager::level_no, 2);
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    engine->run_frames(30);
    EXPECT_EQ(scene(), "1");

    // The mission's next button: back to the menu, which opens on level selection.
    GameManager1::make_weapon_selection = true;
    // The test makes its own loading panel in the mission scene, and the message carries the name
    // of the scene to load. The number of frames this takes is not fixed, hence the wait by scene
    // name.
    Object& panel = engine->scenes().active_scene().create_object("LoadingPanel");
    panel.add_component<loading_text>();
    panel.send_message("start_loading", Value("main_menu"));
    run_until_scene("main_menu");
    ASSERT_EQ(scene(), "main_menu");
    EXPECT_TRUE(shown("Canvas/LevelSelectionPanel"));
    EXPECT_FALSE(shown("Canvas/MainPanel"));
}

TEST_F(MenuScenes, TheStoreSellsPacksForCoinsAndTooFewCoinsLeadBackToIt) {
    prefs->set_int("total_coins", 1000);
    prefs->set_int("medic_pack_count", 3);
    open_main_menu();
    EXPECT_EQ(text_of("Canvas/MainPanel/Header/Coins/Value"), "1000");
    EXPECT_EQ(text_of("Canvas/MainPanel/Header/Medic/Value"), "3");

    press("Canvas/MainPanel/Buttons/Store");
    ASSERT_TRUE(shown("Canvas/StorePanel/Box/Tabs/Medic/Content"));
    EXPECT_FALSE(shown("Canvas/StorePanel/Box/Tabs/Armour/Content"));
    EXPECT_FALSE(shown("Canvas/MainPanel"));
    // This pack costs 800 coins and holds three: 1000 becomes 200 and the count goes from 3 to 6.
    // Both the stored sum and the store's own label must follow at once.
    press("Canvas/StorePanel/Box/Tabs/Medic/Content/Pack3");
    EXPECT_EQ(prefs->get_int("total_coins"), 200);
    EXPECT_EQ(prefs->get_int("medic_pack_count"), 6);
    EXPECT_EQ(text_of("Canvas/StorePanel/Box/Coins/Value"), "200");

    press("Canvas/StorePanel/Box/Tabs/Armour/Button");
    ASSERT_TRUE(shown("Canvas/StorePanel/Box/Tabs/Armour/Content"));
    press("Canvas/StorePanel/Box/Tabs/Armour/Content/Pack1");
    EXPECT_EQ(prefs->get_int("total_coins"), 200) << "too few coins change nothing";
    // Asks for the key and not its value, so that even a stored zero would show that the refused
    // purchase had written something.
    EXPECT_FALSE(prefs->has_key("armour_equipped"));
    ASSERT_TRUE(shown("Canvas/NotEnoughCoinsPanel"));
    press("Canvas/NotEnoughCoinsPanel/Box/Ok");
    EXPECT_FALSE(shown("Canvas/NotEnoughCoinsPanel"));
    ASSERT_TRUE(shown("Canvas/StorePanel"));

    press("Canvas/StorePanel/Box/Back");
    EXPECT_TRUE(shown("Canvas/MainPanel"));
    // The header must be filled again when the main panel returns, since the scene has not been
    // reloaded since the purchase.
    EXPECT_EQ(text_of("Canvas/MainPanel/Header/Coins/Value"), "200");
    EXPECT_EQ(text_of("Canvas/MainPanel/Header/Medic/Value"), "6");
}

TEST_F(MenuScenes, LevelSelectionOpensOnThePageOfTheNewestLevelBeyondTheFirstTwenty) {
    prefs->set_int("levels_unlocked", 23);
    open_main_menu();
    press("Canvas/MainPanel/Buttons/Play");
    // Twenty buttons make a page, so level 23 is the third button of page two. The buttons keep
    // their names while their labels and levels change with the page.
    EXPECT_EQ(text_of("Canvas/LevelSelectionPanel/Grid/Level3/Label"), "23");
    EXPECT_FALSE(shown("Canvas/LevelSelectionPanel/Grid/Level4"));
    press("Canvas/LevelSelectionPanel/Previous");
    EXPECT_EQ(text_of("Canvas/LevelSelectionPanel/Grid/Level20/Label"), "20");
    press("Canvas/LevelSelectionPanel/Next");
    // Starts level 23 although the object is called Level3: the level comes from the page shown,
    // not from the object's name.
    press("Canvas/LevelSelectionPanel/Grid/Level3");
    EXPECT_EQ(GameManager::level_no, 23);
}

TEST_F(MenuScenes, TheFlatListSlidesToTheNewestLevelAndStartsIt) {
    prefs->set_int("levels_unlocked", 37);
    open_main_menu();
    press("Canvas/MainPanel/Buttons/Play");
    press("Canvas/LevelSelectionPanel/AllLevels");
    engine->run_frames(30);  // the slide to the newest level
    // In the flat list the objects carry the real level number, unlike the grid's buttons, so
    // level 37 is found as Level37.
    const std::string list = "Canvas/LevelSelectionPanel/LevelList/Viewport/Content/";
    EXPECT_FALSE(shown("Canvas/LevelSelectionPanel/Grid"));
    EXPECT_FALSE(shown("Canvas/LevelSelectionPanel/Previous")) << "the page arrows go with the pages";
    // With 37 levels unlocked the covers begin at 38; checking both neighbours pins the border
    // exactly.
    EXPECT_TRUE(shown(list + "Cover38"));
    EXPECT_FALSE(shown(list + "Cover37"));
    press(list + "Level37");  // refused when scrolled out of view or covered
    EXPECT_EQ(GameManager::level_no, 37);
}

TEST_F(MenuScenes, TheSettingsPanelsSlidersStoreTheVolumesAndTheSensitivity) {
    prefs->set_string("Sound", "yes");
    open_main_menu();
    press("Canvas/MainPanel/Buttons/Settings");
    ASSERT_TRUE(shown("Canvas/SettingsPanel"));
    EXPECT_EQ(text_of("Canvas/SettingsPanel/Box/Sound/Toggle/Label"), "OFF") << "sound muted in an earlier run";
    EXPECT_EQ(text_of("Canvas/SettingsPanel/Box/Music/Toggle/Label"), "ON");
    struct Row {
        const char* slider;
        const char* key;
        float set;
        float stored;
    };
    // The volumes are stored as the slider gives them, the sensitivity as twice its value: 0.8
    // becomes 1.6.
    for (const Row& row : {Row{"MusicVolume", "music_value", 0.25f, 0.25f}, Row{"SoundVolume", "sound_value", 0.75f, 0.75f},
                           Row{"Sensitivity", "sen_value", 0.8f, 1.6f}}) {
        Object* o = engine->scenes().active_scene().find(std::string("Canvas/SettingsPanel/Box/") + row.slider + "/Slider");
        ASSERT_NE(o, nullptr) << row.slider;
        // set_value() also tells the slider's listeners, so the preference is written within the
        // call and can be read without running a frame.
        o->get_component<Slider>()->set_value(row.set);
        EXPECT_FLOAT_EQ(prefs->get_float(row.key), row.stored) << row.slider;
    }
    press("Canvas/SettingsPanel/Box/Music/Toggle");
    EXPECT_EQ(prefs->get_string("Music"), "yes");
    EXPECT_EQ(text_of("Canvas/SettingsPanel/Box/Music/Toggle/Label"), "OFF");

    // The language panel replaces the settings, and its back button leads to the main panel, not
    // back to the settings it was opened from.
    press("Canvas/SettingsPanel/Box/Language");
    EXPECT_TRUE(shown("Canvas/LanguagesPanel"));
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    press("Canvas/LanguagesPanel/Back");
    EXPECT_TRUE(shown("Canvas/MainPanel"));
}

TEST_F(MenuScenes, TheControlsAndDisplayTabsSlidersStoreTheirOptionWithinItsRange) {
    open_main_menu();
    press("Canvas/MainPanel/Buttons/Settings");
    press("Canvas/SettingsPanel/Box/Tabs/Controls");
    EXPECT_FALSE(shown("Canvas/SettingsPanel/Box/Music")) << "the General rows give way to the tab";
    // What is set, stored and shown can all differ. The field of view keeps 87.4 but shows 87°,
    // the dead zone of 0.9 is held at its limit of 0.5, and the interface scale of 124.6 is stored
    // as the whole number 125.
    struct Row {
        const char* path;
        const char* key;
        float set;
        float stored;
        const char* shown;
    };
    const Row rows[] = {{"Controls/FieldOfView", "opt_field_of_view", 87.4f, 87.4f, "87°"},
                        {"Controls/ScopeSensitivity", "opt_scope_sensitivity", 0.5f, 0.5f, "0.50x"},
                        {"Controls/PadDeadZone", "opt_pad_dead_zone", 0.9f, 0.5f, "0.50"},
                        {"Display/InterfaceScale", "opt_interface_scale", 124.6f, 125.0f, "125%"}};
    for (const Row& row : rows) {
        // The Controls tab is already open, so its rows come first in the table. A Display row
        // opens its own tab before it is read; a Controls row placed after it would be looked at
        // with its tab closed.
        if (std::string(row.path).starts_with("Display")) press("Canvas/SettingsPanel/Box/Tabs/Display");
        const std::string base = std::string("Canvas/SettingsPanel/Box/") + row.path;
        Object* o = engine->scenes().active_scene().find(base + "/Slider");
        ASSERT_NE(o, nullptr) << row.path;
        o->get_component<Slider>()->set_value(row.set);
        // The result of find() is used unchecked, so each key in the table must be a known option.
        EXPECT_NEAR(options::find(row.key)->read(*prefs), row.stored, 1e-4f) << row.path;
        EXPECT_EQ(text_of(base + "/Value"), row.shown) << row.path;
    }
    press("Canvas/SettingsPanel/Box/Tabs/General");
    EXPECT_TRUE(shown("Canvas/SettingsPanel/Box/Music"));
    EXPECT_FALSE(shown("Canvas/SettingsPanel/Box/Display"));
}

// Offline the house ads stay away, and so does the heading over their icons.
TEST_F(MenuScenes, OfflineTheMainMenuShowsNoHouseAdsNorTheirHeading) {
    // Set before the scene loads, so the menu is offline from its first frame.
    engine->application().set_internet_reachable(false);
    open_main_menu();
    for (const char* path : {"Canvas/MainPanel/GameIcons/Icon1/Heading", "Canvas/MainPanel/GameIcons/Icon1",
                             "Canvas/MainPanel/GameIcons/Icon3", "Canvas/HouseBanner/Strip"}) {
        // shown() is also false for a path that does not exist, so each object is found first; a
        // renamed icon would otherwise pass unnoticed.
        ASSERT_NE(engine->scenes().active_scene().find(path), nullptr) << path;
        EXPECT_FALSE(shown(path)) << path;
    }
    // Shows that the main panel itself is open, so the icons are hidden on their own account and
    // not through their parent.
    EXPECT_TRUE(shown("Canvas/MainPanel/Buttons/Play"));
}

// Only the gold bar tells which settings page is shown: every tab wears the same colour.
TEST_F(MenuScenes, TheSettingsTabShownIsTheOnlyOneMarked) {
    open_main_menu();
    press("Canvas/MainPanel/Buttons/Settings");
    const char* const tabs[] = {"General", "Controls", "Display"};
    const std::string base = "Canvas/SettingsPanel/Box/Tabs/";
    // Taken before a tab is pressed and compared with each tab after each press, so a colour that
    // changes with the selection fails the test.
    const Vec4 first = engine->scenes().active_scene().find(base + tabs[0])->get_component<ui::Image>()->color;
    for (const char* pressed : tabs) {
        press(base + pressed);
        for (const char* tab : tabs) {
            EXPECT_EQ(shown(base + tab + "/Selected"), std::string(tab) == pressed) << tab << " with " << pressed << " pressed";
            EXPECT_EQ(engine->scenes().active_scene().find(base + tab)->get_component<ui::Image>()->color, first) << tab;
        }
    }
}

struct MissionButtonCase {
    const char* name;
    int outcome;  ///< 1 won, 0 lost, -1 paused
    const char* button;
    const char* scene_after;
    // An empty string skips the panel check, as for the restarts, which end in the mission and not
    // in a menu panel.
    const char* panel_after;  ///< shown in the scene loaded after, if any
    int level_after;
    // GoogleTest finds this through the argument's type and prints the case name instead of the
    // bytes of the struct.
    friend void PrintTo(const MissionButtonCase& c, std::ostream* os) { *os << c.name; }
};

class MissionButtons : public MenuScenes, public ::testing::WithParamInterface<MissionButtonCase> {};

// Starts level 1, brings it to a won, lost or paused state, presses the case's button and follows
// it through the loading panel to the next scene. Only the button after a win moves the level on,
// from 1 to 2.
TEST_P(MissionButtons, LeaveTheMissionThroughItsLoadingPanel) {
    const MissionButtonCase& c = GetParam();
    prefs->set_int("language_selected", 1);
    prefs->set_int("TutFirstLevel", 1);  // no tutorial hides the pause button
    prefs->set_int("TutSecondLevel", 1);
    GameManager::level_no = 1;
    engine->scenes().load_now("1");
    engine->run_frames(2);
    engine->find_object_of_type<game_starter>()->start_the_game();
    engine->run_frames(2);
    if (c.outcome < 0) {
        press("Canvas/PauseButton");
    } else {
        engine->find_object_of_type<InGameGUI>()->game_is_ended(c.outcome == 1);
        // The result panel does not appear at once when the game ends; its buttons can be pressed
        // only after these frames.
        engine->run_frames(90);
    }
    press(c.button);
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    // The running scene is called 1 before and after a restart, so run_until_scene() would return
    // at once. These frames give the reload time to happen first.
    engine->run_frames(40);  // a restart loads the same scene again
    run_until_scene(c.scene_after);
    ASSERT_EQ(scene(), c.scene_after);
    if (std::string(c.scene_after) == "1") {
        // Looked up again, because the starter used above belonged to the scene that was left. Its
        // flag tells a freshly loaded mission from the old one still running, which the scene name
        // cannot.
        const game_starter* starter = engine->find_object_of_type<game_starter>();
        ASSERT_NE(starter, nullptr);
        EXPECT_FALSE(starter->once_called) << "a fresh mission waits for its start button";
    }
    if (*c.panel_after != 0) {
        EXPECT_TRUE(shown(c.panel_after)) << c.panel_after;
    }
    EXPECT_EQ(GameManager::level_no, c.level_after);
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised test, and
// no duplicates; case names added here should keep to that.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionButtons,
    ::testing::Values(
        MissionButtonCase{"NextAfterAWinOpensLevelSelection", 1, "Canvas/SuccessPanel/Box/Next", "main_menu",
                          "Canvas/LevelSelectionPanel", 2},
        MissionButtonCase{"HomeAfterALossOpensTheMainPanel", 0, "Canvas/FailPanel/Box/Home", "main_menu", "Canvas/MainPanel", 1},
        MissionButtonCase{"RestartAfterALossPlaysTheLevelAgain", 0, "Canvas/FailPanel/Box/Restart", "1", "", 1},
        MissionButtonCase{"RestartFromPausePlaysTheLevelAgain", -1, "Canvas/PausePanel/Box/Restart", "1", "", 1},
        MissionButtonCase{"HomeFromPauseOpensTheMainPanel", -1, "Canvas/PausePanel/Box/Home", "main_menu", "Canvas/MainPanel", 1}),
    CaseName{});

TEST_F(MenuScenes, TheMissionsFailPanelOpensTheStoreWhichHoldsTimeAndLeadsBack) {
    prefs->set_int("total_coins", 400);
    engine->scenes().load_now("1");
    engine->run_frames(2);
    engine->find_object_of_type<game_starter>()->start_the_game();
    engine->find_object_of_type<InGameGUI>()->game_is_ended(false);
    engine->run_frames(90);
    press("Canvas/FailPanel/Box/Buy");
    ASSERT_TRUE(shown("Canvas/StorePanel"));
    // The game stands still while the store is open over the mission, yet its buttons go on
    // working; the back button must set the time scale to 1 again.
    EXPECT_EQ(engine->time().time_scale(), 0.0f);
    press("Canvas/StorePanel/Box/Tabs/AirStrike/Button");
    press("Canvas/StorePanel/Box/Tabs/AirStrike/Content/Pack1");
    // The pack costs exactly the 400 coins held, so a balance equal to the price is enough to buy.
    EXPECT_EQ(prefs->get_int("total_coins"), 0);
    press("Canvas/StorePanel/Box/Back");
    EXPECT_TRUE(shown("Canvas/FailPanel"));
    EXPECT_EQ(engine->time().time_scale(), 1.0f);
}

TEST_F(MenuScenes, ALanguageButtonIsCaptionedWithItsLanguageInCapitals) {
    engine->scenes().load_now("main_menu");
    Object& button = engine->scenes().active_scene().create_object("German");
    // Kept inactive until the language and the children are in place, because the caption is
    // written on activation: the check below runs without a frame in between.
    button.set_active(false);
    button.add_component<LanguageSwitcher>().language = "de";
    button.add_component<language_text>();
    // A first child without a Text: the caption has to reach the label behind it.
    engine->scenes().active_scene().create_object("Icon", &button);
    Text& label = engine->scenes().active_scene().create_object("Label", &button).add_component<Text>();
    button.set_active(true);
    EXPECT_EQ(label.text, "GERMAN");
}

}  // namespace
}  // namespace rl::test
