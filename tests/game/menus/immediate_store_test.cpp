// The immediate-mode stores: what they seed, purchases against the stored coins (once a click),
// the not-enough-coins prompt that hides the shelves until OK, time stopped while they show,
// the layout scaled to any screen, and the canvas panel that opens one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "game/menus/immediate_store_panel.h"
#include "game/menus/store.h"
#include "game/menus/store1.h"
#include "game/state/game_statics.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/ui/immediate/immediate_gui.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

/// Receives what the stores send their own object (the mission interface does in the game).
class StoreMessages : public Component {
public:
    int refreshes = 0, start_plays = 0;
    void refresh_values() { ++refreshes; }
    void start_play() { ++start_plays; }
    // Messages are looked up by these strings, so they must match the names the stores send; with
    // a different name the counters would stay at zero.
    static void reflect(Reflect<StoreMessages>& r) {
        r.method("refresh_values", &StoreMessages::refresh_values).method("start_play", &StoreMessages::start_play);
    }
};

// The layout the tests press on, in design pixels (1280 × 800).
constexpr GuiRect kBack{40, 40, 200, 60};
constexpr GuiRect kPlay{1040, 700, 200, 60};
constexpr GuiRect kArmour{1000, 200, 200, 200};
constexpr GuiRect kOk{540, 480, 200, 60};
// Boxes of 200 repeat every 240 across and 260 down, leaving gaps of 40 and 60. Row 1, pack 2
// starts at x = 200 + 480 = 680 and y = 200 + 260 = 460. The gaps let a test press just beside a
// pack without hitting its neighbour.
GuiRect pack_rect(int row, int pack) { return {200.0f + 240.0f * static_cast<float>(pack), 200.0f + 260.0f * static_cast<float>(row), 200, 200}; }
constexpr int kMedicRow = 0, kAirStrikeRow = 1;

Vec2 centre(const GuiRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The engine is built on first use, so a test can store settings or switch to another settings
// file before any store exists.
class ImmediateStoreTest : public ::testing::Test {
protected:
    ImmediateStoreTest() {
        reset_game_statics();
        register_game_types();
        register_types<StoreMessages>();
        // The settings are kept in a file and not in memory, so that a test can open it a second
        // time and see what was really saved.
        prefs_ = Prefs::open(data / "settings.db");
    }
    ~ImmediateStoreTest() override {
        // The engine works on *prefs_ and on the game statics, so it goes first, before either is
        // destroyed or reset.
        engine_.reset();
        reset_game_statics();
    }

    Engine& engine() {
        if (!engine_) {
            EngineSettings settings;
            settings.asset_root = assets.path();
            // A fixed step makes the number of frames, not the speed of the machine, decide how
            // much time passes.
            settings.fixed_frame_time = 1.0f / 60.0f;
            engine_ = std::make_unique<Engine>(settings);
            engine_->provide(*prefs_);
            // This calls engine() again, which is fine only because engine_ has already been
            // assigned; placed earlier, it would recurse without end.
            screen({1280, 800});
        }
        return *engine_;
    }
    void screen(Vec2 size) {
        engine().system<RenderSystem>().set_viewport({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
        // Kept for click(), which needs the same size to turn design points into screen points.
        screen_ = size;
    }
    Prefs& prefs() { return *prefs_; }
    /// A new engine on a settings file of its own.
    void fresh_settings(const std::string& file) {
        // The old engine still uses the old settings, so it must be gone before prefs_ is
        // replaced.
        engine_.reset();
        prefs_ = Prefs::open(data / file);
    }

    template <class Store>
    Store& make_store(bool in_mission = true) {
        Object& o = engine().scenes().active_scene().create_object("GameUI");
        // The recorder sits on the store's own object because that is where the store sends its
        // messages. Another call points messages at the new recorder.
        messages = &o.add_component<StoreMessages>();
        Store& s = o.add_component<Store>();
        // The fields are filled in before any frame runs, so the store starts with its complete
        // layout. in_mission selects between BACK and PLAY as its first button.
        s.is_game_play = in_mission;
        s.back_btnR = kBack;
        s.play_btnR = kPlay;
        s.armour_btnR = kArmour;
        s.ok_btnR = kOk;
        s.store_bg = "panel_dark";
        s.store_bgR = {100, 20, 1080, 760};
        s.not_coin_bg = "panel";
        s.not_coin_bgR = {390, 250, 500, 300};
        for (int pack = 0; pack < 3; ++pack) {
            s.medi_pack_screen_btnR.push_back(pack_rect(kMedicRow, pack));
            s.air_strike_screen_btnR.push_back(pack_rect(kAirStrikeRow, pack));
        }
        return s;
    }
    void frames(int count) { engine().run_frames(count); }

    /// A click at a design point, through the screen the store is scaled to.
    void click(Vec2 design) {
        // On an 800 by 600 screen the design point (876, 464) becomes (547.5, 348), and the input
        // then receives y = 600 - 348 = 252.
        const Vec2 at = design * screen_ / Vec2(1280, 800);
        InputSystem& input = engine().system<InputSystem>();
        input.inject_mouse_position({at.x, screen_.y - at.y});  // the input's y grows upwards
        input.inject_key("mouse left", true);
        // The press and the release each get a frame of their own, so the store sees the button go
        // down and then come up.
        frames(1);
        input.inject_key("mouse left", false);
        frames(1);
    }
    // Lists the captions in the interface's own order, which is why tests can ask for the first
    // one. Buttons without a caption appear as empty strings.
    std::vector<std::string> button_texts() {
        std::vector<std::string> texts;
        for (const GuiButtonInfo& b : engine().system<ImmediateGui>().buttons()) texts.push_back(b.text);
        return texts;
    }
    float time_scale() { return engine().time().time_scale(); }

    TempFolder assets, data;
    StoreMessages* messages = nullptr;
    std::unique_ptr<Prefs> prefs_;
    // Declared after prefs_ and the folders, so that it is also destroyed before them.
    std::unique_ptr<Engine> engine_;

private:
    Vec2 screen_{1280, 800};
};

TEST_F(ImmediateStoreTest, EachVariantSeedsItsOwnCountsAndLeavesStoredOnesAlone) {
    struct Case {
        const char* name;
        bool small;
        int air_strikes, medic_packs;
        bool seeds_rate_us;
    };
    // The larger store seeds 4 air strikes, 2 medic packs and the rating key; the smaller one
    // seeds one of each and no rating key.
    for (const Case& c : {Case{"store", false, 4, 2, true}, Case{"store1", true, 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        // Each variant gets its own file, as counts seeded by the first would otherwise count as
        // stored values for the second.
        fresh_settings(std::string(c.name) + ".db");
        prefs().set_int(keys::kTotalCoins, 90);
        if (c.small) make_store<store1>();
        else make_store<store>();
        frames(1);
        EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 90) << "a stored value stays";
        EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), c.air_strikes);
        EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), c.medic_packs);
        EXPECT_EQ(prefs().get_int(keys::kArmourSelected), -1);
        // The default of 7 differs from the expected 0, so this passes only if the key was really
        // written.
        EXPECT_EQ(prefs().get_int(keys::kArmourEquipped, 7), 0);
        EXPECT_EQ(prefs().has_key(keys::kRateUsPressed), c.seeds_rate_us);
    }
}

