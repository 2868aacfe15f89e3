/*
 * Keeps one weapon stat's stored level present and draws it as a bar, reading the store afresh
 * each time the component is enabled.
 */
#include "game/menus/bar_fill.h"

#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void bar_fill::on_create() {
    // The key has to be built first, since both the seeding and the later reads go through it.
    weapon_name = keys::weapon_stat(weapon_number, inventory_name);
    set_player_prefs();
}

void bar_fill::set_player_prefs() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(weapon_name)) prefs.set_int(weapon_name, initial_value);
}

void bar_fill::fill_bar() {
    const int level = engine().service<Prefs>().get_int(weapon_name, 0);
    // Whatever the stat: the weapon selection copies the right values before a mission.
    if (game_data* data = game_data::Instance()) data->ist_clip_size = level;
    // Each level is a fifth of the bar: level 3 gives 0.6.
    if (ui::Image* bar = bar_image.get()) bar->set_fill_amount(static_cast<float>(level) * 0.2f);
}

}  // namespace rl
