/*
 * Holds working copies of three item counts whose lasting values live in Prefs. Missing keys are
 * seeded on creation, before on_start reads them, and every spending method lowers the copy,
 * stores it and then refreshes the interface. A count changed in Prefs by other code is seen here
 * only after calculate_variable_values; until then the next spend would store a number based on
 * the old copy.
 */
#include "game/mission/store_item_controller.h"

#include <string>

#include "game/mission/in_game_gui.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {

void store_item_controller::reflect(Reflect<store_item_controller>& r) {
    r.field("air_strike_count", &store_item_controller::air_strike_count)
        .field("medic_pack_count", &store_item_controller::medic_pack_count)
        .field("shield_count", &store_item_controller::shield_count)
        .field("gui_script", &store_item_controller::gui_script)
        .field("player", &store_item_controller::player)
        .field("jet", &store_item_controller::jet)
        .field("can_bombar", &store_item_controller::can_bombar)
        .method("set_player_prefs", &store_item_controller::set_player_prefs)
        .method("calculate_variable_values", &store_item_controller::calculate_variable_values)
        .method("set_gui_values", &store_item_controller::set_gui_values)
        .method("bombard_enemies", &store_item_controller::bombard_enemies)
        .method("consume_air_strike", &store_item_controller::consume_air_strike)
        .method("use_medic_kit", &store_item_controller::use_medic_kit);
}

void store_item_controller::on_create() { set_player_prefs(); }

// Tests for the key and not for zero, so a player who has used up an item does not get it back at
// the next start.
void store_item_controller::set_player_prefs() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(keys::kAirStrikeCount)) prefs.set_int(keys::kAirStrikeCount, 1);
    if (!prefs.has_key(keys::kMedicPackCount)) prefs.set_int(keys::kMedicPackCount, 1);
    if (!prefs.has_key(keys::kShieldCount)) prefs.set_int(keys::kShieldCount, 0);
}

void store_item_controller::on_start() {
    read_counts();
    if (Object* gui = engine().find_with_tag("ingamegui")) gui_script = gui->get_component<InGameGUI>();
    set_gui_values();
    can_bombar = true;
    if (Object* found = engine().find_with_tag("Player")) player = found;
}

void store_item_controller::read_counts() {
    const Prefs& prefs = engine().service<Prefs>();
    air_strike_count = prefs.get_int(keys::kAirStrikeCount);
    medic_pack_count = prefs.get_int(keys::kMedicPackCount);
    shield_count = prefs.get_int(keys::kShieldCount);
}

void store_item_controller::calculate_variable_values() {
    read_counts();
    if (gui_script) set_gui_values();
}

// Does nothing while the interface is unknown, so the spending methods may call it without a
// check.
void store_item_controller::set_gui_values() {
    if (InGameGUI* gui = gui_script.get()) gui->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

// Has no lower limit of its own: callers make sure that the count is above zero first.
void store_item_controller::spend_air_strike() {
    --air_strike_count;
    engine().service<Prefs>().set_int(keys::kAirStrikeCount, air_strike_count);
}

// The player is looked up afresh by tag instead of taken from the player field, so one that
// appeared after on_start is found too.
void store_item_controller::bombard_enemies() {
    if (air_strike_count <= 0) return;
    Vec3 target(0.0f);
    if (Object* found = engine().find_with_tag("Player")) {
        target = found->transform().position();
    } else if (Object* camera = engine().find_with_tag("MainCamera")) {
        target = camera->transform().position();
    }
    if (const Object* original = jet.get()) {
        // The jet starts 10 units back along x and 2 below the target, then turns to face it: a
        // target at (50, 5, 20) puts it at (40, 3, 20).
        Object& copy = engine().instantiate(*original, Vec3(target.x - 10.0f, target.y - 2.0f, target.z), identity_rotation());
        copy.transform().look_at(target);
    } else {
        log::warning("store_item_controller on '" + object().name() + "': no jet template; the air strike is spent without one");
    }
    spend_air_strike();
    set_gui_values();
}

void store_item_controller::consume_air_strike() {
    // With none left only the interface is refreshed, so the stored count cannot go below zero.
    if (air_strike_count > 0) spend_air_strike();
    set_gui_values();
}

// Uses the player found in on_start. The kit is spent once the message is sent, with no answer
// awaited on whether any healing took place.
void store_item_controller::use_medic_kit() {
    Object* target = player.get();
    if (target == nullptr || medic_pack_count <= 0) return;
    target->send_message("use_medic_kit");
    --medic_pack_count;
    engine().service<Prefs>().set_int(keys::kMedicPackCount, medic_pack_count);
    set_gui_values();
}

}  // namespace rl
