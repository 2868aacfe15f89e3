#pragma once
// A button of the settings that steps through the choices of one of the player's options
// (off and on, colour schemes, frame-rate caps); its label shows the choice's localized term.
// Vsync the display driver refused shows as on but not supported; the stored choice stays on.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

struct PlayerOption;
class Text;

class SettingChoice : public Component {
public:
    SettingChoice() { skip_frame_hooks(); }

    std::string key;                   ///< the option's stored key
    std::vector<std::string> choices;  ///< the terms shown, in order ("OFF", "ON")
    std::vector<int> values;           ///< stored per choice; empty: the choice's index
    Ref<Text> label;

    void on_enable() override;
    /// The button's press: the next choice, stored at once, with the click of every button.
    void next();
    /// The choice shown, 0-based.
    int chosen() const { return chosen_; }

    static void reflect(Reflect<SettingChoice>& r) {
        r.field("key", &SettingChoice::key)
            .field("choices", &SettingChoice::choices)
            .field("values", &SettingChoice::values)
            .field("label", &SettingChoice::label)
            .method("next", &SettingChoice::next);
    }

private:
    /// The option the key names, or nullptr when it names none or the values do not match the choices.
    const PlayerOption* option() const;
    int value_of(int choice) const;
    void show();
    int chosen_ = 0;
};

}  // namespace rl
