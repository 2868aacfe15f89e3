// The main menu's panels, the level buttons and the locking of missions and levels.
#include <string>

#include "game/menus/level_locking.h"
#include "game/menus/level_selection_locking.h"
#include "game/menus/level_unlocked_handler.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/sensitivity_value.h"
#include "game/menus/setting_choice.h"
#include "game/mission/game_manager.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/prefs/player_options.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// Each entry starts with a comma, so the result can only follow a child already in the list. For k
// = 1 it adds L1, whose handler points at the label Menu/Levels/L1/Label, and the bare cover C1.
// The path is spelled out here and must follow the hierarchy the fixture writes.
std::string level_buttons(int count) {
    std::string out;
    for (int k = 1; k <= count; ++k) {
        const std::string n = std::to_string(k);
        out += R"(, { "name": "L)" + n + R"(", "components": [ { "type": "LevelUnlockedHandler", "MyText": "Menu/Levels/L)" + n +
               R"(/Label" } ], "children": [ { "name": "Label", "components": [ { "type": "UiRect" }, { "type": "Text" } ] } ] },
               { "name": "C)" + n + R"(" })";
    }
    return out;
}

// Slot 0 is null so that level k sits at index k: a count of 2 with prefix L gives null,
// Menu/Levels/L1, Menu/Levels/L2.
std::string level_list(int count, const char* prefix) {
    std::string out = "[null";
    for (int k = 1; k <= count; ++k) out += std::string(", \"Menu/Levels/") + prefix + std::to_string(k) + "\"";
    return out + "]";
}

// The constructor only writes the scene files; nothing is loaded until open_menu(). A test can
// therefore store its progress and flags first and have the menu read them as it opens.
class MainMenu : public MotionTest {
protected:
    // Sizes both the lists of the locking component and the buttons made for them, so the paths in
    // the lists always have an object behind them.
    static constexpr int kButtons = 4;

