#pragma once
// rate_us_panel: the buttons of the rating panels, in the main menu and at a mission's end.
#include "platform/engine/reflect.h"

namespace rl {

class rate_us_panel : public Component {
public:
    /// Opens the game's store page and remembers that the player went there.
    void rate_us_pressed();
    void rate_us_ingame_pressed();
    void close_ingame_pressed();
    /// The main menu's panel comes up on the way out, so closing it quits.
    void close_main_menu_pressed();

    static void reflect(Reflect<rate_us_panel>& r) {
        r.method("rate_us_pressed", &rate_us_panel::rate_us_pressed)
            .method("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed)
            .method("close_ingame_pressed", &rate_us_panel::close_ingame_pressed)
            .method("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed);
    }

private:
    void click();
};

}  // namespace rl
