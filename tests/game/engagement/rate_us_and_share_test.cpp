// The rate-or-more-games button, the rating panel's buttons and the share call.
#include "game/engagement/rate_us_check.h"
#include "game/engagement/rate_us_panel.h"
#include "game/engagement/share.h"
#include "game/promo/links.h"
#include "game/state/stored_keys.h"
#include "platform/engine/log.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/game/promo/house_ads_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// The two addresses differ, so the list of opened links shows which of the two a press chose.
const std::string kRate = "https://play.google.com/store/apps/details?id=com.ridgeline.sniper44";
const std::string kMore = "https://play.google.com/store/apps/developer?id=Ridgeline+Games";

class Rating : public HouseAdsTest {
protected:
    Rating() {
        links::rate_us_link = kRate;
        links::more_games_link = kMore;
    }
    /// The button as the menus carry it: its scene binding, its icon and the check.
    rate_us_check& make_button() {
        // The button is kept inactive until its listener, icon and more_Games are set, since the
        // check acts on all three when it comes up.
        Object& button = make("Rate", nullptr, false);
        // Stands for a binding made in the scene. Counting its calls shows whether the check
        // removed it or merely added a listener beside it.
        button.add_component<Button>().on_click.add_listener([this](const Value&) { ++scene_calls; });
        icon = &make("Icon", &button).add_component<ui::Image>();
        icon->sprite = "icon_round-star";
        rate_us_check& check = button.add_component<rate_us_check>();
        check.icon = icon;
        check.more_Games = "icon_stars-stack";
        button.set_active(true);
        // Runs one frame so that the check has started before a test looks at the sprite or
        // presses the button.
        engine->frame();
        return check;
    }
    void click(rate_us_check& check) { check.get_component<Button>()->press(); }

    ui::Image* icon = nullptr;
    int scene_calls = 0;
};

// sprite is the icon expected once the check has started, and opens the one link expected after a
// press.
struct AnswerCase {
    const char* name;
    int answer;
    const char* sprite;
    std::string opens;
};

class RateOrMoreGames : public Rating, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateOrMoreGames, FollowsTheStoredAnswer) {
    // The answer must be stored before the button is made, because the sprite is chosen as the
    // check starts.
    prefs->set_int(keys::kYesNoRateUs, GetParam().answer);
    rate_us_check& check = make_button();
    EXPECT_EQ(icon->sprite, GetParam().sprite);
    click(check);
    EXPECT_EQ(opened(), std::vector<std::string>{GetParam().opens});
    EXPECT_EQ(scene_calls, 0) << "the check replaces what the scene bound";
}

// Answer 0 alone turns the button into "more games", with both the sprite and the link changed.
// The unanswered -1 behaves like 1 and leaves the icon the scene gave it.
INSTANTIATE_TEST_SUITE_P(Answers, RateOrMoreGames,
                         ::testing::Values(AnswerCase{"declined", 0, "icon_stars-stack", kMore},
                                           AnswerCase{"not asked yet", -1, "icon_round-star", kRate},
                                           AnswerCase{"agreed", 1, "icon_round-star", kRate}),
                         CaseName{});

// The sprite is settled at start-up but the link is chosen at the press, so changing the answer
// from 0 to 1 in between gives the old sprite with the new link.
TEST_F(Rating, AnAnswerChangedLaterOpensTheRatingButKeepsTheSpriteAndOneListener) {
    prefs->set_int(keys::kYesNoRateUs, 0);
    rate_us_check& check = make_button();
    prefs->set_int(keys::kYesNoRateUs, 1);
    // Switching the object off and on repeats whatever the check does on activation. If that added
    // a listener without clearing the old one, the count would grow with these rounds.
    for (int i = 0; i < 3; ++i) {
        check.object().set_active(false);
        check.object().set_active(true);
    }
    EXPECT_EQ(check.get_component<Button>()->on_click.listener_count(), 1u);
    click(check);
    EXPECT_EQ(opened(), std::vector<std::string>{kRate});
    EXPECT_EQ(icon->sprite, "icon_stars-stack");
}

