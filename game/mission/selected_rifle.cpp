/*
 * When created, puts one rifle in the player's hands: a weapon number is chosen, its stored
 * upgrade levels are copied into the shared game data, and model, clip, damage and scope are set
 * from them. equip takes the levels from that data alone, so read_levels has to run before it.
 */
#include "game/mission/selected_rifle.h"

#include <algorithm>

#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

/// The element for a level, the nearest one when the level lies outside the table.
float at_level(const std::vector<float>& per_level, int level, float otherwise) {
    // Element 0 stands for no level, so a table needs two elements to hold a usable one; otherwise
    // the caller's value stands.
    if (per_level.size() < 2) return otherwise;
    const int last = static_cast<int>(per_level.size()) - 1;
    // With 4 elements, level 0 gives element 1 and level 9 gives element 3.
    return per_level[static_cast<std::size_t>(std::clamp(level, 1, last))];
}

/// Zoom steps halving the view from 30 degrees down to the narrowest.
std::vector<float> zoom_steps(float narrowest) {
    std::vector<float> steps;
    // A narrowest view of 7 gives 30, 15, 7.5, 7; one of 40 gives just 40. The small margin keeps
    // rounding from adding the narrowest step twice.
    for (float fov = 30.0f; fov > narrowest * 1.001f; fov *= 0.5f) steps.push_back(fov);
    steps.push_back(narrowest);
    return steps;
}

}  // namespace

void SelectedRifle::on_create() {
    game_data* data = game_data::Instance();
    if (data == nullptr || rifles.size() < 2) return;
    const int n = chosen(*data);
    read_levels(n, *data);
    equip(n, *data);
}

int SelectedRifle::chosen(game_data& data) const {
    const int n = data.get_ist_weapon_no();
    const bool built = n >= 1 && n < static_cast<int>(rifles.size());
    const bool owned = engine().service<Prefs>().get_int(keys::weapon_unlocked(n), 0) != 0;
    // Rifle 1 needs no unlock entry, so the fallback works with nothing stored.
    if (built && (owned || n == 1)) return n;
    log::warning("the selected rifle " + std::to_string(n) + (built ? " is not owned" : " is not in the mission") +
                 "; the player carries rifle 1");
    return 1;
}

void SelectedRifle::read_levels(int n, game_data& data) const {
    const Prefs& prefs = engine().service<Prefs>();
    // The stored clip entry is a number of rounds, so it defaults to the rifle's own clip; damage
    // and zoom are levels and default to 1.
    const int clip_level = rifles[static_cast<std::size_t>(n)].clip_size;
    data.ist_clip_size = prefs.get_int(keys::weapon_stat(n, "clipsize"), clip_level);
    data.ist_damage = prefs.get_int(keys::weapon_stat(n, "damage"), 1);
    data.zoom = prefs.get_int(keys::weapon_stat(n, "zoom"), 1);
}

void SelectedRifle::equip(int n, const game_data& data) {
    weapon = n;
    for (std::size_t i = 1; i < rifles.size(); ++i) {
        if (Object* model = rifles[i].model.get()) model->set_active(static_cast<int>(i) == n);
    }
    const RifleStats& stats = rifles[static_cast<std::size_t>(n)];
    if (WeaponUnit* unit = rifle.get()) {
        unit->clip_size = std::max(1, data.ist_clip_size);
        unit->damage = at_level(stats.damage, data.ist_damage, unit->damage);
    }
    // Without a zoom table the scope keeps its own steps.
    if (ScopeAim* aim = find_scope(); aim != nullptr && stats.zoom_fov.size() >= 2) {
        aim->zoom_fovs = zoom_steps(at_level(stats.zoom_fov, data.zoom, aim->zoom_fovs.back()));
    }
}

ScopeAim* SelectedRifle::find_scope() const {
    if (ScopeAim* aim = scope.get()) return aim;
    Object* player = engine().find_with_tag("Player");
    return player ? player->get_component<ScopeAim>() : nullptr;
}

}  // namespace rl
