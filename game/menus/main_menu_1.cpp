/*
 * Switches the main menu's panels and answers their buttons. on_start reads the stored settings
 * and picks the first panel; from then on a typical press swaps two panels and sends a click to
 * the camera. Settings are kept in Prefs, while the mute flags and the chosen level are also
 * copied to statics of GameManager1 and GameManager. Starting a level hands over to the loading
 * panel by a message, and leaving goes through exit, which may ask about rating or open the rating
 * panel first.
 */
#include "game/menus/main_menu_1.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/engagement/share.h"
#include "game/menus/level_unlocked_handler.h"
#include "game/menus/show_values.h"
#include "game/mission/game_manager.h"
#include "game/promo/links.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/link_opener.h"
#include "platform/ui/text.h"

namespace rl {
namespace {

// An empty reference is skipped, so a menu that lacks one of the panels still works with the rest.
void show(Ref<Object>& panel, bool on) {
    if (Object* o = panel.get()) o->set_active(on);
}
bool shown(const Ref<Object>& panel) {
    const Object* o = panel.get();
    return o != nullptr && o->active_self();
}
void caption(Object* label_object, const char* word) {
    if (label_object == nullptr) return;
    if (Text* label = label_object->get_component<Text>()) {
        label->set_text(word);
        label->set_term(word);
    }
}

}  // namespace

void main_menu_1::reflect(Reflect<main_menu_1>& r) {
    r.field("isMusicMute", &main_menu_1::isMusicMute)
        .field("isSoundMute", &main_menu_1::isSoundMute)
        .field("main_menu_panel", &main_menu_1::main_menu_panel)
        .field("setting_menu_panel", &main_menu_1::setting_menu_panel)
        .field("level_selection_panel", &main_menu_1::level_selection_panel)
        .field("Weapon_Selection", &main_menu_1::Weapon_Selection)
        .field("Weapon_Upgrade_panel", &main_menu_1::Weapon_Upgrade_panel)
        .field("languages_panel", &main_menu_1::languages_panel)
        .field("store_panel", &main_menu_1::store_panel)
        .field("rate_us_panel", &main_menu_1::rate_us_panel)
        .field("want_to_rate", &main_menu_1::want_to_rate)
        .field("reward_panel", &main_menu_1::reward_panel)
        .field("level_no", &main_menu_1::level_no)
        .field("levels_unlocked", &main_menu_1::levels_unlocked)
        .field("ads_obj", &main_menu_1::ads_obj)
        .field("once", &main_menu_1::once)
        .field("loading_panel", &main_menu_1::loading_panel)
        .method("play_btn_presssed", &main_menu_1::play_btn_presssed)
        .method("setting_btn_pressed", &main_menu_1::setting_btn_pressed)
        .method("back_of_setting_pressed", &main_menu_1::back_of_setting_pressed)
        .method("level_btn_pressed", &main_menu_1::level_btn_pressed)
        .method("LevelButtonPressed", &main_menu_1::LevelButtonPressed)
        .method("LockButtonPressed", &main_menu_1::LockButtonPressed)
        .method("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed)
        .method("music_clicked", &main_menu_1::music_clicked)
        .method("sound_clicked", &main_menu_1::sound_clicked)
        .method("language_change", &main_menu_1::language_change)
        .method("language_selection_panel", &main_menu_1::language_selection_panel)
        .method("language_has_been_changed", &main_menu_1::language_has_been_changed)
        .method("store_open", &main_menu_1::store_open)
        .method("close_reward_panel", &main_menu_1::close_reward_panel)
        .method("exit", &main_menu_1::exit)
        .method("yes_or_no", &main_menu_1::yes_or_no)
        .method("show_pop_up", &main_menu_1::show_pop_up)
        .method("rate_us_btn_pressed", &main_menu_1::rate_us_btn_pressed)
        .method("share_game", &main_menu_1::share_game)
        .method("share_close_main_menu_pressed", &main_menu_1::share_close_main_menu_pressed)
        .method("more_game_pressed", &main_menu_1::more_game_pressed)
        .method("open_more_games1", &main_menu_1::open_more_games1)
        .method("privacy_btn", &main_menu_1::privacy_btn)
        .method("fb_btn", &main_menu_1::fb_btn)
        .method("Show_Banner", &main_menu_1::Show_Banner)
        .method("Hide_Banner", &main_menu_1::Hide_Banner)
        .method("show_ad_with_date_checker", &main_menu_1::show_ad_with_date_checker)
        .method("show_ad_without_date_checker", &main_menu_1::show_ad_without_date_checker);
}

void main_menu_1::on_start() {
    ads_obj = Ref<Object>(engine().find_with_tag("ads_obj"));
    Prefs& prefs = engine().service<Prefs>();
    // The stored "yes" means muted, not switched on; any other text leaves the music on.
    isMusicMute = prefs.get_string(keys::kMusic) == "yes";
    isSoundMute = prefs.get_string(keys::kSound) == "yes";
    // The level grids read a missing number as 0, which opens no level. Storing 1 on the first
    // start makes level 1 playable.
    if (!prefs.has_key(keys::kLevelsUnlocked)) prefs.set_int(keys::kLevelsUnlocked, 1);
    levels_unlocked = prefs.get_int(keys::kLevelsUnlocked);
    // A one-time request left in a static: it is cleared as it is used, so the next start opens
    // the usual panel. It goes before the language question, which then waits for a later start.
    // Despite its name it opens the level selection.
    if (GameManager1::make_weapon_selection) {
        GameManager1::make_weapon_selection = false;
        swap(main_menu_panel, level_selection_panel);
    } else if (prefs.has_key("language_selected")) {
        swap(languages_panel, main_menu_panel);
    } else {
        // Asked once: leaving the panel without a choice still counts as chosen.
        prefs.set_int("language_selected", 1);
        swap(main_menu_panel, languages_panel);
    }
    engine().application().request_screen({.keep_awake = true, .auto_rotate = true, .target_frame_rate = 60});
    show_values::refresh_all(engine());
}

void main_menu_1::click() const {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

// Either side may be empty: the other panel is still hidden or shown.
void main_menu_1::swap(Ref<Object>& hide, Ref<Object>& show_panel) const {
    show(hide, false);
    show(show_panel, true);
}

void main_menu_1::quit() const { engine().application().quit(); }

void main_menu_1::play_btn_presssed() {
    swap(main_menu_panel, level_selection_panel);
    click();
}

void main_menu_1::setting_btn_pressed() {
    swap(main_menu_panel, setting_menu_panel);
    click();
    show_ad_with_date_checker(SettingsInterstitial);
}

void main_menu_1::back_of_setting_pressed() {
    swap(setting_menu_panel, main_menu_panel);
    click();
}

// The order matters. The level number goes into the static before the mission scene is asked for.
// The loading panel is shown before it gets the message, because enabling it clears its loaded
// flag, and its loading loop runs only while that flag is false.
void main_menu_1::start_level(int level) {
    level_no = level;
    GameManager::level_no = level;
    show(level_selection_panel, false);
    show(loading_panel, true);
    if (Object* panel = loading_panel.get()) panel->send_message("start_loading", Value(std::string(scenes::kMission)));
    click();
}

void main_menu_1::level_btn_pressed(int level_no_pressed) { start_level(level_no_pressed); }

// Takes the number from the handler that the level grids fill in, so a relabelled button starts
// the level it shows. A button without a handler starts nothing.
void main_menu_1::LevelButtonPressed(Object* PrButton) {
    if (PrButton == nullptr) return;
    if (const LevelUnlockedHandler* handler = PrButton->get_component<LevelUnlockedHandler>()) start_level(handler->MyLevel);
}

void main_menu_1::LockButtonPressed() {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("LockButton", {}, Receiver::required);
}

void main_menu_1::back_of_level_selection_pressed() {
    swap(level_selection_panel, main_menu_panel);
    click();
}

void main_menu_1::music_clicked(Object* button_clicked) {
    click();
    Prefs& prefs = engine().service<Prefs>();
    isMusicMute = !isMusicMute;
    prefs.set_string(keys::kMusic, isMusicMute ? "yes" : "no");
    GameManager1::isMusicMute = isMusicMute;
    prefs.set_float("music_value", isMusicMute ? 0.0f : 0.5f);
    caption(button_clicked, isMusicMute ? "OFF" : "ON");
}

void main_menu_1::sound_clicked(Object* button_clicked) {
    // Only switching sound on is heard.
    if (isSoundMute) click();
    Prefs& prefs = engine().service<Prefs>();
    // Flipped after the test above, which needs the state before the press. Switching back on
    // stores a volume of 0.8, whatever it was before.
    isSoundMute = !isSoundMute;
    prefs.set_string(keys::kSound, isSoundMute ? "yes" : "no");
    GameManager1::isSoundMute = isSoundMute;
    prefs.set_float("sound_value", isSoundMute ? 0.0f : 0.8f);
    caption(button_clicked, isSoundMute ? "OFF" : "ON");
}

void main_menu_1::language_change() {
    swap(main_menu_panel, languages_panel);
    click();
}

void main_menu_1::language_selection_panel(int lang_id) {
    // on_start checks merely that this key exists, so any id, even 0, keeps the language question
    // from coming back.
    engine().service<Prefs>().set_int("language_selected", lang_id);
    swap(languages_panel, main_menu_panel);
    click();
}

// Closes the panel like language_selection_panel but stores no id.
void main_menu_1::language_has_been_changed() {
    swap(languages_panel, main_menu_panel);
    click();
}

// Opens the store on its panel i over whichever menu panel is showing. The store is given the
// number before it is shown. Without a store the press does nothing, not even a click.
void main_menu_1::store_open(int i) {
    Object* store = store_panel.get();
    if (store == nullptr) return;  // the store comes with its own screens
    store->send_message("set_active_panel_no", Value(i));
    store->set_active(true);
    for (Ref<Object>* panel : {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection,
                               &Weapon_Upgrade_panel}) {
        // A panel must be tested and reported before it is hidden, or it would no longer count as
        // shown. Opened from the settings, the store is told of the settings panel alone.
        if (!shown(*panel)) continue;
        if (Object* tagged = engine().find_with_tag("store")) tagged->send_message("set_prev_panel", Value(panel->get()));
        show(*panel, false);
    }
    click();
}

void main_menu_1::close_reward_panel() {
    swap(reward_panel, main_menu_panel);
    show_values::refresh_all(engine());
    click();
}

// Decides by the stored rating answer. With -1 the first press asks the question and stops there;
// once then lets a second press through to the ad and the quit. With 1 the ad is followed by the
// rating panel and the game stays open. With 0, or no answer stored, the ad is followed by the
// quit.
void main_menu_1::exit() {
    click();
    const int answer = engine().service<Prefs>().get_int("yes_no_rate_us", 0);
    if (!once && answer == -1) {
        show(want_to_rate, true);
        once = true;
        return;
    }
    show_ad_with_date_checker(ExitInterstitial);
    if (answer == 1) {
        show(rate_us_panel, true);  // its own close button quits
        return;
    }
    quit();
}

// Takes 0 for no and 1 for yes; another value clicks but leaves the question open. The answer is
// stored before the game quits, and exit reads it next time: after a yes it opens the rating panel
// again, after a no it does not ask.
void main_menu_1::yes_or_no(int temp) {
    click();
    if (temp != 0 && temp != 1) return;
    show(want_to_rate, false);
    engine().service<Prefs>().set_int("yes_no_rate_us", temp);
    if (temp == 0) quit();
    else show(rate_us_panel, true);
}

void main_menu_1::show_pop_up() { show(rate_us_panel, true); }

void main_menu_1::rate_us_btn_pressed() {
    engine().service<LinkOpener>().open(links::rate_us_link);
    // Records that the button was pressed, not that a rating was given.
    engine().service<Prefs>().set_int("rate_us_pressed", 1);
    click();
}

void main_menu_1::share_game() {
    // Without a Share object in the scene the press just clicks.
    if (Share* share = engine().find_object_of_type<Share>()) share->share_game();
    click();
}

void main_menu_1::share_close_main_menu_pressed() {
    quit();
    click();
}

void main_menu_1::more_game_pressed() {
    engine().service<LinkOpener>().open(links::more_games_link);
    click();
}

void main_menu_1::open_more_games1() {
    engine().service<LinkOpener>().open(links::more_games_link1);
    click();
}

void main_menu_1::privacy_btn() {
    engine().service<LinkOpener>().open(links::privacy_link);
    click();
}

// Differs from show_ad_without_date_checker in the last argument alone. If the ads object or its
// manager is missing no ad is asked for and the caller carries on, so the settings still open and
// the game can still quit.
void main_menu_1::show_ad_with_date_checker(INTERSTITIALTYPE Pr_InitType) {
    if (Object* ads = ads_obj.get())
        if (AdManager* manager = ads->get_component<AdManager>()) manager->ShowInterstitial(Pr_InitType, true);
}

void main_menu_1::show_ad_without_date_checker(INTERSTITIALTYPE Pr_InitType) {
    if (Object* ads = ads_obj.get())
        if (AdManager* manager = ads->get_component<AdManager>()) manager->ShowInterstitial(Pr_InitType, false);
}

}  // namespace rl
