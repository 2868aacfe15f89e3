/*
 * Sets a switch's caption from its stored setting on each enabling; without a label or key the
 * caption stays untouched.
 */
#include "game/menus/switch_caption.h"

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void switch_caption::on_enable() {
    Text* caption = label.get();
    if (caption == nullptr || key.empty()) return;
    const char* word = engine().service<Prefs>().get_string(key) == "yes" ? "OFF" : "ON";
    caption->set_text(word);
    caption->set_term(word);
}

}  // namespace rl
