#pragma once
// The weapon-upgrade panel: the upgrade card of the weapon the selection panel asked for.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class weapons_upgrade : public Component {
public:
    int current_weapon = 0;
    std::vector<Ref<Object>> guns;  ///< element n is weapon n's upgrade card
    Ref<Object> weapons_selection_panel;

    void on_enable() override;

    void back_pressed();
    /// Shows only card `num` (of all the elements, 0 included).
    void activate_weapon(int num);
    void disable_all();
    void show_total_coins();

    static void reflect(Reflect<weapons_upgrade>& r) {
        r.field("current_weapon", &weapons_upgrade::current_weapon)
            .field("guns", &weapons_upgrade::guns)
            .field("weapons_selection_panel", &weapons_upgrade::weapons_selection_panel)
            .method("back_pressed", &weapons_upgrade::back_pressed)
            .method("activate_weapon", &weapons_upgrade::activate_weapon)
            .method("disable_all", &weapons_upgrade::disable_all)
            .method("show_total_coins", &weapons_upgrade::show_total_coins);
    }
};

}  // namespace rl
