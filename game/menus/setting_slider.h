#pragma once
// A slider of the settings bound to one of the player's options by its key: it spans the
// option's range, shows the stored value beside it and stores every move at once.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class Slider;
class Text;
struct PlayerOption;

class SettingSlider : public Component {
public:
    SettingSlider() { skip_frame_hooks(); }

    std::string key;          ///< the option's stored key ("opt_field_of_view", ...)
    Ref<Slider> slider;
    Ref<Text> value_text;     ///< optional: the value as the player reads it
    std::string unit;         ///< after the number: "%", "°", "x"
    int decimals = 0;

    void on_enable() override;
    /// The slider's value-changed event.
    void changed(float value);

    static void reflect(Reflect<SettingSlider>& r) {
        r.field("key", &SettingSlider::key)
            .field("slider", &SettingSlider::slider)
            .field("value_text", &SettingSlider::value_text)
            .field("unit", &SettingSlider::unit)
            .field("decimals", &SettingSlider::decimals)
            .method("changed", &SettingSlider::changed);
    }

private:
    const PlayerOption* option() const;
    void show(float value);
};

}  // namespace rl
