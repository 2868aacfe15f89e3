/*
 * Covers the menu with a reward panel and restores what was there when the player confirms.
 * Enabling hides the showing menu panels and remembers one in prev_panel; ok_pressed brings it
 * back and picks the banner state to match.
 */
#include "game/ads/reward_coins.h"

#include "game/ads/ad_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace rl {
namespace {
// Looks at the object's own active flag, not its parents'; an unassigned reference counts as not
// shown.
bool shown(const Ref<Object>& object) {
    const Object* o = object.get();
    return o != nullptr && o->active_self();
}
}  // namespace

void reward_coins::reflect(Reflect<reward_coins>& r) {
    r.field("main_menu_panel", &reward_coins::main_menu_panel)
        .field("setting_menu_panel", &reward_coins::setting_menu_panel)
        .field("level_selection_panel", &reward_coins::level_selection_panel)
        .field("character_Selection", &reward_coins::character_Selection)
        .method("set_prev_panel", &reward_coins::set_prev_panel)
        .method("ok_pressed", &reward_coins::ok_pressed)
        .method("Show_Banner", &reward_coins::Show_Banner)
        .method("Hide_Banner", &reward_coins::Hide_Banner);
}

// The last of the menu panels that is showing is the one given back.
void reward_coins::on_enable() {
    ads_obj = engine().find_with_tag("ads_obj");
    for (const Ref<Object>* menu : {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &character_Selection}) {
        if (!shown(*menu)) continue;
        (*menu)->set_active(false);
        // With the main menu and level selection both showing, both are hidden and level selection
        // is remembered. With none showing, the earlier value stays.
        prev_panel = *menu;
    }
    Hide_Banner();
}

void reward_coins::ok_pressed() {
    object().set_active(false);
    if (Object* previous = prev_panel.get()) previous->set_active(true);
    // Tested after the restore above, so it sees the returned panel: level selection alone asks
    // for a banner, while the main menu or settings clears the flag.
    if (shown(main_menu_panel) || !shown(level_selection_panel)) {
        Hide_Banner();
    } else {
        Show_Banner(LevelSelectionBanner);
    }
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

void reward_coins::Show_Banner(BANNERTYPE Pr_BannerType) {
    if (Object* ads = ads_obj.get()) {
        if (AdManager* manager = ads->get_component<AdManager>()) manager->ShowBanner(Pr_BannerType);
    }
}

void reward_coins::Hide_Banner() {
    if (ads_obj) AdManager::IsBannerOnScreen = false;
}

}  // namespace rl
