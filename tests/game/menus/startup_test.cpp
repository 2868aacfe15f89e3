// The start-up scene: the consent question on the first run, the first-run stored settings and
// the main menu let in after the waiting bar.
#include <utility>
#include <vector>

#include "game/menus/fake_loading.h"
#include "game/menus/preloadingscene.h"
#include "game/promo/read_date.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/services/ad_network.h"
#include "platform/ui/image.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

class RecordingAdNetwork : public AdNetwork {
public:
    void set_metadata(std::string_view category, std::string_view key, std::string_view value) override {
        metadata.push_back(std::string(category) + "/" + std::string(key) + "=" + std::string(value));
    }
    void initialize(std::string_view, bool, AdNetworkListener&) override {}
    void load(std::string_view, AdNetworkListener&) override {}
    void show(std::string_view, AdNetworkListener&) override {}
    std::vector<std::string> metadata;
};

class Startup : public MotionTest {
protected:
    // Both panels start inactive, so a test that finds one active knows the starter showed it. The
    // starter and the waiting bar refer to each other by object name, and "Waiting/Bar" is also
    // the path that bar() reads, so a rename has to be made in each place.
    Startup() {
        assets.write("scenes/main_menu.scene.json", R"({ "objects": [ { "name": "Menu" } ] })");
        assets.write("scenes/start.scene.json", R"({ "objects": [
          { "name": "Main Camera", "tag": "MainCamera" },
          { "name": "Starter", "components": [ { "type": "preloadingscene", "dialog": "Dialog",
            "loading_panel": "Waiting" } ] },
          { "name": "Dialog", "active": false },
          { "name": "Waiting", "active": false, "components": [
            { "type": "fake_loading", "buttonToLoad": "Waiting/Bar", "preloadingscene_script": "Starter" } ],
            "children": [ { "name": "Bar", "components": [ { "type": "UiRect" }, { "type": "Image" } ] } ] } ] })");
        engine().provide<AdNetwork>(ads);
    }
    void start(bool dev = false) {
        engine().application().set_debug_build(dev);
        engine().scenes().load_now("start");
        frames(1);
    }
    // Searches the active scene only and dereferences the result unchecked. Once main_menu has
    // taken over, starter() and bar() have nothing to find.
    Object& find(const char* name) { return *engine().scenes().active_scene().find(name); }
    preloadingscene& starter() { return *find("Starter").get_component<preloadingscene>(); }
    std::string scene() { return engine().scenes().active_scene().name(); }
    float bar() { return find("Waiting/Bar").get_component<ui::Image>()->fill_amount; }

    RecordingAdNetwork ads;
};

TEST_F(Startup, FirstRunWaitsForTheConsentAnswerWhileTheMenuLoads) {
    start();
    EXPECT_TRUE(find("Dialog").active_self());
    EXPECT_FALSE(find("Waiting").active_self());
    // Ten seconds, twice the length of the bar, so a wait that ran without an answer would have
    // ended by now.
    frames(600);
    EXPECT_EQ(scene(), "start") << "nothing proceeds until the question is answered";
    ASSERT_TRUE(starter().asyncOperation);
    EXPECT_FLOAT_EQ(starter().asyncOperation->progress(), 0.9f);

    starter().yes_consent(false);
    // The default of -5 tells a stored refusal, 0, from a key that was never written.
    EXPECT_EQ(prefs().get_int("PlayerConsent", -5), 0);
    EXPECT_EQ(ads.metadata, (std::vector<std::string>{"gdpr/consent=false"}));
    EXPECT_FALSE(find("Dialog").active_self());
    EXPECT_TRUE(find("Waiting").active_self());
    // Half of the 300 frames, hence 0.5; the tolerance of 0.02 allows six frames either way.
    frames(150);
    EXPECT_NEAR(bar(), 0.5f, 0.02f);
    EXPECT_EQ(scene(), "start") << "not before five seconds after the answer";
    // Makes 305 frames since the answer, five more than the bar needs.
    frames(155);
    EXPECT_EQ(scene(), "main_menu");
}

