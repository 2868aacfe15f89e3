#pragma once
// The subtitles' switch in the settings: its button's caption says "ON" or "OFF" and a press
// flips the stored setting.
#include "platform/engine/reflect.h"

namespace rl {

class Text;

class SubtitlesSwitch : public Component {
public:
    Ref<Text> caption;  ///< the button's label

    void on_enable() override { show_state(); }
    /// The button's press: switches subtitles on or off, with the click of every button.
    void toggle();

    static void reflect(Reflect<SubtitlesSwitch>& r);

private:
    void show_state();
};

}  // namespace rl
