#pragma once
// The mission's consumable items: keeps the stored counts of air strikes, medic kits and
// shields, shows them on the in-mission interface, and spends them when its buttons ask.
#include "platform/engine/reflect.h"

namespace rl {

class InGameGUI;

class store_item_controller : public Component {
public:
    int air_strike_count = 0, medic_pack_count = 0, shield_count = 0;
    Ref<InGameGUI> gui_script;  ///< the in-mission interface, by the tag "ingamegui"
    Ref<Object> player;         ///< the object tagged "Player", if any
    Ref<Object> jet;            ///< the air-strike jet template
    bool can_bombar = false;

    void on_create() override;
    void on_start() override;

    /// Seeds the three stored counts on a fresh install.
    void set_player_prefs();
    /// Re-reads the stored counts, and shows them once the interface is known.
    void calculate_variable_values();
    void set_gui_values();
    /// Brings a jet over the player (or the main camera, or the origin) when one is left.
    void bombard_enemies();
    /// Spends one air strike without a jet.
    void consume_air_strike();
    /// Asks the player to heal when a kit is left and there is a player.
    void use_medic_kit();

    static void reflect(Reflect<store_item_controller>& r);

private:
    void read_counts();
    void spend_air_strike();
};

}  // namespace rl