TEST_F(ImmediateStoreTest, WithThreeHundredCoinsTheFirstPackSellsAndTheSecondRaisesThePrompt) {
    prefs().set_int(keys::kTotalCoins, 300);
    prefs().set_int(keys::kMedicPackCount, 2);
    store& shop = make_store<store>();
    // The store goes through one frame hidden before it is shown, so its start-up is over when the
    // first showing begins.
    frames(1);
    shop.is_store_selected = true;
    frames(1);
    ASSERT_EQ(shop.total_coins, 300);

    click(centre(pack_rect(kMedicRow, 0)));
    // Idle frames after the click would reveal a purchase that repeats while no new press arrives.
    frames(5);
    // The first medic pack costs 250, leaving 50 of the 300 coins, and the second costs more than
    // that.
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 50) << "one click pays once";
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), 3) << "and adds its one kit once";
    EXPECT_EQ(shop.total_coins, 50);
    EXPECT_EQ(shop.total_medi_pack, 3);
    EXPECT_GE(messages->refreshes, 2) << "the mission recounts after the purchase";
    EXPECT_FALSE(shop.show_not_enough_propmt);

    click(centre(pack_rect(kMedicRow, 1)));
    EXPECT_TRUE(shop.show_not_enough_propmt);
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 50) << "nothing is spent";
    EXPECT_EQ(prefs().get_int(keys::kMedicPackCount), 3);
    // The list describes a drawn frame, so one more is run to have it drawn with the prompt up.
    frames(1);
    EXPECT_EQ(button_texts(), (std::vector<std::string>{"OK", ""})) << "only the prompt's OK and the blank more-games button";

    click(centre(pack_rect(kMedicRow, 0)));
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 50) << "the hidden shelves take no press";
    click(centre(kOk));
    EXPECT_FALSE(shop.show_not_enough_propmt);
    frames(1);
    EXPECT_EQ(button_texts().size(), 9u) << "back, six packs, armour and more games again";

    // Stored for good: the settings file read afresh holds the purchase.
    const auto reopened = Prefs::open(data / "settings.db");
    EXPECT_EQ(reopened->get_int(keys::kTotalCoins), 50);
    EXPECT_EQ(reopened->get_int(keys::kMedicPackCount), 3);
}

