/*
 * Binds a slider to one stored option, looked up by its key on each use. on_enable reads the
 * option and hands the bar its range and value; changed writes a moved value and refreshes the
 * text. When the key names no option, both leave the slider and text as they are.
 */
#include "game/menus/setting_slider.h"

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace rl {

const PlayerOption* SettingSlider::option() const {
    const PlayerOption* found = options::find(key);
    if (found == nullptr) log::warning("SettingSlider on '" + object().path() + "': no option with the key '" + key + "'; the slider stores nothing");
    return found;
}

void SettingSlider::show(float value) {
    Text* label = value_text.get();
    if (label == nullptr) return;
    char number[32];
    // The decimals field sets the precision: 1.5 with one decimal and the unit "x" reads "1.5x".
    std::snprintf(number, sizeof number, "%.*f", decimals, static_cast<double>(value));
    label->set_text(number + unit);
}

void SettingSlider::on_enable() {
    const PlayerOption* stored = option();
    Slider* bar = slider.get();
    if (stored == nullptr || bar == nullptr) return;
    const float value = stored->read(engine().service<Prefs>());
    // The range goes in before the value, so the new value never meets the range of an earlier
    // setup.
    bar->min_value = stored->min_value;
    bar->max_value = stored->max_value;
    bar->whole_numbers = stored->whole;
    // Without notifying: showing the stored value is no change of it.
    bar->set_value_without_notify(value);
    show(value);
}

void SettingSlider::changed(float value) {
    // The text shows what write returns, not the raw slider position.
    if (const PlayerOption* stored = option()) show(stored->write(engine().service<Prefs>(), value));
}

}  // namespace rl
