/*
 * Keeps a slider and the stored sensitivity in step, the slider holding half the stored number.
 */
#include "game/menus/sensitivity_value.h"

#include <algorithm>

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {
constexpr float kLowest = 0.1f;
constexpr float kHighest = 2.0f;
}  // namespace

void sensitivity_value::set_value() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(keys::kSensitivity)) prefs.set_float(keys::kSensitivity, 1.0f);
    // Without notifying: the slider's own event would come straight back here.
    if (Slider* slider = sen_slider.get()) slider->set_value_without_notify(prefs.get_float(keys::kSensitivity) / 2.0f);
}

void sensitivity_value::on_slider_change() {
    const Slider* slider = sen_slider.get();
    if (slider == nullptr) return;
    // Slider 0.5 stores 1.0. Slider 0 is raised to the lowest 0.1, and set_value then moves the
    // slider to 0.05 to show what was really stored.
    engine().service<Prefs>().set_float(keys::kSensitivity, std::clamp(slider->value * 2.0f, kLowest, kHighest));
    set_value();
}

}  // namespace rl
