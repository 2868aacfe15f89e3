// The mission's end: the decision, the coins, stored progress, gifts and the result panels.
#include <string>

#include "game/engagement/rate_us_check.h"
#include "game/engagement/share.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/promo/links.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/link_opener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace rl {
namespace {

// A reference that is unset or whose object is gone is passed over, so a scene may leave out a
// panel and the rest of the end sequence still runs.
void show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->set_active(shown);
}

void set_text(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) t->set_text(std::to_string(value));
}

// Tested against the stored running count, which goes up by one with each win, not against the
// level number.
constexpr int kArmourEveryRuns = 7;
constexpr int kAirStrikesForLevel = 9;

}  // namespace

// The outcome is fixed at once, but the scoring and Mode 2 follow a second later, so for that
// second decided() is already true while the result panels are not up yet. The two delayed calls
// find their methods by name, so renaming either method means changing its string here too.
void InGameGUI::game_is_ended(bool status) {
    engine().service<Prefs>().set_int(keys::kPlayingFirstTime, 0);
    if (is_game_ended) return;
    game_status = status;
    is_game_ended = true;
    play_clip(status ? MissionComplete : MissionFailed, true);
    invoke("calculate_scores", 1.0f);
    invoke("make_game_end_mode", 1.0f);
    engine().services().reach_safe_point();
}

int InGameGUI::mission_coins() {
    // Drawn once per mission, so each soldier of a mission pays the same. With R = 22, 10
    // soldiers, 3 head shots, 1 humvee and 1 helicopter give 5 + 220 + 10 + 15 = 250.
    const int R = random().range(20, 25);
    // The kill counts are the members, so calculate_scores must copy them from GameManager before
    // it calls this.
    int coins = infantry_units_killed * 5 + R * soldier_killed + heli_destroyed * 10 + head_shot_count * 5;
    // A missing "levels_unlocked" means only the first level is open.
    if (level_no >= engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 1)) coins += level_no * 5 + 20;
    return coins;
}

// The steps build on each other: counts first, then the coins made from them, then store_win,
// which banks the coins. A lost mission gets its coins worked out too, but they are neither stored
// nor written to a label here.
void InGameGUI::calculate_scores() {
    turn_auto_shoot_off();
    show(Weapons, false);
    if (game_starter* starter = StarterScript.get()) show(starter->FpsPlayer, false);
    show_gameplay_canvas(false);
    soldier_killed = GameManager::soldier_killed;
    head_shot_count = GameManager::head_shot_count;
    infantry_units_killed = GameManager::humvee_destroyed;
    heli_destroyed = GameManager::heli_destroyed;
    // Must come before store_win, which raises the stored level: after that, a first win would
    // look like a replay and lose its bonus. At level 4 with 4 unlocked the bonus is 4 * 5 + 20 =
    // 40.
    total_coins = mission_coins();
    show(ingame_penel, false);
    show(pause_panel, false);
    show(scrath_panel, false);
    if (game_status) {
        store_win();
        show(level_success_panel, true);
        set_text(game_end_total_coins, total_coins);
        set_text(game_end_enimies_killed_count, GameManager::soldier_killed);
        if (GameManager::level_no > 3) oprn_rate_check();
    } else {
        show(level_fail_panel, true);
    }
    show_ad_without_date_checker(LevelEndInterstitial);
    engine().services().reach_safe_point();  // the mission's progress is safe on disk from here
}

void InGameGUI::show_gift_panel(Object& panel) {
    IsGiftShown = true;
    show(Radar, false);
    if (InGameCanvas) {
        if (Canvas* canvas = InGameCanvas->get_component<Canvas>()) canvas->set_render_mode("camera");
    }
    panel.set_active(true);
}

void InGameGUI::store_win() {
    Prefs& prefs = engine().service<Prefs>();
    prefs.set_int(keys::kTutFirstLevel, 1);
    prefs.set_int(keys::kTotalCoins, prefs.get_int(keys::kTotalCoins) + total_coins);
    const int unlocked = prefs.get_int(keys::kLevelsUnlocked, 1);
    unlocked_before_win_ = unlocked;
    // Replaying an earlier level opens nothing. Winning level 9 with 9 unlocked adds 3 air strikes
    // and stores 10, so the air strikes can't be earned again by replaying it.
    if (level_no >= unlocked) {
        if (unlocked == kAirStrikesForLevel) prefs.set_int(keys::kAirStrikeCount, prefs.get_int(keys::kAirStrikeCount) + 3);
        prefs.set_int(keys::kLevelsUnlocked, unlocked + 1);
    }
    const int gift_level = GameManager::level_no;
    // GiftWeaponPanel is indexed by level number, so the range is checked first; a level past its
    // end or with an empty entry has no gift.
    Object* gift = gift_level >= 0 && gift_level < static_cast<int>(GiftWeaponPanel.size())
                       ? GiftWeaponPanel[static_cast<std::size_t>(gift_level)].get()
                       : nullptr;
    // The stored key limits each level's weapon gift to one showing. The flag is static and
    // outlives the scene, so it is cleared here when no weapon is given; the armour step below may
    // set it again.
    if (gift == nullptr || prefs.has_key(keys::gift_weapon(gift_level))) {
        IsGiftShown = false;
    } else {
        show_gift_panel(*gift);
        prefs.set_int(keys::gift_weapon(gift_level), 1);
    }
    const int running = prefs.get_int(keys::kRunningLevel, 1) + 1;
    prefs.set_int(keys::kRunningLevel, running);
    // Counting from the default of 1, the sixth win reaches 7 and lifts armour from 100 to 110,
    // and the one at 14 lifts it to 121. The armour grows even when there is no panel to show it.
    if (running % kArmourEveryRuns == 0) {
        if (ArmourUpgradedPanel) show_gift_panel(*ArmourUpgradedPanel);
        const float armour = prefs.get_float(keys::kPlayerArmour, 100.0f);
        prefs.set_float(keys::kPlayerArmour, armour + armour * 0.1f);
    }
}

