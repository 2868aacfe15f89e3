/*
 * Keeps three copies of one volume in step: the stored key, the slider and the static variable.
 * The stored key leads, and set_value copies it to the other two.
 */
#include "game/audio/volume_slider.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"

namespace rl {

void VolumeSlider::set_value() {
    Prefs& prefs = engine().service<Prefs>();
    float value = 0.5f;
    if (prefs.has_key(key_)) {
        value = prefs.get_float(key_);
    } else {
        prefs.set_float(key_, value);
    }
    // Without notifying, so showing the value does not store it again.
    if (Slider* slider = sen_slider.get()) slider->set_value_without_notify(value);
    static_volume_ = value;
}

// Stores first, then reads back: a slider at 1.4 is stored as 1.0 and shown as 1.0.
void VolumeSlider::on_slider_change() {
    if (Slider* slider = sen_slider.get()) {
        engine().service<Prefs>().set_float(key_, std::clamp(slider->value, 0.0f, 1.0f));
    }
    set_value();
}

}  // namespace rl
