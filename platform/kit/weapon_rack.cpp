/*
 * Keeps one weapon of an ordered list in hand. Start fills in missing references and restores the
 * stored position; after that each frame handles the switch controls before reload and fire, so
 * those reach the weapon just taken up. Selecting stamps the switch time, which the weapon units
 * read to hold their fire until ready. Stepping builds on selecting and also stores the position
 * and drops the zoom.
 */
#include "platform/kit/weapon_rack.h"

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/weapon_unit.h"
#include "platform/prefs/prefs.h"

namespace rl {

void WeaponRack::on_start() {
    if (weapon_order.empty()) {
        for (WeaponUnit* unit : object().get_components_in_children<WeaponUnit>(true)) weapon_order.emplace_back(unit);
    }
    if (!camera.was_set()) camera = engine().find_with_tag("MainCamera");
    if (!controls) controls = player_component<ControlState>(*this);
    if (!scope) scope = player_component<ScopeAim>(*this);
    if (!look) {
        // Needs the camera found above, as the look input is taken from its parent.
        if (Object* view = camera.get(); view != nullptr && view->parent() != nullptr) {
            look = view->parent()->get_component<LookInput>();
        }
    }
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key("MyWeapon")) prefs.set_int("MyWeapon", 0);
    select(prefs.get_int("MyWeapon", 0));
}

WeaponUnit* WeaponRack::current_weapon() const {
    if (current_position < 0 || current_position >= static_cast<int>(weapon_order.size())) return nullptr;
    return weapon_order[static_cast<std::size_t>(current_position)].get();
}

void WeaponRack::select(int position) {
    if (weapon_order.empty()) return;
    // A stored position may no longer fit the list: 7 with four weapons falls back to 0.
    if (position < 0 || position >= static_cast<int>(weapon_order.size())) position = 0;
    current_position = position;
    switch_time = static_cast<float>(time().time());
    for (std::size_t i = 0; i < weapon_order.size(); ++i) {
        WeaponUnit* unit = weapon_order[i].get();
        // Weapons on the rack's own object cannot be hidden one by one.
        if (unit != nullptr && &unit->object() != &object()) {
            // Runs over the whole list rather than just the old and new weapon, so the first
            // selection also hides whatever the scene left shown.
            unit->object().set_active(static_cast<int>(i) == position);
        }
    }
}

void WeaponRack::step(int direction) {
    const int count = static_cast<int>(weapon_order.size());
    // Stops short of a full circle, so when no other weapon is owned nothing changes: no new
    // switch time, nothing stored and the zoom kept.
    for (int offset = 1; offset < count; ++offset) {
        // The remainder of a negative number is negative in C++, hence the added count: from 0
        // stepping back among four, -1 becomes 3.
        const int position = ((current_position + direction * offset) % count + count) % count;
        const WeaponUnit* unit = weapon_order[static_cast<std::size_t>(position)].get();
        if (unit != nullptr && unit->owned) {
            select(position);
            engine().service<Prefs>().set_int("MyWeapon", position);
            // The scope belonged to the weapon put away: the next one comes up unzoomed.
            if (ScopeAim* aim = scope.get()) aim->leave_zoom();
            return;
        }
    }
}

void WeaponRack::next_weapon() { step(1); }
void WeaponRack::previous_weapon() { step(-1); }

void WeaponRack::fov_radial_slider_value(float value) {
    if (ScopeAim* aim = scope.get()) aim->fov_radial_slider_value(value);
}

void WeaponRack::on_update() {
    const ControlState* input = controls.get();
    if (input == nullptr) return;
    if (input->next_weapon_pressed) next_weapon();
    if (input->previous_weapon_pressed) previous_weapon();
    WeaponUnit* unit = current_weapon();
    if (unit == nullptr) return;
    if (input->reload_pressed) unit->reload();
    // A held trigger calls this every frame for an automatic weapon; the unit's own fire rate
    // spaces the shots.
    if (input->fire_pressed || (input->fire_held && unit->automatic)) unit->fire();
}

}  // namespace rl