// press points to the panel method under test. The three flags are the full set of effects
// checked: a link opened, the panel still active, and a request to quit.
struct PanelButtonCase {
    const char* name;
    void (rate_us_panel::*press)();
    bool opens_rating, panel_stays, quits;
};

class RatingPanelButton : public Rating, public ::testing::WithParamInterface<PanelButtonCase> {};

TEST_P(RatingPanelButton, DoesWhatItSays) {
    const PanelButtonCase& c = GetParam();
    rate_us_panel& panel = make("RateUsPanel").add_component<rate_us_panel>();
    (panel.*c.press)();
    EXPECT_EQ(opened(), c.opens_rating ? std::vector<std::string>{kRate} : std::vector<std::string>{});
    // The default of 0 makes a key that was never written read as "not rated", so the closing
    // buttons can be checked in the same expression.
    EXPECT_EQ(prefs->get_int(keys::kRateUsPressed, 0), c.opens_rating ? 1 : 0) << "the mission end stops asking once rated";
    EXPECT_EQ(panel.object().active_self(), c.panel_stays);
    EXPECT_EQ(engine->application().quit_requested(), c.quits);
}

// The menu and mission variants differ in what happens to the panel: rating from the menu leaves
// it up, while rating in a mission hides it. Closing in a mission just hides the panel, whereas
// closing in the main menu asks the application to quit and leaves the panel active.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RatingPanelButton,
    ::testing::Values(PanelButtonCase{"menu rate", &rate_us_panel::rate_us_pressed, true, true, false},
                      PanelButtonCase{"mission rate", &rate_us_panel::rate_us_ingame_pressed, true, false, false},
                      PanelButtonCase{"mission close", &rate_us_panel::close_ingame_pressed, false, false, false},
                      PanelButtonCase{"menu close", &rate_us_panel::close_main_menu_pressed, false, true, true}),
    CaseName{});

// ---- share ----

/// What reached the system's share sheet.
class RecordingShareSheet final : public ShareSheet {
public:
    void share(std::string_view title, std::string_view subject, std::string_view text) override {
        // Title, subject and text are joined with "|" into one entry per call, so one comparison
        // checks the three parts, their order and the number of shares.
        shared.push_back(std::string(title) + "|" + std::string(subject) + "|" + std::string(text));
    }
    std::vector<std::string> shared;
};

class Sharing : public Rating {
protected:
    Sharing() { engine->provide<ShareSheet>(sheet); }
    Share& make_share() {
        Share& share = make("Share").add_component<Share>();
        // The frame lets the component start before share_game is called; a test that clears
        // sharePluginClass has to do so after this.
        engine->frame();
        return share;
    }
    RecordingShareSheet sheet;
    LogCapture log;
};

TEST_F(Sharing, SharesTheInvitationEndingWithTheGamesStorePageOncePerPress) {
    // Replaces the link set by the base fixture. The expected text is the fixed invitation with
    // this link appended, which shows that the address is taken from links::rate_us_link.
    links::rate_us_link = "https://www.amazon.com/dp/B0RIDGE44";  // an Amazon build shares its own store
    Share& share = make_share();
    share.share_game();
    EXPECT_EQ(sheet.shared, std::vector<std::string>{"Brovask|Real awesome game|Try this game as a challenge "
                                                     "https://www.amazon.com/dp/B0RIDGE44"});
    EXPECT_TRUE(log.contains("sharePluginClass is not null"));
    EXPECT_TRUE(log.contains("share call start"));
    EXPECT_TRUE(log.contains("share call end"));
}

TEST_F(Sharing, WithoutAShareSheetOrOnIosNothingIsShared) {
    Share& share = make_share();
    Share::sharePluginClass.clear();  // as where the plugin's class is missing
    share.share_game();
    EXPECT_TRUE(sheet.shared.empty());

    engine->application().set_platform(PlatformKind::ios);
    // The platform is switched before the second Share is made, so both its start and its press
    // run as on iOS.
    Share& on_ios = make_share();
    on_ios.share_game();
    EXPECT_TRUE(sheet.shared.empty());
}

}  // namespace
}  // namespace rl::test