    MainMenu() {
        assets.write("scenes/1.scene.json", R"({ "objects": [ { "name": "Mission" } ] })");
        assets.write("scenes/main_menu.scene.json", R"({ "objects": [
          { "name": "Main Camera", "tag": "MainCamera" },
          { "name": "Menu", "components": [ { "type": "main_menu_1", "main_menu_panel": "Menu/Main",
              "level_selection_panel": "Menu/Levels", "languages_panel": "Menu/Languages", "want_to_rate": "Menu/WantToRate",
              "rate_us_panel": "Menu/RateUs", "loading_panel": "Menu/Loading" } ],
            "children": [
              { "name": "Main" }, { "name": "Languages", "active": false }, { "name": "WantToRate", "active": false },
              { "name": "RateUs", "active": false },
              { "name": "Loading", "active": false, "components": [ { "type": "loading_text" } ] },
              { "name": "Levels", "active": false, "components": [
                { "type": "level_selection_locking", "unlocked_levels": )" + level_list(kButtons, "L") +
                     R"(, "locked_levels": )" + level_list(kButtons, "C") + R"( },
                { "type": "mission_sel_locking", "mission_unlocked": ["Menu/Levels/Open0", "Menu/Levels/Open1", "Menu/Levels/Open2"],
                  "mission_locked": ["Menu/Levels/Locked0", "Menu/Levels/Locked1", "Menu/Levels/Locked2"] } ],
                "children": [ { "name": "Open0" }, { "name": "Open1" }, { "name": "Open2" },
                              { "name": "Locked0" }, { "name": "Locked1" }, { "name": "Locked2" })" +
                     level_buttons(kButtons) + R"( ] } ] } ] })");
    }
    // Can be called again within a test: the scene is loaded anew while the preferences and static
    // flags stay, which is how a second run is played.
    void open_menu() {
        engine().scenes().load_now("main_menu");
        frames(1);
    }
    // Finds hidden objects too, but dereferences the result unchecked, so the path must exist in
    // the loaded scene.
    Object& find(const std::string& path) { return *engine().scenes().active_scene().find(path); }
    // Asks for the whole hierarchy, so an unlocked button still counts as hidden while the Levels
    // panel above it is closed.
    bool shown(const std::string& path) { return find(path).active_in_hierarchy(); }
    main_menu_1& menu() { return *find("Menu").get_component<main_menu_1>(); }
};

TEST_F(MainMenu, TheFirstRunOpensOnTheLanguagePanelOnce) {
    open_menu();
    EXPECT_TRUE(shown("Menu/Languages"));
    EXPECT_FALSE(shown("Menu/Main"));
    EXPECT_TRUE(prefs().has_key("language_selected"));
    EXPECT_EQ(prefs().get_int("levels_unlocked"), 1);

    open_menu();
    EXPECT_FALSE(shown("Menu/Languages"));
    EXPECT_TRUE(shown("Menu/Main"));
}

TEST_F(MainMenu, TheMenuKeepsTheScreenAwakeAtSixtyFrames) {
    EXPECT_FALSE(engine().application().screen().keep_awake);
    open_menu();
    const ScreenRequest& screen = engine().application().screen();
    EXPECT_TRUE(screen.keep_awake);
    EXPECT_TRUE(screen.auto_rotate);
    EXPECT_EQ(screen.target_frame_rate, 60);
}

TEST_F(MainMenu, ComingBackFromTheNextLevelButtonOpensLevelSelection) {
    // The flag is static and so outlives the scene load. The menu clears it once it has acted on
    // it, which the last check holds it to; otherwise later openings would land on level selection
    // as well.
    GameManager1::make_weapon_selection = true;
    open_menu();
    EXPECT_TRUE(shown("Menu/Levels"));
    EXPECT_FALSE(shown("Menu/Main"));
    EXPECT_FALSE(GameManager1::make_weapon_selection);
}

TEST_F(MainMenu, AnOpenLevelButtonStartsItsLevelThroughTheLoadingPanel) {
    prefs().set_int("levels_unlocked", 3);
    open_menu();
    // The Levels panel starts inactive. The frame after the press lets its components run before
    // the level number and the label are read.
    menu().play_btn_presssed();
    frames(1);
    Object& third = find("Menu/Levels/L3");
    EXPECT_EQ(third.get_component<LevelUnlockedHandler>()->MyLevel, 3);
    EXPECT_EQ(find("Menu/Levels/L3/Label").get_component<Text>()->text, "3");

    // The level number is set during the press itself, while the scene only changes in the frames
    // that follow. Level 3 loads the scene named 1, so the chosen level travels in
    // GameManager::level_no and not in the scene name.
    menu().LevelButtonPressed(&third);
    EXPECT_EQ(GameManager::level_no, 3);
    EXPECT_TRUE(shown("Menu/Loading"));
    EXPECT_FALSE(shown("Menu/Levels"));
    frames(20);
    EXPECT_EQ(engine().scenes().active_scene().name(), "1");
}

struct LockCase {
    const char* name;
    int levels_unlocked;
    int open_buttons;     // of the four level buttons of mission 0
    // The second mission's card opens at 520, when the last level of the first mission is reached,
    // not only once it has been passed at 521.
    bool second_card_open;
};

TEST_F(MainMenu, LevelsAndMissionCardsFollowTheStoredProgress) {
    for (const LockCase& c : {LockCase{"a new player", 1, 1, false}, LockCase{"level 3 reached", 3, 3, false},
                              LockCase{"the whole first mission", 520, 4, true}, LockCase{"past the first mission", 521, 4, true}}) {
        SCOPED_TRACE(c.name);
        prefs().set_int("levels_unlocked", c.levels_unlocked);
        // Set again on each pass because the menu clears it when opening. Without it the Levels
        // panel would stay closed and shown() would be false for its buttons and covers alike.
        GameManager1::make_weapon_selection = true;
        open_menu();
        for (int k = 1; k <= kButtons; ++k) {
            const std::string n = std::to_string(k);
            // Button and cover are opposites: exactly one of each pair is shown. With progress 3,
            // L1 to L3 and C4 are visible; progress beyond the four buttons leaves no cover.
            EXPECT_EQ(shown("Menu/Levels/L" + n), k <= c.open_buttons) << "level " << k;
            EXPECT_EQ(shown("Menu/Levels/C" + n), k > c.open_buttons) << "cover " << k;
        }
        EXPECT_TRUE(shown("Menu/Levels/Open0"));
        EXPECT_EQ(shown("Menu/Levels/Open1"), c.second_card_open);
        EXPECT_EQ(shown("Menu/Levels/Locked1"), !c.second_card_open);
        EXPECT_TRUE(shown("Menu/Levels/Locked2"));
    }
}

// The count is the progress less the levels of the missions before: 521 - 520 = 1 for mission 1,
// while 300 - 520 is held at 0. A finished mission gives one more than its size, 521, so that no
// level in it counts as the current one.
TEST(LevelLocking, OpenCountOfAMission) {
    EXPECT_EQ(open_level_count(1, 520, 0), 1);
    EXPECT_EQ(open_level_count(520, 520, 0), 520) << "every level open, the last one current";
    EXPECT_EQ(open_level_count(521, 520, 0), 521) << "a mission behind the progress: none is current";
    EXPECT_EQ(open_level_count(521, 520, 1), 1);
    EXPECT_EQ(open_level_count(300, 520, 1), 0);
}

TEST_F(MainMenu, ExitAsksOnceWhetherToRateThenQuits) {
    prefs().set_int("yes_no_rate_us", -1);
    open_menu();
    menu().exit();
    EXPECT_TRUE(shown("Menu/WantToRate"));
    EXPECT_FALSE(engine().application().quit_requested());
    // Neither answer was pressed in between, so the second exit quits because the question has
    // been put, not because it was answered.
    menu().exit();
    EXPECT_TRUE(engine().application().quit_requested());
}

TEST_F(MainMenu, TheSoundToggleLabelsItselfAndStoresTheVolume) {
    open_menu();
    Object& label = engine().scenes().active_scene().create_object("SoundLabel");
    label.add_component<Text>();
    menu().sound_clicked(&label);
    EXPECT_EQ(label.get_component<Text>()->text, "OFF");
    // The stored word has the opposite sense of the label: yes means muted and goes with OFF.
    EXPECT_EQ(prefs().get_string("Sound"), "yes");
    EXPECT_TRUE(GameManager1::isSoundMute);
    menu().sound_clicked(&label);
    EXPECT_EQ(label.get_component<Text>()->term, "ON");
    EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 0.8f);
}

TEST_F(MainMenu, TheSensitivitySliderStoresTwiceItsValueWithinLimits) {
    open_menu();
    Object& holder = make("Sensitivity");
    auto& slider = holder.add_component<Slider>();
    auto& binding = holder.add_component<sensitivity_value>();
    binding.sen_slider = Ref<Slider>(&slider);
    frames(1);
    EXPECT_FLOAT_EQ(slider.value, 0.5f) << "a missing factor is stored as 1 and shown halved";
    struct Case {
        float slider, stored, shown;
    };
    for (const Case& c : {Case{0.0f, 0.1f, 0.05f}, Case{0.3f, 0.6f, 0.3f}, Case{1.0f, 2.0f, 1.0f}}) {
        // Writing the field does not call the handler, so the test calls it. The handler stores
        // twice the value but no less than 0.1, then moves the slider to half of what it stored:
        // 0.0 gives 0.1 and 0.05, 0.3 gives 0.6 and stays at 0.3.
        slider.value = c.slider;
        binding.on_slider_change();
        EXPECT_FLOAT_EQ(prefs().get_float("sen_value"), c.stored) << c.slider;
        EXPECT_FLOAT_EQ(slider.value, c.shown) << c.slider;
    }
}

TEST_F(MainMenu, VsyncTheDriverRefusedShowsAsNotSupportedAndKeepsThePlayersChoice) {
    open_menu();
    engine().application().set_vsync_refused(true);
    Object& label = make("VsyncLabel");
    label.add_component<Text>();
    Object& row = make("Vsync");
    row.set_active(false);  // started below, with its fields set as a scene would
    auto& choice = row.add_component<SettingChoice>();
    choice.key = "opt_vsync";
    choice.choices = {"OFF", "ON"};
    choice.label = Ref<Text>(label.get_component<Text>());
    row.set_active(true);
    const Text& shown = *label.get_component<Text>();
    EXPECT_EQ(shown.term, "ON (NOT SUPPORTED)") << "the first run's choice";
    // ON is the last of the two choices, so the next one goes round to OFF, which needs no remark
    // about the driver.
    choice.next();
    EXPECT_EQ(shown.term, "OFF");
    EXPECT_FALSE(options::kVsync.read_flag(prefs()));
    choice.next();
    EXPECT_EQ(shown.term, "ON (NOT SUPPORTED)");
    EXPECT_TRUE(options::kVsync.read_flag(prefs())) << "stored as chosen, for a driver that gives it";

    engine().application().set_vsync_refused(false);
    // Switching the row off and on makes it build its label again from the stored choice and the
    // driver's present answer.
    row.set_active(false);
    row.set_active(true);
    EXPECT_EQ(shown.term, "ON") << "a driver that gives it";
}

}  // namespace
}  // namespace rl::test
