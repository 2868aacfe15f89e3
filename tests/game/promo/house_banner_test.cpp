// The rotating house banner and the panels that ask for it or switch it off.
#include "game/ads/banner_handler_script.h"
#include "game/ads/custom_banner_timer.h"
#include "tests/game/promo/house_ads_test.h"
#include "tests/support/case_name.h"

#include <set>

namespace rl::test {
namespace {

// Drives a rotating house banner together with the panels that ask for it or refuse it, on an
// engine whose ads object exists before each test body runs. Tests build the banner first, because
// panels receive the banner pointer at the moment they are made. Time then moves only through
// frames, and results are read from the strip's active flag, the shown slot and the recorded link
// openings. The ads object's show and hide events are static, so a panel, the manager or a test
// can reach the banner without holding it.
class HouseBanner : public HouseAdsTest {
protected:
    HouseBanner() { make_ads_object(); }

    // The holder stays inactive until every field is filled, so the code that runs on enable meets
    // a complete banner. Pass false to leave it hidden and enable it later.
    custom_banner_timer& make_banner(bool active = true) {
        Object& holder = make("HouseBanner", nullptr, false);
        Object& strip = make("Strip", &holder, false);
        icon = &make("Icon", &strip).add_component<RawImage>();
        name = &make("Name", &strip).add_component<Text>();
        banner = &holder.add_component<custom_banner_timer>();
        banner->banner_obj = &strip;
        banner->icon = icon;
        banner->game_name = name;
        // Seventeen entries give games in slots 1 to 16; slot 0 has no picture, name or link.
        const Slots slots(17);
        banner->game_images = slots.pictures;
        banner->game_names = slots.names;
        banner->games_links = slots.links;
        holder.set_active(active);
        return *banner;
    }
    // Option, type and banner are set while the panel is inactive because the panel acts on them
    // when it is enabled. Call make_banner first, or the handler gets a null banner.
    BannerHandlerScript& make_panel(BANNEROPTION option, BANNERTYPE type, bool active = true) {
        Object& panel = make("Panel", nullptr, false);
        BannerHandlerScript& handler = panel.add_component<BannerHandlerScript>();
        handler.MyBannerOption = option;
        handler.MyBannerTypeToShow = type;
        handler.banner_script = banner;
        panel.set_active(active);
        return handler;
    }
    // Reads the strip's own flag, so it does not tell whether the holder above it is active.
    bool banner_shown() const { return banner->banner_obj->active_self(); }

