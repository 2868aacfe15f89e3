#pragma once
// One upgrade row of a weapon's upgrade card: the stored level of one property on a bar, the
// price of the next level and its upgrade button, paid with the stored coins.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rl {

class inventory : public Component {
public:
    std::string inventory_name;       ///< the property: "clipsize", "damage", "zoom", ...
    int weapon_number = 1;
    int initial_value = 1;            ///< the level a new player starts at
    int final_value = 3;              ///< the highest level
    Ref<Text> upgrade_price_text;     ///< the next level's price, or "UPGRADED"
    Ref<Object> upgrade_btn;
    Ref<Object> not_enough_coinobj;   ///< may be unset
    Ref<ui::Image> bar_image;         ///< its fill shows the level, five levels fill it
    std::vector<int> upgrade_prices;  ///< element k is the price of reaching level k
    std::string weapon_name;          ///< the stored key of the level
    int next_invent_no = 0;           ///< the level an upgrade would reach

    void on_create() override;
    void on_enable() override { fill_bar(); }

    void upgrade_pressed();
    void fill_bar();
    /// Seeds the level with `initial_value`.
    void set_player_prefs();
    void show_total_coins();

    static void reflect(Reflect<inventory>& r);
};

}  // namespace rl
