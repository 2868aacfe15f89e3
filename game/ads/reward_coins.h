#pragma once
// A menu panel that stands in for the current menu panel while a reward is shown, and gives it
// back when the player confirms.
#include "game/ads/ad_types.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class Object;

class reward_coins : public Component {
public:
    Ref<Object> main_menu_panel;
    Ref<Object> setting_menu_panel;
    Ref<Object> level_selection_panel;
    Ref<Object> character_Selection;

    void set_prev_panel(Object* setter_obj) { prev_panel = setter_obj; }
    void ok_pressed();
    void Show_Banner(BANNERTYPE Pr_BannerType);
    void Hide_Banner();

    void on_enable() override;

    static void reflect(Reflect<reward_coins>& r);

private:
    Ref<Object> prev_panel;
    Ref<Object> ads_obj;
};

}  // namespace rl
