#pragma once
// The clip-size blips of a weapon card: one blip per clip-size level reached, with the price
// of the next level beside its upgrade button until the last level.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class clip_size_controller : public Component {
public:
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Text> upgrade_price_text;
    Ref<Object> upgrade_btn;
    std::vector<Ref<Object>> blips;   ///< element j shows from level j on; element 0 is left alone
    std::vector<int> upgrade_prices;  ///< element k is the price of reaching level k
    std::string weapon_name;          ///< the weapon number in decimal

    void on_create() override;
    void on_enable() override { activate_blips(); }

    void activate_blips();
    /// Seeds the clip-size level with `initial_value`.
    void set_player_prefs();

    static void reflect(Reflect<clip_size_controller>& r) {
        r.field("weapon_number", &clip_size_controller::weapon_number)
            .field("initial_value", &clip_size_controller::initial_value)
            .field("final_value", &clip_size_controller::final_value)
            .field("upgrade_price_text", &clip_size_controller::upgrade_price_text)
            .field("upgrade_btn", &clip_size_controller::upgrade_btn)
            .field("blips", &clip_size_controller::blips)
            .field("upgrade_prices", &clip_size_controller::upgrade_prices)
            .field("weapon_name", &clip_size_controller::weapon_name)
            .method("activate_blips", &clip_size_controller::activate_blips)
            .method("set_player_prefs", &clip_size_controller::set_player_prefs);
    }

private:
    std::string key() const;
};

}  // namespace rl
