#pragma once
// A volume slider: shows a stored volume and the matching static, and stores what the player
// sets, clamped to 0..1. A key not yet seeded starts at 0.5.
#include "platform/engine/reflect.h"
#include "platform/ui/slider.h"

namespace rl {

class VolumeSlider : public Component {
public:
    Ref<Slider> sen_slider;

    void on_enable() override { set_value(); }
    void on_start() override { set_value(); }
    /// The slider's value-changed event.
    void on_slider_change();
    /// Reads the key (seeding 0.5) onto the slider and into the static volume.
    void set_value();

protected:
    VolumeSlider(const char* key, float& static_volume) : key_(key), static_volume_(static_volume) {}

    template <class T>
    static void reflect_common(Reflect<T>& r) {
        r.field("sen_slider", &T::sen_slider)
            .method("on_slider_change", &T::on_slider_change)
            .method("set_value", &T::set_value);
    }

private:
    const char* key_;
    float& static_volume_;
};

}  // namespace rl
