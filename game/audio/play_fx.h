#pragma once
// The button and event effects, played as one-shots on the object's sound source (the main
// camera's). They play unless sound is muted with no effects volume left.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class play_fx : public Component {
public:
    play_fx() { skip_frame_hooks(); }

    // Clips by asset path (or generated name); an empty name is no clip.
    std::string click, back_btn, buy_btn, upgrade_btn, weapon_equip_btn, medic_sound;
    std::string request_air_strike, open_fire, mission_accomplish, under_heavy_fire;
    std::vector<std::string> player_killed;
    std::string play_sound, Lock;

    void Click();
    void play_click_sound();
    void LockButton();
    void play_request_air_strike();
    void play_back_sound();
    void play_buy_sound();
    void play_upgrade_sound();
    void play_equip_sound();
    void play_medic_sound();
    void play_btn_pressed();
    void play_open_fire_sound();
    void play_mission_accomplish_sound();
    void play_under_heavy_fire();
    void play_player_killed_sound();

    static void reflect(Reflect<play_fx>& r);

private:
    void play(const std::string& clip, float volume);
};

}  // namespace rl