TEST_F(ImmediateStoreTest, ArmourAndAirStrikePurchasesStoreTheirKeys) {
    prefs().set_int(keys::kTotalCoins, 1000);
    // Storing 0 keeps the store from seeding its own 4 air strikes, so the 5 below is exactly what
    // the pack adds.
    prefs().set_int(keys::kAirStrikeCount, 0);
    store& shop = make_store<store>();
    shop.is_store_selected = true;
    frames(2);
    click(centre(pack_rect(kAirStrikeRow, 2)));
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), 5);
    // The third air-strike pack costs 400, and the armour below costs 325: 1000 becomes 600 and
    // then 275, too little for a second armour.
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 600);
    click(centre(kArmour));
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 275);
    EXPECT_EQ(prefs().get_int(keys::kArmourSelected), 0);
    EXPECT_EQ(prefs().get_int(keys::kArmourEquipped), 1);
    EXPECT_EQ(shop.armour_type_euiped, 0);
    click(centre(kArmour));
    EXPECT_TRUE(shop.show_not_enough_propmt) << "275 coins do not cover 325";
}

struct ScreenCase {
    const char* name;
    Vec2 size;
};

class ImmediateStoreScreens : public ImmediateStoreTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ImmediateStoreScreens, TheScaledLayoutIsDrawnAndPressedWhereItShows) {
    // engine() starts at 1280 by 800; this replaces that size before the store is made and draws.
    screen(GetParam().size);
    prefs().set_int(keys::kTotalCoins, 2000);
    prefs().set_int(keys::kAirStrikeCount, 0);
    store& shop = make_store<store>();
    shop.is_store_selected = true;
    frames(1);
    const Vec2 factor = GetParam().size / Vec2(1280, 800);
    // The background is the first thing the store draws, so the front command is its rect.
    const GuiDrawCommand& background = engine().system<ImmediateGui>().commands().front();
    // Each axis has its own factor. At 800 by 600 they are 0.625 and 0.75, giving (62.5, 15, 675,
    // 570).
    EXPECT_EQ(background.rect, (GuiRect{100 * factor.x, 20 * factor.y, 1080 * factor.x, 760 * factor.y}));

    // The third air-strike pack's right edge: a press there on this screen buys that pack only.
    const GuiRect pack = pack_rect(kAirStrikeRow, 2);
    // The pack covers x from 680 to 880, so 876 is inside and the later press at 884 is outside.
    // Buying takes 400 of the 2000 coins. A press area that was not scaled with the drawing would
    // miss or hit the wrong spot here.
    click({pack.x + pack.width - 4, pack.y + 4});
    EXPECT_EQ(prefs().get_int(keys::kAirStrikeCount), 5);
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 1600);
    click({pack.x + pack.width + 4, pack.y + 4});  // just beside it: nothing
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), 1600);
}

