// The mission map's rating, sharing and outcome reports, through its buttons: a share pays
// once, a rating sends the player to the store once and is not asked for again, a "no" turns
// the rate button into a more-games button, and the result panels report the level.
#include <string>

#include "game/mission/enemy_wave_system.h"
#include "game/promo/get_data_from_server.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/state/stored_keys.h"
#include "platform/engine/type_info.h"
#include "platform/services/analytics.h"
#include "platform/services/desktop_link_opener.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

const std::string kMapScene = RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json";
const std::string kOwnPage = "https://play.google.com/store/apps/details?id=com.ridgeline.sniper44";

class CountingShareSheet final : public ShareSheet {
public:
    void share(std::string_view, std::string_view, std::string_view text) override { shared.emplace_back(text); }
    std::vector<std::string> shared;
};

class EventNames final : public Analytics {
public:
    void custom_event(std::string_view name, const Parameters&) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

class MissionRating : public MissionTest {
protected:
    void SetUp() override {
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
        engine().provide<LinkOpener>(opener);
        engine().provide<ShareSheet>(sheet);
        finish_tutorials(true, true);
        prefs().set_int(keys::kLevelsUnlocked, 9);
    }
    /// Plays `level` to a win and waits for the success panel.
    void win(int level) {
        load_mission(level, kMapScene);
        start_playing();
        waves().StopAllEnemies();
        gui().game_is_ended(true);
        frames(62);
        // A gift or an upgrade won with the level comes first; its OK closes it.
        for (const char* gift : {"Canvas/GiftWeaponPanel4", "Canvas/ArmourUpgradedPanel"}) {
            if (shown(gift)) {
                EXPECT_TRUE(press(std::string(gift) + "/Box/Ok"));
            }
        }
    }
    bool press(const std::string& path) {
        const bool pressed = engine().system<EventSystem>().press(object(path)).pressed;
        frames(1);
        return pressed;
    }

    DesktopLinkOpener opener{LinkOpening::record_only, {}};
    CountingShareSheet sheet;
};

TEST_F(MissionRating, TheResultPanelsReportTheLevelUnderTheAccountsCode) {
    EventNames events;
    engine().provide<Analytics>(events);
    Object& ads = engine().scenes().persistent_scene().create_object("Ads");
    ads.add_component<Get_Data_From_Server>().stop_all_routines();  // offline: nothing to fetch
    prefs().set_int(keys::kLevelsUnlocked, 3);
    win(2);  // a replay: not reported
    win(3);  // the newest level, though its win has already opened level 4
    load_mission(2, kMapScene);
    start_playing();
    gui().game_is_ended(false);
    frames(62);
    EXPECT_EQ(events.names, (std::vector<std::string>{"rdg44_Level_Complete", "rdg44_Level_no_2"}));
}

TEST_F(MissionRating, AShareOfferPaysOnceAndSharesTheGamesPage) {
    win(2);
    const int coins = prefs().get_int(keys::kTotalCoins);
    object("Canvas/SuccessPanel/ShareUsPanel").set_active(true);
    EXPECT_TRUE(press("Canvas/SuccessPanel/ShareUsPanel/Box/Share"));
    EXPECT_FALSE(press("Canvas/SuccessPanel/ShareUsPanel/Box/Share")) << "the offer is gone once paid";
    EXPECT_EQ(prefs().get_int(keys::kTotalCoins), coins + 100);
    EXPECT_EQ(sheet.shared, std::vector<std::string>{"Try this game as a challenge " + kOwnPage});
    EXPECT_TRUE(shown("Canvas/SuccessPanel/ShareAddedCoins"));
}

TEST_F(MissionRating, ARatingIsAskedForUntilThePlayerGoesToTheStore) {
    prefs().set_int(keys::kYesNoRateUs, 1);
    win(4);
    ASSERT_TRUE(shown("Canvas/RateUsPanel"));
    EXPECT_TRUE(press("Canvas/RateUsPanel/Box/Rate"));
    EXPECT_FALSE(shown("Canvas/RateUsPanel"));
    EXPECT_EQ(opener.accepted(), std::vector<std::string>{kOwnPage});

    win(8);
    EXPECT_FALSE(shown("Canvas/RateUsPanel")) << "rated once: not asked again";
}

TEST_F(MissionRating, ANoTurnsTheRateButtonIntoMoreGames) {
    prefs().set_int(keys::kYesNoRateUs, -1);
    win(4);
    ASSERT_TRUE(shown("Canvas/WantToRate"));
    EXPECT_TRUE(press("Canvas/WantToRate/Box/No"));
    EXPECT_EQ(object("Canvas/SuccessPanel/Box/Rate/Icon").get_component<ui::Image>()->sprite, "icon_stars-stack");
    EXPECT_TRUE(press("Canvas/SuccessPanel/Box/Rate"));
    EXPECT_EQ(opener.accepted(), std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Ridgeline+Games"});
}

}  // namespace
}  // namespace rl::test
