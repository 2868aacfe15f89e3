#pragma once
// Hides its object while the game does not count as released.
#include "platform/engine/reflect.h"

namespace rl {

class can_enable : public Component {
public:
    /// Shown whatever the release flag says.
    bool can_show_without_date = false;
    /// The language button, which is always shown.
    bool is_language_changer_button = false;

    void on_enable() override { hide_unless_released(); }
    void on_start() override { hide_unless_released(); }

    static void reflect(Reflect<can_enable>& r) {
        r.field("can_show_without_date", &can_enable::can_show_without_date)
            .field("is_language_changer_button", &can_enable::is_language_changer_button);
    }

private:
    void hide_unless_released();
};

}  // namespace rl