    custom_banner_timer* banner = nullptr;
    RawImage* icon = nullptr;
    Text* name = nullptr;
};

TEST_F(HouseBanner, ShowsAnotherGameEveryThreeSecondsAndATapOpensTheSlotLastDrawn) {
    make_banner();
    engine->frame();
    ASSERT_TRUE(banner_shown());
    std::set<int> seen{slot_of(*icon)};
    EXPECT_EQ(name->text, "game " + std::to_string(slot_of(*icon)));
    // The set merges repeated slots, so up to nine looks have to yield only four different games.
    for (int i = 0; i < 8; ++i) {
        run_seconds(3.0f);
        seen.insert(slot_of(*icon));
    }
    EXPECT_GT(seen.size(), 3u);

    banner->game_images[banner->shown_slot()] = nullptr;  // a slot without a picture keeps the last icon
    const int drawn = banner->shown_slot();
    // The opener only records, and comparing the whole list also proves that one tap opens exactly
    // one address.
    banner->open_link();
    EXPECT_EQ(opened(), std::vector<std::string>{kStore + "game" + std::to_string(drawn)});
}

TEST_F(HouseBanner, NeverAdvertisesTheGameItselfEvenWhenEveryAddressIsItsOwn) {
    make_banner();
    // Slot 7 alone keeps a foreign address, so each later draw has one acceptable result. The
    // first check comes after a full rotation, which replaces whatever was drawn before the links
    // changed.
    for (int k = 1; k <= 16; ++k) banner->games_links[k] = k == 7 ? banner->games_links[k] : kOwnPage;
    for (int i = 0; i < 10; ++i) {
        run_seconds(3.0f);
        EXPECT_EQ(banner->shown_slot(), 7);
    }
    // Now slots 1 to 16 all point to the game's own page, so a search that insisted on a foreign
    // address would never end.
    for (int k = 1; k <= 16; ++k) banner->games_links[k] = kOwnPage;
    run_seconds(6.0f);  // the draws are bounded: the rotation goes on
    EXPECT_TRUE(banner_shown());
}

TEST_F(HouseBanner, APanelWithoutBannerSwitchesItOffForTheRestOfTheScene) {
    make_banner();
    for (const BANNEROPTION option : {BANNEROPTION::NoBanner, BANNEROPTION::HideBanner}) {
        // Undoes the previous round's refusal, so the second option also starts from a banner that
        // is allowed and requested.
        banner->CanShowCustomBanner = true;
        banner->on_btn_banner();
        BannerHandlerScript& refusing = make_panel(option, PauseBanner);
        EXPECT_FALSE(banner_shown());
        EXPECT_FALSE(banner->CanShowCustomBanner);
        refusing.object().set_active(false);
    }

    int requests = 0;
    AdManager::On_Show_Custom_Banner.add(this, [&] { ++requests; });
    // The flag is still false from the last refusal. The request goes out all the same, which
    // separates asking for a banner from being allowed to show one.
    make_panel(BANNEROPTION::ShowBanner, LevelEndBanner);
    run_seconds(2.0f);
    EXPECT_EQ(requests, 1) << "the later panel still asks for a banner";
    EXPECT_FALSE(banner_shown()) << "but the banner stays off";
}

TEST_F(HouseBanner, ADefaultBannerPanelAsksOnceAndRunsNoChecks) {
    make_banner();
    int requests = 0;
    AdManager::On_Show_Custom_Banner.add(this, [&] { ++requests; });
    BannerHandlerScript& panel = make_panel(BANNEROPTION::ShowBanner, DefaultBanner);
    engine->frame();
    const int slot = banner->shown_slot();
    // This is 54 frames: enough for a typed panel to have redrawn at frame 40, yet well short of
    // the 180 frames in three seconds.
    run_seconds(0.9f);  // fewer frames than a rotation takes
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(panel.CanDoCHeck);
    EXPECT_EQ(banner->shown_slot(), slot);
}

TEST_F(HouseBanner, ATypedPanelRedrawsTheBannerEvery39FramesWhileShown) {
    make_banner();
    BannerHandlerScript& panel = make_panel(BANNEROPTION::ShowBanner, PauseBanner);
    engine->time().set_time_scale(0.0f);  // the rotation stands still: only the checks redraw
    std::vector<int> redraws;
    int last = banner->shown_slot();
    // The first redraw comes at frame 40 and the others 39 frames apart, at 79, 118 and 157, so
    // the loop ends exactly on the fourth.
    for (int frame = 1; frame <= 40 + 39 * 3; ++frame) {
        // A redraw shows up as a new routine that draws at once; mark each frame's slot.
        banner->games_links[last] = kOwnPage;  // the next draw must land on another slot
        engine->frame();
        // The marked slot cannot be drawn again, so every redraw changes the slot number and none
        // goes unnoticed. Few slots are used up: four redraws block at most four of the sixteen.
        if (banner->shown_slot() != last) redraws.push_back(frame);
        last = banner->shown_slot();
    }
    EXPECT_EQ(redraws, (std::vector<int>{40, 79, 118, 157}));

    panel.object().set_active(false);
    // Two seconds are 120 frames, room for three more checks if hiding the panel did not stop
    // them. The time scale is still zero, so the rotation cannot move the slot either.
    run_seconds(2.0f);
    EXPECT_EQ(banner->shown_slot(), last) << "a hidden panel makes no checks";
}

TEST_F(HouseBanner, WithoutANetworkItHidesUntilAShowFindsTheNetworkAgain) {
    // Goes offline before the banner is built, so its very first show already finds no network.
    set_online(false);
    make_banner();
    engine->frame();
    EXPECT_FALSE(banner_shown());
    banner->on_btn_banner();
    EXPECT_FALSE(banner_shown());
    set_online(true);
    banner->on_btn_banner();
    engine->frame();
    EXPECT_TRUE(banner_shown());
}

TEST_F(HouseBanner, TheMediationsEventsShowAndHideItOnlyWhileEnabled) {
    make_banner();
    AdManager::On_Hide_Custom_Banner.raise();
    EXPECT_FALSE(banner_shown());
    // Goes through the manager instead of raising the event directly, which covers the path from a
    // banner request to the house banner while IsAdmobAvailable is false.
    manager->ShowBanner(SimpleBanner);
    engine->frame();
    EXPECT_TRUE(banner_shown());

    // The event is static and outlives the component, so a disabled banner must take its handler
    // off it.
    banner->object().set_active(false);
    EXPECT_FALSE(AdManager::On_Show_Custom_Banner.has_subscribers());
}

// Uses the base fixture directly, so no ads object is made, and banner_script is left unset. Two
// seconds of frames and the final disable take the panel through its enabled life and its shutdown
// without either.
TEST_F(HouseAdsTest, ABannerPanelWithoutTheAdsObjectOrABannerDoesNothing) {
    Object& panel = make("Panel", nullptr, false);
    BannerHandlerScript& handler = panel.add_component<BannerHandlerScript>();
    handler.MyBannerOption = BANNEROPTION::ShowBanner;
    handler.MyBannerTypeToShow = PauseBanner;
    panel.set_active(true);
    run_seconds(2.0f);
    panel.set_active(false);
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
}

}  // namespace
}  // namespace rl::test
