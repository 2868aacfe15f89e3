/*
 * Drives a button that trades a rewarded video for coins, a level, a weapon or ammo. On enabling,
 * it finds the ads object and hides the offer if it cannot be served; a press asks AdManager for a
 * video and leaves this object as the pending offer. OrviaAds later calls VideoAdCompleted, which
 * pays according to the same scene flags. Those flags are tested in a fixed order, so the first
 * one set decides when several are.
 */
#include "game/ads/reward_video_interface.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl {
namespace {
void set_shown(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->set_active(shown);
}
}  // namespace

void reward_video_interface::reflect(Reflect<reward_video_interface>& r) {
    r.field("num", &reward_video_interface::num)
        .field("is_double_coins", &reward_video_interface::is_double_coins)
        .field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable)
        .field("random_coins_or_not", &reward_video_interface::random_coins_or_not)
        .field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give)
        .field("random_range_start", &reward_video_interface::random_range_start)
        .field("random_range_end", &reward_video_interface::random_range_end)
        .field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward)
        .field("coins_text", &reward_video_interface::coins_text)
        .field("Ads_Obj", &reward_video_interface::Ads_Obj)
        .field("IsUnlockLevels", &reward_video_interface::IsUnlockLevels)
        .field("IsUnlockCarsOrWeapons", &reward_video_interface::IsUnlockCarsOrWeapons)
        .field("IsGetAmmoButton", &reward_video_interface::IsGetAmmoButton)
        .field("PanelToOffAfterAd_GetAmmo", &reward_video_interface::PanelToOffAfterAd_GetAmmo)
        .field("LevelSelection", &reward_video_interface::LevelSelection)
        .method("double_coins_pressed", &reward_video_interface::double_coins_pressed)
        .method("VideoAdCompleted", &reward_video_interface::VideoAdCompleted)
        .method("panel_close_button", &reward_video_interface::panel_close_button)
        .method("Weaponpanel_close_button", &reward_video_interface::Weaponpanel_close_button)
        .method("OffPanelIfAdGetAmmoNotAvailable", &reward_video_interface::OffPanelIfAdGetAmmoNotAvailable);
}

// Null when the ads object is missing or carries no AdManager; callers must check.
AdManager* reward_video_interface::ads() const {
    Object* holder = Ads_Obj.get();
    return holder != nullptr ? holder->get_component<AdManager>() : nullptr;
}

bool reward_video_interface::online() const { return engine().application().internet_reachable(); }

bool reward_video_interface::victory_video_available() const {
    AdManager* manager = ads();
    return manager != nullptr && manager->IsRewardedVideiLoaded_Victory();
}

void reward_video_interface::on_start() {
    if (online()) return;
    // An ammo offer closes its separate panel, while the other kinds hide the button object
    // itself.
    if (IsGetAmmoButton) {
        set_shown(PanelToOffAfterAd_GetAmmo, false);
    } else {
        object().set_active(false);
    }
}

void reward_video_interface::on_enable() {
    Ads_Obj = engine().find_with_tag("ads_obj");
    if (!online()) {
        if (!IsGetAmmoButton) {
            object().set_active(false);
            return;
        }
        // The availability check answers false without a connection, so an offline ammo offer ends
        // with its panel closed.
        if (!victory_video_available()) set_shown(PanelToOffAfterAd_GetAmmo, false);
    }
    // This matters online: an ammo offer with no video available closes its panel. If the ads
    // object was not found, the panel is left as it is.
    if (Ads_Obj && IsGetAmmoButton && !IsUnlockLevels && !IsUnlockCarsOrWeapons && !victory_video_available()) {
        set_shown(PanelToOffAfterAd_GetAmmo, false);
    }
}

// The offer records itself after asking: the show answers in a later frame.
void reward_video_interface::double_coins_pressed() {
    // Holds the AdManager method to call, so the choice of offer stays apart from the null checks
    // below. With no offer flag set, the press returns before hiding or asking for anything.
    void (AdManager::*request)() = nullptr;
    if (is_double_coins) {
        object().set_active(false);
        request = &AdManager::ShowRewardVideoAd_Victory;
    } else if (is_any_panel_to_enable || IsUnlockCarsOrWeapons || IsUnlockLevels) {
        object().set_active(false);
        request = &AdManager::ShowRewardVideoAd_NotEnoughCoins;
    } else if (IsGetAmmoButton) {
        set_shown(PanelToOffAfterAd_GetAmmo, false);
        request = &AdManager::ShowRewardVideoAd_Victory;
    } else {
        return;
    }
    if (!Ads_Obj) return;
    if (AdManager* manager = ads()) {
        (manager->*request)();
        manager->DoubleCoinsButtonObj = &object();
    }
}

void reward_video_interface::VideoAdCompleted() {
    Prefs& prefs = engine().service<Prefs>();
    if (is_double_coins) {
        // Looked up at payment time; the coins are added by whatever handles the message on the
        // GUI's object, and without a GUI none is sent.
        ingameGUI_script = engine().find_object_of_type<InGameGUI>();
        if (InGameGUI* gui = ingameGUI_script.get()) gui->object().send_message("reward_video_add_coins");
        object().set_active(false);
    } else if (is_any_panel_to_enable) {
        pay_coins();
    } else if (IsUnlockLevels) {
        // A missing key reads as 1, the first level being open from the start, so the first reward
        // stores 2.
        prefs.set_int(keys::kLevelsUnlocked, prefs.get_int(keys::kLevelsUnlocked, 1) + 1);
        set_shown(panel_to_enable_for_reward, true);
        set_shown(LevelSelection, false);
    } else if (IsUnlockCarsOrWeapons) {
        set_shown(panel_to_enable_for_reward, true);
        // Two separate records: one marks weapon num as unlocked, the other makes it the selected
        // weapon.
        prefs.set_int(keys::weapon_unlocked(num), 1);
        prefs.set_int(keys::kWeaponSelected, num);
    }
}

void reward_video_interface::pay_coins() {
    set_shown(panel_to_enable_for_reward, true);
    // One amount feeds both the label and the balance, so a random reward must be drawn once. With
    // a fixed reward of 50 and a balance of 200, the label reads 50 and 250 is stored.
    const int amount = random_coins_or_not ? random().range(random_range_start, random_range_end) : how_much_coins_to_give;
    if (Text* label = coins_text.get()) label->set_text(std::to_string(amount));
    Prefs& prefs = engine().service<Prefs>();
    prefs.set_int(keys::kTotalCoins, prefs.get_int(keys::kTotalCoins) + amount);
}

void reward_video_interface::panel_close_button() { set_shown(panel_to_enable_for_reward, false); }
void reward_video_interface::Weaponpanel_close_button() { set_shown(panel_to_enable_for_reward, false); }
// Closes the ammo panel, not the reward panel that the two close buttons above act on.
void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() { set_shown(PanelToOffAfterAd_GetAmmo, false); }

}  // namespace rl
