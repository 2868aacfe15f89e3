#pragma once
// The weapon-selection panel: one weapon card at a time with its marker in the strip, next and
// previous, buying the card's weapon with the stored coins, the way to its upgrades, and the
// mission started with the weapon shown.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class weapon_selection : public Component {
public:
    /// Hides the development test panel's buttons; nothing in the game sets it.
    static inline bool is_weapon_selection = false;

    int total_weapons = 4;                         ///< cards in `guns` after the unused element 0
    int current_weapon = 0;                        ///< the weapon shown
    std::vector<Ref<Object>> guns;                 ///< element n is weapon n's card; 0 is no weapon
    std::vector<Ref<Object>> guns_activated_blip;  ///< element n is weapon n's marker in the strip
    Ref<Object> not_enough_coinobj;                ///< may be unset
    Ref<Object> loading_panel;
    Ref<Object> back_panel;
    Ref<Object> upgrade_panel;

    void on_create() override;
    void on_enable() override;

    void next_weapon_btn_click();
    /// Jumps to a weapon (the marker strip); past the last it shows weapon 1.
    void next_weapon_btn_click(int wep_no);
    void prev_weapon_btn_click();
    /// `coins_req` is the card's price label; its text is the price.
    void buy_weapon(Object* coins_req);
    void next_pressed();
    void back_pressed();
    void upgrade_btn_pressed(int num);
    void activate_weapon();
    void disable_all();
    void show_total_coins();
    void set_game_data_values();

    static void reflect(Reflect<weapon_selection>& r);

private:
    void show_card(int n, bool shown);
    void go_to(int n);
    /// A bound call with no argument goes to the next weapon, one with a number jumps there.
    void next_by_value(const Value& wep_no);
    void click() const;
};

}  // namespace rl
