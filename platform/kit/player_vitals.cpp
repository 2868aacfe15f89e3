/*
 * Keeps the player's hit points between zero and twice their starting value, and turns a press of
 * the use control into an order for the soldier in view. Damage that empties them sets the dead
 * flag, after which damage, healing and the use command do nothing.
 */
#include "platform/kit/player_vitals.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/weapon_rack.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"

namespace rl {

void PlayerVitals::on_start() {
    hit_points = engine().service<Prefs>().get_float("PlayerArmour", kDefaultArmour);
    // A stored armour of 100 starts the player at 100 with healing up to 200.
    max_hit_points = hit_points * 2.0f;
    if (!weapon_object.was_set()) weapon_object = engine().find_with_tag("gun");
    if (!camera.was_set()) camera = engine().find_with_tag("MainCamera");
    if (!controls) controls = get_component<ControlState>();
    if (detach_at_start && object().parent() != nullptr) object().set_parent(nullptr);
}

void PlayerVitals::on_update() {
    if (const ControlState* input = controls.get(); input != nullptr && input->use_pressed) use();
}

void PlayerVitals::apply_damage(float amount) {
    // Dead players are skipped, so the mission hears of a death once; negative amounts cannot
    // heal.
    if (dead_ || amount <= 0.0f) return;
    hit_points -= amount;
    if (hit_points <= 0.0f) {
        hit_points = 0.0f;
        die();
    }
}

void PlayerVitals::use_medic_kit() {
    if (dead_) return;
    hit_points = std::min(max_hit_points, hit_points + medic_kit_heal);
}

void PlayerVitals::use() {
    const Object* view = camera.get();
    if (dead_ || view == nullptr) return;
    const Transform& eye = view->transform();
    const auto hit = Physics::raycast(eye.position(), eye.forward(), use_range, use_mask);
    if (!hit) return;
    // The ray may hit a collider on a child of the soldier, so the search goes up through the
    // parents.
    NpcBehaviour* soldier = hit->object().get_component_in_parent<NpcBehaviour>();
    if (soldier != nullptr && soldier->factionNum == 1 && soldier->is_active_and_enabled()) soldier->CommandNPC();
}

WeaponUnit* PlayerVitals::current_weapon() const {
    const Object* weapons = weapon_object.get();
    const WeaponRack* rack = weapons != nullptr ? weapons->get_component_in_children<WeaponRack>() : nullptr;
    return rack != nullptr ? rack->current_weapon() : nullptr;
}

void PlayerVitals::die() {
    // Set before the message, so damage dealt while it is handled cannot start a second death.
    dead_ = true;
    // Telling the mission is the last step of the death.
    if (Object* manager = mission_manager.get()) manager->send_message("CallGameFail");
}

}  // namespace rl