INSTANTIATE_TEST_SUITE_P(Screens, ImmediateStoreScreens,
                         ::testing::Values(ScreenCase{"s800x600", {800, 600}}, ScreenCase{"s1920x1080", {1920, 1080}},
                                           ScreenCase{"s1280x800", {1280, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 1920 / 1280 is 1.5 and 1080 / 800 is 1.35, so the layout stretches to fill the screen and does
// not keep its proportions: x 100 becomes 150 and y 20 becomes 27.
TEST_F(ImmediateStoreTest, OnAWideScreenEverythingIsOneAndAHalfWiderAndOnePointThreeFiveTaller) {
    screen({1920, 1080});
    store& shop = make_store<store>();
    shop.is_store_selected = true;
    frames(1);
    const GuiDrawCommand& background = engine().system<ImmediateGui>().commands().front();
    EXPECT_EQ(background.rect, (GuiRect{150, 27, 1620, 1026}));
    // The command carries the scale beside the rect that has already been scaled.
    EXPECT_EQ(background.scale, Vec2(1.5f, 1.35f));
}

TEST_F(ImmediateStoreTest, ShowingStopsTimeBackStartsItAndOnlyTheLargerStoreStopsItAtEveryShowing) {
    struct Case {
        const char* name;
        bool small;
        float second_showing_time_scale;
    };
    for (const Case& c : {Case{"store", false, 0.0f}, Case{"store1", true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // A new engine gives each variant a fresh scene and clock. The settings stay, since they
        // do not matter to this test.
        engine_.reset();
        // The cast gives both branches the common base type, which the conditional needs to yield
        // one reference.
        ImmediateStore& shop = c.small ? static_cast<ImmediateStore&>(make_store<store1>()) : make_store<store>();
        frames(1);
        EXPECT_EQ(time_scale(), 1.0f) << "hidden, it leaves time alone";
        shop.is_store_selected = true;
        frames(1);
        EXPECT_EQ(time_scale(), 0.0f);
        click(centre(kBack));
        EXPECT_FALSE(shop.is_store_selected);
        EXPECT_EQ(time_scale(), 1.0f);
        // This hidden frame separates the two showings; without it the store would not be drawn
        // hidden before it is selected again.
        frames(1);
        shop.is_store_selected = true;
        frames(1);
        // The larger store stops time again, giving 0. The smaller one did so at its first showing
        // only, so the scale stays at the 1 that Back restored.
        EXPECT_EQ(time_scale(), c.second_showing_time_scale);
    }
}

TEST_F(ImmediateStoreTest, PlayShowsOnlyOutsideAMissionAndAsksTheMissionToStart) {
    store& shop = make_store<store>(false);
    shop.is_store_selected = true;
    frames(1);
    EXPECT_EQ(button_texts().front(), "PLAY");
    // Play hides the store and restarts time just as Back does, and also sends start_play to its
    // object.
    click(centre(kPlay));
    EXPECT_EQ(messages->start_plays, 1);
    EXPECT_FALSE(shop.is_store_selected);
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(messages->refreshes, 0) << "outside a mission nothing is recounted";

    // The flag is read while the store runs, so changing it on an existing store swaps PLAY for
    // BACK.
    shop.is_game_play = true;
    shop.is_store_selected = true;
    frames(1);
    EXPECT_EQ(button_texts().front(), "BACK");
}

TEST_F(ImmediateStoreTest, ThePanelOpensTheStoreWithFreshCountsAndReturnsToItsOpener) {
    store& shop = make_store<store>();
    Scene& scene = engine().scenes().active_scene();
    Object& opener = scene.create_object("InGamePanel");
    Object& panel = scene.create_object("StorePanel");
    panel.set_active(false);
    auto& bridge = panel.add_component<ImmediateStorePanel>();
    bridge.store = &shop;
    // The store has started by now, so the coins stored next are ones it has not read. They show
    // up in total_coins only if opening the panel refreshes the counts.
    frames(1);

    prefs().set_int(keys::kTotalCoins, 777);  // won since the store last looked
    panel.set_active(true);
    // The panel is told its opener after it has been activated, and the opener is hidden last.
    // Whatever is passed here is what the panel switches on again when it closes.
    panel.send_message("set_prev_panel", Value(&opener));
    opener.set_active(false);
    frames(1);
    EXPECT_TRUE(shop.is_store_selected);
    EXPECT_EQ(shop.total_coins, 777);
    EXPECT_EQ(time_scale(), 0.0f);

    click(centre(kBack));
    // Back closes the store itself; the extra frame gives the panel time to notice, hide and bring
    // its opener back.
    frames(1);
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(opener.active_self());
    EXPECT_EQ(time_scale(), 1.0f);

    // Escape presses the panel's back button, which leaves the store the same way.
    panel.set_active(true);
    panel.send_message("set_prev_panel", Value(&opener));
    opener.set_active(false);
    frames(1);
    EXPECT_EQ(time_scale(), 0.0f);
    bridge.back_pressed();
    frames(2);
    EXPECT_FALSE(shop.is_store_selected);
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(opener.active_self());
    EXPECT_EQ(time_scale(), 1.0f);
}

TEST_F(ImmediateStoreTest, ControlsAroundTheBoxHideWhileItShowsAndOnlyThoseShownComeBack) {
    store& shop = make_store<store>();
    Scene& scene = engine().scenes().active_scene();
    Object& opener = scene.create_object("InGamePanel");
    Object& pause = scene.create_object("PauseButton");
    Object& hidden_by_tutorial = scene.create_object("FireButton");
    // Switched off before the panel opens. The panel must therefore remember which controls it hid
    // itself, because switching on the whole list would wrongly show this one.
    hidden_by_tutorial.set_active(false);
    Object& panel = scene.create_object("StorePanel");
    panel.set_active(false);
    auto& bridge = panel.add_component<ImmediateStorePanel>();
    bridge.store = &shop;
    bridge.hide_while_open = {&pause, &hidden_by_tutorial};
    frames(1);

    // Names the opener in a direct call, in place of the set_prev_panel message used in the test
    // above.
    bridge.open_from(&opener);
    frames(1);
    EXPECT_FALSE(pause.active_self());
    bridge.back_pressed();
    frames(2);
    EXPECT_TRUE(opener.active_self());
    EXPECT_TRUE(pause.active_self());
    EXPECT_FALSE(hidden_by_tutorial.active_self());

    // Hidden from outside, the panel gives the controls back too.
    bridge.open_from(&opener);
    frames(1);
    // No frame runs between this and the check, so the controls have to come back during the
    // deactivation itself and not in a later update.
    panel.set_active(false);
    EXPECT_TRUE(pause.active_self());
}

}  // namespace
}  // namespace rl::test
