// The house interstitial with its countdown and close button, the icon row and the
// top-new-games button: what they show, what a tap opens, and what they do without a network
// or without the ads object.
#include "game/ads/banner_handler_script.h"
#include "game/ads/custom_banner_timer.h"
#include "game/promo/custom_interstitial.h"
#include "game/promo/check.h"
#include "game/promo/i_button_listner_script.h"
#include "game/promo/infinite_object.h"
#include "game/promo/links.h"
#include "game/promo/native_icon_ad.h"
#include "game/promo/open_adv_games.h"
#include "game/promo/timer_counter.h"
#include "game/promo/top_new_games.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "tests/game/promo/house_ads_test.h"
#include "tests/support/case_name.h"

#include <map>
#include <set>

namespace rl::test {
namespace {

// Builds the ad views from hand-made objects, raises or presses them and reads back the picture,
// text and opened addresses. Most tests create the ads object first, then a view wired to numbered
// slots, so that slot_of() can tell from a picture which game is on show and which address belongs
// to it. The interstitial is raised through AdManager and shares the static custom_ins_started
// flag with the component that restarts animators. make_view() stores the pointers that
// on_screen() and the countdown checks use, so it has to be called before them.
class HouseInterstitial : public HouseAdsTest {
protected:
    /// The view as the scenes carry it: the picture (hidden) and the countdown over the close button.
    Custom_Interstitial& make_view(const Slots& scene_slots) {
        // Made inactive so that the component does not start before its fields are wired; it is
        // switched on at the end, followed by a frame for its start-up.
        Object& view = make("HouseInterstitial", nullptr, false);
        Object& picture = make("Picture", &view);
        bg = &picture.add_component<RawImage>();
        Object& close_button = make("Close", &picture);
        // The timer sits under the close button, which sits under the picture, so hiding the
        // picture takes the whole group off the screen.
        Object& timer = make("Timer", &close_button, false);
        count = &make("Count", &timer).add_component<Text>();
        countdown = &timer.add_component<timer_counter>();
        countdown->counter_text = count;
        Custom_Interstitial& shown = view.add_component<Custom_Interstitial>();
        shown.inst_bg = bg;
        shown.TimerImageObj = &timer;
        shown.inst_images = scene_slots.pictures;
        shown.links = scene_slots.links;
        view.set_active(true);
        engine->frame();
        return shown;
    }
    // Looks at the whole chain of parents, so a picture under a switched-off view does not count
    // as shown.
    bool on_screen() const { return bg->object().active_in_hierarchy(); }

    RawImage* bg = nullptr;
    Text* count = nullptr;
    timer_counter* countdown = nullptr;
};

TEST_F(HouseInterstitial, ShowsAPictureWithItsCountdownAndTheCloseButtonEndsIt) {
    make_ads_object();
    Custom_Interstitial& view = make_view(Slots(6));
    EXPECT_FALSE(on_screen()) << "the picture starts hidden";

    AdManager::show_custom_inst();
    engine->frame();
    ASSERT_TRUE(on_screen());
    EXPECT_TRUE(Custom_Interstitial::custom_ins_started);
    EXPECT_EQ(count->text, "5");
    // The slot on show is not fixed, so the expected address is worked out from the picture that
    // is really there.
    EXPECT_EQ(view.selected_link(), kStore + "game" + std::to_string(slot_of(*bg))) << "the tap opens the game on show";

    engine->frame(2.0f);  // real time: the countdown runs while the game stands still too
    EXPECT_EQ(count->text, "3");
    // Together with the two seconds before, this makes 5.5, past the five the countdown starts
    // from.
    engine->frame(3.5f);
    engine->frame();
    EXPECT_FALSE(countdown->object().active_self()) << "a used-up countdown uncovers the close button";

    view.UI_Close_btn();
    EXPECT_FALSE(on_screen());
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);