// ---- rating ----

void InGameGUI::oprn_rate_check() {
    // -1 puts the question to the player, 1 goes straight on to the rate and share panels, and a
    // stored 0 does nothing more.
    const int answer = engine().service<Prefs>().get_int(keys::kYesNoRateUs);
    if (answer == -1) show(want_to_rate, true);
    else if (answer == 1) check_is_heyzap_avail();
}

// Once the rate button has been pressed, its stored flag outranks the level tests and both panels
// stay hidden. Otherwise level 8 shows the rate panel, while level 5 hides it.
void InGameGUI::check_is_heyzap_avail() {
    if (engine().service<Prefs>().get_int(keys::kRateUsPressed, 0) != 0) {
        ++rate_us_iterator;
        show(rate_us_panel, false);
        show(share_us_panel, false);
    } else if (GameManager::level_no == 1) {
        should_show_rate_us = true;
        show(rate_us_panel, true);
    } else if (GameManager::level_no % 4 == 0) {
        ++rate_us_iterator;
        should_show_rate_us = false;
        show(rate_us_panel, true);
    } else {
        ++rate_us_iterator;
        show(rate_us_panel, false);
        show(share_us_panel, false);
    }
}

// The answer is stored before it is acted on, so oprn_rate_check follows it from then on. Any
// value but 0 or 1 only clicks.
void InGameGUI::yes_or_no(int temp) {
    if (temp == 0 || temp == 1) {
        show(want_to_rate, false);
        engine().service<Prefs>().set_int(keys::kYesNoRateUs, temp);
        // The rate-us check of the scene takes over on a "no"; without one there is nothing to do.
        if (temp == 0) {
            if (rate_us_check* check = engine().find_object_of_type<rate_us_check>()) check->Do_Rate_Us_Things();
        }
        else check_is_heyzap_avail();
    }
    click();
}

void InGameGUI::success_effect_completed() {
    if (GameManager::level_no > 3) oprn_rate_check();
}

void InGameGUI::rate_us_pressed() {
    engine().service<LinkOpener>().open(links::rate_us_link);
    engine().service<Prefs>().set_int(keys::kRateUsPressed, 1);
    click();
}

// ---- leaving and rewards ----

void InGameGUI::next_button_pressed() {
    engine().time().set_time_scale(1.0f);
    // The static copy carries the new level across the scene change, which this object's own
    // member does not survive.
    level_no += 1;
    GameManager::level_no = level_no;
    GameManager1::make_weapon_selection = true;
    load_through(loading_obj, "start_loading", scenes::kMainMenu);
    click();
}

void InGameGUI::buy_button_pressed() {
    open_store_from(level_fail_panel);
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("play_click_sound");
}

void InGameGUI::reward_video_add_coins() {
    Prefs& prefs = engine().service<Prefs>();
    // store_win has already banked the coins once, so adding the same amount again makes the
    // double: with 250 shown, 250 more are stored and the labels read 500. The addition has to
    // come before total_coins is doubled.
    prefs.set_int(keys::kTotalCoins, prefs.get_int(keys::kTotalCoins) + total_coins);
    show(doubled_panel, true);
    total_coins *= 2;
    set_text(double_coins_text, total_coins);
    set_text(game_end_total_coins, total_coins);
}

void InGameGUI::ok_pressed_doubled() {
    show(doubled_panel, false);
    click();
}

void InGameGUI::share_game() {
    Prefs& prefs = engine().service<Prefs>();
    prefs.set_int(keys::kShareUsPrompt, 1);
    simple_share();
    // The mission's coins are already banked, so just the 100 is added to the store; total_coins
    // rises with it to keep the result label in step.
    prefs.set_int(keys::kTotalCoins, prefs.get_int(keys::kTotalCoins) + 100);
    total_coins += 100;
    set_text(game_end_total_coins, total_coins);
    click();
    show(share_us_panel, false);
    show(share_added_coins, true);
    click();
}

void InGameGUI::simple_share() {
    if (Share* share = engine().find_object_of_type<Share>()) share->share_game();
}

void InGameGUI::share_close_btn() {
    show(share_us_panel, false);
    click();
}

void InGameGUI::ok_pressed_share_added_coins() {
    show(share_us_panel, false);
    show(share_added_coins, false);
    click();
}

// Closes the panel handed in and takes back the flag set by show_gift_panel; the flag is cleared
// even when the panel is null.
void InGameGUI::GiftOkPressed(Object* PrObj) {
    if (PrObj != nullptr) PrObj->set_active(false);
    IsGiftShown = false;
    click();
}

}  // namespace rl
