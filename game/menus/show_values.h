#pragma once
// A value display: writes the player's coins, star total, medic kits or air strikes from the
// stored settings. Whatever changes a count refreshes every display with refresh_all.
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

enum class value_type : int { coins = 0, stars = 1, medic = 2, airstrike = 3 };

class show_values : public Component {
public:
    value_type type = value_type::coins;
    int coins_count = 0;
    int medic = 0;
    int airstrike = 0;
    Ref<Text> text;     ///< where the value is written
    int total_str = 0;  ///< the last star total

    void on_create() override;
    void on_start() override { show(); }
    void on_enable() override { show(); }

    void show();
    /// The star total of the three stored star strings.
    int cal_stars();

    /// Calls show() on every value display of the running scenes.
    static void refresh_all(Engine& engine);

    static void reflect(Reflect<show_values>& r);
};

}  // namespace rl