    AdManager::show_custom_inst();
    engine->frame();
    EXPECT_EQ(count->text, "5") << "each showing counts down from the start";
}

TEST_F(HouseInterstitial, ATapOpensTheGameOnShowAndThePrivacyButtonTheNetworksPage) {
    make_ads_object();
    Custom_Interstitial& view = make_view(Slots(6));
    AdManager::show_custom_inst();
    // Read before the tap, because the next showing may pick another game and change the selected
    // link.
    const std::string game = view.selected_link();
    view.open_game();
    EXPECT_FALSE(on_screen());
    // Opening the game has closed the view, so it must be raised again before the privacy button
    // can be tried.
    AdManager::show_custom_inst();
    view.open_privacy();
    EXPECT_EQ(opened(), (std::vector<std::string>{game, "https://ads.example.com/privacy"}));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(HouseInterstitial, NeverAdvertisesTheGameItself) {
    make_ads_object();
    Slots slots(6);
    // Slots 1, 2, 4 and 5 all lead to the game's own page, which leaves slot 3 as the only one
    // that may be shown. Repeating the showing gives a wrong choice a chance to turn up.
    for (int k : {1, 2, 4, 5}) slots.links[k] = kOwnPage;
    Custom_Interstitial& view = make_view(slots);
    for (int i = 0; i < 20; ++i) {
        AdManager::show_custom_inst();
        EXPECT_EQ(slot_of(*bg), 3);
        EXPECT_EQ(view.selected_link(), slots.links[3]);
    }
}

TEST_F(HouseInterstitial, DownloadedPicturesReplaceOnlyTheSlotsThatArrived) {
    make_ads_object();
    // Only slot 1 has arrived. Its picture carries the number 9, which no slot of the scene uses,
    // so the two sources cannot be mixed up.
    downloads->Selected_Inst_images = {nullptr, slot_picture(9), nullptr};
    downloads->Selected_inst_links = {"", kStore + "downloaded", ""};
    Slots scene(6);
    Custom_Interstitial& view = make_view(scene);
    std::map<int, std::string> seen;
    // The choice varies from showing to showing; sixty of them make it very likely that both
    // checked slots come up. A picture that never appeared would leave an empty address and fail
    // the comparison.
    for (int i = 0; i < 60; ++i) {
        AdManager::show_custom_inst();
        seen[slot_of(*bg)] = view.selected_link();
    }
    EXPECT_EQ(seen[9], kStore + "downloaded") << "slot 1 now holds the downloaded picture";
    EXPECT_EQ(seen[2], scene.links[2]) << "slot 2 keeps the scene's picture and address";
    EXPECT_FALSE(seen.contains(1));
}

TEST_F(HouseInterstitial, WithoutANetworkItClosesAtOnce) {
    make_ads_object();
    make_view(Slots(6));
    // The network goes away only after the view is ready, so the check has to happen when the view
    // is raised.
    set_online(false);
    AdManager::show_custom_inst();
    EXPECT_FALSE(on_screen());
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(HouseInterstitial, WithoutTheAdsObjectItStillShowsItsOwnPictures) {
    make_view(Slots(6));
    AdManager::show_custom_inst();
    EXPECT_TRUE(on_screen());
    EXPECT_NE(slot_of(*bg), 0);
}

TEST_F(HouseInterstitial, ADisabledViewIsNotRaised) {
    make_ads_object();
    Custom_Interstitial& view = make_view(Slots(6));
    view.object().set_active(false);
    AdManager::show_custom_inst();
    // The flag must stay down: raised without a view on screen, no close button would ever clear
    // it, and animators waiting for the close would stay stopped.
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

struct PanelCase {
    const char* name;
    bool level_start_shown;
    bool pause_shown;
    const char* restored;  ///< the panel whose banner logic runs on close
};

class ClosingInAMission : public HouseInterstitial, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ClosingInAMission, GivesTheFirstShownPanelItsBannerBack) {
    const PanelCase& c = GetParam();
    make_ads_object();
    Object& view = make("HouseInterstitial", nullptr, false);
    bg = &make("Picture", &view).add_component<RawImage>();
    Custom_Interstitial& shown = view.add_component<Custom_Interstitial>();
    shown.inst_bg = bg;
    std::map<std::string, BannerHandlerScript*> handlers;
    // Pairs a name with the address of the view's panel field, so one loop can create the panel,
    // file its handler under the name and store the panel in the view.
    for (auto [name, field] : {std::pair{"LevelStart", &shown.LevelStartPanel}, std::pair{"Pause", &shown.PausePanel},
                               std::pair{"Victory", &shown.VictoryPanel}, std::pair{"Fail", &shown.FailPanel}}) {
        Object& panel = make(name, nullptr, false);
        handlers[name] = &panel.add_component<BannerHandlerScript>();
        handlers[name]->MyBannerOption = BANNEROPTION::ShowBanner;
        handlers[name]->MyBannerTypeToShow = PauseBanner;
        *field = &panel;
    }
    // The panels are created hidden, and only these two are shown as the case asks, so victory and
    // fail stay out of the choice.
    shown.LevelStartPanel->set_active(c.level_start_shown);
    shown.PausePanel->set_active(c.pause_shown);
    view.set_active(true);
    engine->frame();

    // The logic sets CanDoCHeck from the banner type, so a cleared flag shows whose logic ran.
    for (auto& [name, handler] : handlers) handler->CanDoCHeck = false;
    AdManager::show_custom_inst();
    shown.UI_Close_btn();
    // Exactly one handler may have run. With both level start and pause shown, level start comes
    // first and pause has to keep its cleared flag.
    for (auto& [name, handler] : handlers) EXPECT_EQ(handler->CanDoCHeck, name == c.restored) << name;
}

INSTANTIATE_TEST_SUITE_P(Panels, ClosingInAMission,
                         ::testing::Values(PanelCase{"pause only", false, true, "Pause"},
                                           PanelCase{"level start and pause", true, true, "LevelStart"}),
                         CaseName{});

// ---- the countdown on its own ----

TEST_F(HouseAdsTest, TheCountdownRestartsFromItsLengthWhenShownAgain) {
    Object& timer = make("Timer", nullptr, false);
    Text& count = make("Count", &timer).add_component<Text>();
    timer_counter& countdown = timer.add_component<timer_counter>();
    countdown.counter_text = &count;
    timer.set_active(true);
    // A frame of zero length runs the start-up without using up countdown time.
    engine->frame(0.0f);
    EXPECT_EQ(count.text, "5");
    // 1.6 seconds leave 3.4, which is displayed as 3: the remainder is not rounded up to 4.
    engine->frame(1.6f);
    EXPECT_EQ(count.text, "3");
    timer.set_active(false);
    timer.set_active(true);
    engine->frame(0.0f);
    EXPECT_EQ(count.text, "5");
    EXPECT_NE(timer.get_component<Button>(), nullptr) << "it takes the taps while it covers the close button";
}

// ---- icon row ----

class IconRow : public HouseAdsTest {
protected:
    // Builds one entry of the row while it is inactive and then switches it on. The two members
    // point at the latest entry, so after a second call the checks read the new one.
    native_icon_ad& make_icon(const Slots& scene_slots, bool server_games_off = false) {
        Object& entry = make("Icon", nullptr, false);
        shown = &make("Picture", &entry).add_component<RawImage>();
        name = &make("Name", &entry).add_component<Text>();
        native_icon_ad& ad = entry.add_component<native_icon_ad>();
        ad.icon = shown;
        ad.game_name = name;
        ad.game_images = scene_slots.pictures;
        ad.game_names = scene_slots.names;
        ad.games_links = scene_slots.links;
        ad.server_games_off = server_games_off;
        entry.set_active(true);
        return ad;
    }
    RawImage* shown = nullptr;
    Text* name = nullptr;
};

TEST_F(IconRow, ChangesGameEveryThreeSecondsOfGameTimeAndOpensTheOneOnShow) {
    make_ads_object();
    native_icon_ad& ad = make_icon(Slots(17));
    engine->frame();
    std::vector<int> slots{slot_of(*shown)};
    EXPECT_EQ(name->text, "game " + std::to_string(slots[0]));
    for (int i = 0; i < 6; ++i) {
        // One rotation interval, so a change falls due between two readings.
        run_seconds(3.0f);
        slots.push_back(slot_of(*shown));
        EXPECT_EQ(ad.shown_slot(), slots.back());
    }
    // The first reading and the six in the loop make seven. The set folds repeated games, and at
    // least three different ones must remain, so a game may come up again without failing the
    // test.
    EXPECT_GT(std::set<int>(slots.begin(), slots.end()).size(), 2u) << "the row rotates through the games";

    // At scale 0 no game time passes, so ten seconds of frames must not bring the next change.
    engine->time().set_time_scale(0.0f);
    const int paused = slot_of(*shown);
    run_seconds(10.0f);
    EXPECT_EQ(slot_of(*shown), paused) << "the rotation stands still with the game";

    ad.open_link();
    EXPECT_EQ(opened(), std::vector<std::string>{kStore + "game" + std::to_string(paused)});
}

TEST_F(IconRow, DownloadedGamesReplaceTheScenesUnlessSwitchedOff) {
    make_ads_object();
    Slots arrived(17);
    // The downloaded pictures are numbered 101 to 116 and the scene's 1 to 16, so comparing with
    // 100 tells where a picture came from.
    for (int k = 1; k <= 16; ++k) arrived.pictures[k] = slot_picture(100 + k);
    downloads->native_images = arrived.pictures;
    downloads->native_links = arrived.links;
    downloads->native_names = arrived.names;
    make_icon(Slots(17));
    engine->frame();
    EXPECT_GT(slot_of(*shown), 100);

    make_icon(Slots(17), true);
    engine->frame();
    EXPECT_LT(slot_of(*shown), 100) << "server_games_off keeps the scene's games";
}

TEST_F(IconRow, StopsOnAGameWithoutAPicture) {
    make_ads_object();
    Slots slots(17);
    for (int k = 1; k <= 16; ++k) slots.pictures[k] = nullptr;
    make_icon(slots);
    // Long enough for two changes at three seconds each, so a row that kept going would have been
    // through more than one empty slot.
    run_seconds(7.0f);
    EXPECT_EQ(shown->image(), nullptr);
}

TEST_F(IconRow, WithoutANetworkItHidesItself) {
    make_ads_object();
    set_online(false);
    native_icon_ad& ad = make_icon(Slots(17));
    // No frame has run since the entry was switched on, so it has to hide itself during its own
    // activation.
    EXPECT_FALSE(ad.object().active_self());
}

// ---- top new games, info button ----

TEST_F(HouseAdsTest, TopNewGamesOpensAnInterstitialGameOrElseThePublishersPage) {
    Object& button = make("TopNewGames");
    Top_new_games& top = button.add_component<Top_new_games>();
    top.open_top_new_game();  // no ads object
    make_ads_object();
    // Switching the object off and on lets the component look again and find the ads object, which
    // did not exist when it was added.
    top.object().set_active(false);
    top.object().set_active(true);
    top.open_top_new_game();  // nothing downloaded yet
    // The five links are the same, so the result does not depend on which one is picked. The empty
    // slot 0 must not be the one.
    downloads->top_new_games_links = {"", kStore + "a", kStore + "a", kStore + "a", kStore + "a", kStore + "a"};
    top.open_top_new_game();
    // In order of the presses: without an ads object, with one that has no links yet, and with
    // links present. The first two fall back to the publisher's page.
    EXPECT_EQ(opened(), (std::vector<std::string>{links::more_games_link1, links::more_games_link1, kStore + "a"}));

    set_online(false);
    top.object().set_active(false);
    top.object().set_active(true);
    EXPECT_FALSE(top.object().active_self());
}

TEST_F(HouseAdsTest, TwoPressesOfTheInfoButtonBringThePrivacyButtonBack) {
    Object& privacy = make("Privacy", nullptr, false);
    Animator& animator = privacy.add_component<Animator>();
    animator.preset = "slide";
    privacy.set_active(true);
    i_button_listner_script& info = make("Info").add_component<i_button_listner_script>();
    info.privacy_policy_button = &privacy;
    info.i_button_listner();
    // A press sets one of the two parameters and clears the other, so the animator is never asked
    // to move both ways at once.
    EXPECT_TRUE(animator.get_bool("move_out"));
    EXPECT_FALSE(animator.get_bool("move_back"));
    info.i_button_listner();
    EXPECT_FALSE(animator.get_bool("move_out"));
    EXPECT_TRUE(animator.get_bool("move_back"));
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(HouseAdsTest, APackageButtonOpensItsStorePageOrOnIosItsAppStorePage) {
    // Records the addresses and opens nothing. The list adds the App Store scheme to what is
    // accepted; the web address passes without being named.
    DesktopLinkOpener store_links(LinkOpening::record_only, {"itms-apps://"});
    engine->provide<LinkOpener>(store_links);
    open_adv_games& button = make("Game").add_component<open_adv_games>();
    button.open_link("com.ridgeline.skyace");
    // The platform changes after the button was made, so it has to be read at the time of the
    // press. The same argument is then an app number and no longer a package name.
    engine->application().set_platform(PlatformKind::ios);
    button.open_link("1440044001");
    EXPECT_EQ(store_links.accepted(),
              (std::vector<std::string>{kStore + "com.ridgeline.skyace", "itms-apps://itunes.apple.com/app/id1440044001"}));
}

TEST_F(HouseAdsTest, OnlyTheFirstLastingObjectOfARunStays) {
    Object& first = make("Keeper");
    first.add_component<infinite_object>();
    Object& again = make("Keeper");
    again.add_component<infinite_object>();
    engine->frame();
    EXPECT_EQ(engine->find_objects_of_type<infinite_object>(true).size(), 1u);
    // The count alone does not tell which of the two stayed; this shows that the earlier one did.
    EXPECT_TRUE(first.get_component<infinite_object>() != nullptr);
}

TEST_F(HouseAdsTest, AnAnimatorStoppedForTheInterstitialRunsAgainOnceItCloses) {
    Object& animated = make("Animated");
    Animator& animator = animated.add_component<Animator>();
    animated.add_component<check>();
    engine->frame();
    // Stands in for whatever stops the animator when the interstitial comes up. While the flag is
    // set the component must leave it stopped, and the first frame after the flag clears must
    // start it again.
    animator.set_enabled(false);
    Custom_Interstitial::custom_ins_started = true;
    engine->frame();
    EXPECT_FALSE(animator.enabled());
    Custom_Interstitial::custom_ins_started = false;
    engine->frame();
    EXPECT_TRUE(animator.enabled());
}

}  // namespace
}  // namespace rl::test
