/*
 * Picks one of two sprites from a stored setting at start and when a button's method is called.
 */
#include "game/ui_motion/sprite_switch.h"

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void sprite_switch::on_start() {
    image_com = get_component<ui::Image>();
    show_by(keys::kSound);
}

void sprite_switch::sprite_swap() { show_by(keys::kMusic); }

void sprite_switch::sprite_swap2() { show_by(keys::kSound); }

void sprite_switch::show_by(const char* key) {
    ui::Image* image = image_com.get();
    if (image == nullptr) return;
    // Just the exact text "yes" selects `image_2`; other stored text gives `image_1`.
    image->set_sprite(engine().service<Prefs>().get_string(key) == "yes" ? image_2 : image_1);
}

}  // namespace rl
