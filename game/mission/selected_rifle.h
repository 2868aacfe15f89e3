#pragma once
// Puts the rifle chosen on the weapon screens in the player's hands: its model, and the clip,
// damage and scope of its upgrade levels. The levels travel in the shared game data; they are
// read again from the stored settings here, as the weapon panel copies them, so that a mission
// started without opening that panel still gets them.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/weapon_unit.h"

namespace rl {

class game_data;

/// One rifle of the weapon screens, as the mission builds it.
struct RifleStats {
    Ref<Object> model;              ///< its look, under the weapon object
    int clip_size = 1;              ///< rounds in the clip before any upgrade (its first clip-size level)
    std::vector<float> damage;      ///< hit points a hit takes, per damage level (element 0: no level)
    std::vector<float> zoom_fov;    ///< degrees, the scope's narrowest view per zoom level (element 0: no level)

    static void reflect(Reflect<RifleStats>& r) {
        r.field("model", &RifleStats::model)
            .field("clip_size", &RifleStats::clip_size)
            .field("damage", &RifleStats::damage)
            .field("zoom_fov", &RifleStats::zoom_fov);
    }
};

class SelectedRifle : public Component {
public:
    Ref<WeaponUnit> rifle;            ///< the weapon that becomes the chosen rifle
    Ref<ScopeAim> scope;              ///< unset: the ScopeAim of the object tagged "Player"
    std::vector<RifleStats> rifles;   ///< element n is weapon n; element 0 is no weapon

    // ---- state ----
    int weapon = 0;                   ///< the rifle in hand

    void on_create() override;

    /// Builds weapon n at the levels held in `data`.
    void equip(int n, const game_data& data);

    static void reflect(Reflect<SelectedRifle>& r) {
        r.field("rifle", &SelectedRifle::rifle)
            .field("scope", &SelectedRifle::scope)
            .field("rifles", &SelectedRifle::rifles)
            .field("weapon", &SelectedRifle::weapon);
    }

private:
    /// The selected weapon when the player owns it and it is built here, else weapon 1.
    int chosen(game_data& data) const;
    void read_levels(int n, game_data& data) const;
    ScopeAim* find_scope() const;
};

}  // namespace rl
