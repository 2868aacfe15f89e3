/*
 * Prepares the stored settings and holds the main menu back until it is let in. on_create settles
 * the values that depend on the build, and on_start uses them to seed missing settings before it
 * begins the background load. The consent answer, already stored or given in the dialog, leads
 * through consent_taken to the ads message and the waiting panel. The load may finish meanwhile,
 * but the menu takes over only after now_start.
 */
#include "game/menus/preloadingscene.h"

#include <string>

#include "game/promo/read_date.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_network.h"

namespace rl {
namespace {

constexpr int kDevCoins = 999999;
constexpr int kDevCoinsKept = 20;
constexpr int kStarDigits = 61;
constexpr int kTestingYear = 2010;  // a date long past, so development builds pass the date check

// Seeding writes only when the key is absent, so progress and choices from earlier runs survive
// each start.
void seed_int(Prefs& prefs, const std::string& key, int value) {
    if (!prefs.has_key(key)) prefs.set_int(key, value);
}
void seed_float(Prefs& prefs, const std::string& key, float value) {
    if (!prefs.has_key(key)) prefs.set_float(key, value);
}
void seed_string(Prefs& prefs, const std::string& key, const std::string& value) {
    if (!prefs.has_key(key)) prefs.set_string(key, value);
}

}  // namespace

void preloadingscene::reflect(Reflect<preloadingscene>& r) {
    r.field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us)
        .field("can_ignour_country", &preloadingscene::can_ignour_country)
        .field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins)
        .field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker)
        .field("ads_obj", &preloadingscene::ads_obj)
        .field("loading_panel", &preloadingscene::loading_panel)
        .field("dialog", &preloadingscene::dialog)
        .field("date_checker", &preloadingscene::date_checker)
        .field("default_coins", &preloadingscene::default_coins)
        .method("yes_consent", &preloadingscene::yes_consent)
        .method("start_loading", &preloadingscene::start_loading)
        .method("now_start", &preloadingscene::now_start)
        .method("consent_taken", &preloadingscene::consent_taken)
        .method("set_player_prefs", &preloadingscene::set_player_prefs);
}

void preloadingscene::set_testing_year() {
    if (Object* checker = date_checker.get())
        if (read_date* check = checker->get_component<read_date>()) check->expected_year = kTestingYear;
}

void preloadingscene::on_create() {
    // The ads object serves every scene after this one.
    if (Object* ads = ads_obj.get()) engine().keep_across_loads(*ads);
    // Both branches overwrite can_ignour_country and default_coins, so values set in the scene for
    // these two do not last. This has to happen before on_start, which copies the first to
    // ignore_country and seeds the coins from the second.
    if (engine().application().is_debug_build()) {
        if (!doNotAlterDateChecker) set_testing_year();
        can_ignour_country = true;
        default_coins = doNotIncreaseCoins ? kDevCoinsKept : kDevCoins;
    } else {
        default_coins = 10;
        can_ignour_country = false;
    }
}

void preloadingscene::on_start() {
    // The test is for the key's presence, not its value: a stored 0, meaning no, also counts as
    // answered, and the question is not asked again.
    if (engine().service<Prefs>().has_key("PlayerConsent")) {
        if (Object* d = dialog.get()) d->set_active(false);
        consent_taken();
    } else if (Object* d = dialog.get()) {
        d->set_active(true);
    }
    ignore_country = can_ignour_country;
    set_player_prefs();
    asyncOperation = engine().scenes().load_async(scenes::kMainMenu);
    // Keeps the loaded menu from replacing this scene until now_start sets the flag to true.
    asyncOperation->allow_scene_activation = false;
}

void preloadingscene::yes_consent(bool temp) {
    // The answer is passed on before consent_taken sends InitializeOrviaAds, so it is already set
    // when the ads object gets that message.
    engine().service<AdNetwork>().set_metadata("gdpr", "consent", temp ? "true" : "false");
    engine().service<Prefs>().set_int("PlayerConsent", temp ? 1 : 0);
    if (Object* d = dialog.get()) d->set_active(false);
    consent_taken();
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click", {}, Receiver::required);
}

void preloadingscene::consent_taken() {
    if (Object* ads = ads_obj.get()) ads->send_message("InitializeOrviaAds");
    start_loading();
}

void preloadingscene::start_loading() {
    if (Object* panel = loading_panel.get()) panel->set_active(true);
}

void preloadingscene::now_start() {
    // asyncOperation is empty until on_start has begun the load; a call before that does nothing.
    if (asyncOperation) asyncOperation->allow_scene_activation = true;
}

void preloadingscene::set_player_prefs() {
    Prefs& prefs = engine().service<Prefs>();
    // Written without the absent-key check, so weapon 1 is unlocked again at each start whatever
    // was stored.
    prefs.set_int(keys::weapon_unlocked(1), 1);
    for (int level = 1; level <= 5; ++level) seed_int(prefs, keys::level_fail_count(level), 1);
    for (const char* key : {"stars_value1", "stars_value2", "stars_value3"}) seed_string(prefs, key, std::string(kStarDigits, '0'));
    seed_int(prefs, "tutorial", 0);
    for (const char* key : {"Admob_ad_count", "Orvia_ad_count", "Home_ad_count", "Reward_ad_count"}) seed_int(prefs, key, 1);
    seed_int(prefs, "level_start_count", 1);
    seed_int(prefs, "consent", -1);
    seed_string(prefs, "which_country", "");
    seed_float(prefs, "fake_loading_time_factor", 6.0f);
    // Matters only when no coin count is stored: with 350 coins saved, a debug build keeps 350 and
    // does not grant 999999.
    seed_int(prefs, keys::kTotalCoins, default_coins);
    seed_float(prefs, "level_end_total_fps", 60.0f);
    seed_int(prefs, keys::kAirStrikeCount, 2);
    seed_int(prefs, keys::kMedicPackCount, 3);
    seed_int(prefs, "yes_no_rate_us", can_show_direct_rate_us ? 1 : -1);
    // The stored key and the running volume in GameManager1 are set together so that they agree
    // from the first run; when a value is already stored, neither is touched here.
    if (!prefs.has_key("sound_value")) {
        prefs.set_float("sound_value", 0.5f);
        GameManager1::sound_volume = 0.5f;
    }
    if (!prefs.has_key("music_value")) {
        prefs.set_float("music_value", 0.5f);
        GameManager1::music_volume = 0.5f;
    }
    seed_int(prefs, "grenade_count", 2);
    seed_int(prefs, "tut", 0);
    seed_int(prefs, "rate_us_pressed", 0);
    seed_float(prefs, keys::kSensitivity, 1.0f);
}

}  // namespace rl
