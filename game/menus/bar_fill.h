#pragma once
// A weapon stat bar on the weapon screens: the stored level of one stat of one weapon, five
// levels filling the bar. Shown, it also passes the level on as the next mission's clip size.
#include <string>

#include "platform/engine/reflect.h"
#include "platform/ui/image.h"

namespace rl {

class bar_fill : public Component {
public:
    std::string inventory_name;  ///< the stat: "clipsize", "damage", "zoom", ...
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<ui::Image> bar_image;
    std::string weapon_name;     ///< the stored key it reads

    void on_create() override;
    void on_enable() override { fill_bar(); }

    void fill_bar();
    /// Seeds the stat's level with `initial_value`.
    void set_player_prefs();

    static void reflect(Reflect<bar_fill>& r) {
        r.field("inventory_name", &bar_fill::inventory_name)
            .field("weapon_number", &bar_fill::weapon_number)
            .field("initial_value", &bar_fill::initial_value)
            .field("final_value", &bar_fill::final_value)
            .field("bar_image", &bar_fill::bar_image)
            .field("weapon_name", &bar_fill::weapon_name)
            .method("fill_bar", &bar_fill::fill_bar)
            .method("set_player_prefs", &bar_fill::set_player_prefs);
    }
};

}  // namespace rl