TEST_F(Startup, ALaterRunAsksNothingAndTheBarFillsOverFiveSeconds) {
    prefs().set_int("PlayerConsent", 1);
    start();
    EXPECT_FALSE(find("Dialog").active_self());
    EXPECT_TRUE(find("Waiting").active_self());
    EXPECT_TRUE(ads.metadata.empty());
    // With the frame run by start() this is 291, just short of 300; the next 15 go past it.
    frames(290);
    EXPECT_EQ(scene(), "start");
    frames(15);
    EXPECT_EQ(scene(), "main_menu");
}

TEST_F(Startup, ANewPlayerGetsTheFirstRunValues) {
    struct Case {
        const char* name;
        bool dev;
        // Goes into the scene as doNotIncreaseCoins. A development build then seeds 20 coins
        // instead of 999999, which still differs from the 10 of a release build.
        bool keep_coins;
        int coins;
    };
    for (const Case& c : {Case{"release", false, false, 10}, Case{"development", true, false, 999999},
                          Case{"development keeping coins", true, true, 20}}) {
        SCOPED_TRACE(c.name);
        reset_game_statics();
        // Seeding leaves stored values alone, so with a shared store the second case would still
        // read the 10 coins of the first.
        std::unique_ptr<Prefs> fresh = Prefs::open_in_memory();
        engine().provide(*fresh);
        engine().application().set_debug_build(c.dev);
        assets.write("scenes/start2.scene.json", std::string(R"({ "objects": [ { "name": "S", "components": [
          { "type": "preloadingscene", "doNotIncreaseCoins": )") + (c.keep_coins ? "true" : "false") + " } ] } ] }");
        engine().scenes().load_now("start2");
        frames(1);
        EXPECT_EQ(fresh->get_int("total_coins"), c.coins);
        EXPECT_EQ(fresh->get_int("air_strike_count"), 2);
        EXPECT_EQ(fresh->get_int("medic_pack_count"), 3);
        EXPECT_EQ(fresh->get_int("yes_no_rate_us"), -1);
        EXPECT_EQ(fresh->get_int("weapons_unlocked_1"), 1);
        EXPECT_EQ(fresh->get_string("stars_value2"), std::string(61, '0'));
        EXPECT_FLOAT_EQ(fresh->get_float("sen_value"), 1.0f);
        EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
        EXPECT_EQ(preloadingscene::ignore_country, c.dev);
        engine().scenes().load_now("main_menu");
        engine().provide(prefs());  // before `fresh` goes
    }
}

TEST_F(Startup, ADevelopmentBuildMovesTheDateCheckBackUnlessToldNotTo) {
    for (const bool leave_alone : {false, true}) {
        SCOPED_TRACE(leave_alone ? "left alone" : "moved back");
        engine().application().set_debug_build(true);
        assets.write("scenes/dated.scene.json", std::string(R"({ "objects": [
          { "name": "Dates", "components": [ { "type": "read_date" } ] },
          { "name": "S", "components": [ { "type": "preloadingscene", "date_checker": "Dates", "doNotAlterDateChecker": )") +
                                                      (leave_alone ? "true" : "false") + " } ] } ] }");
        // No frame runs before the year is read, so the date has to be moved during the load
        // itself.
        engine().scenes().load_now("dated");
        const int year = engine().scenes().active_scene().find("Dates")->get_component<read_date>()->expected_year;
        // Checks both directions: 2010 must appear when the date is moved and must not appear when
        // it is left alone.
        EXPECT_EQ(year == 2010, !leave_alone) << year;
    }
}

TEST_F(Startup, StoredValuesAreKeptButTheFirstWeaponIsAlwaysOwned) {
    prefs().set_int("total_coins", 345);
    // Stored as 0 on purpose: it is the one value here that start-up overwrites.
    prefs().set_int("weapons_unlocked_1", 0);
    prefs().set_float("music_value", 0.2f);
    start();
    EXPECT_EQ(prefs().get_int("total_coins"), 345);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_1"), 1);
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.2f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.0f) << "only a first-run seed sets the volume";
}

}  // namespace
}  // namespace rl::test
