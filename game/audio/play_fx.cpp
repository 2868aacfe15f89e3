/*
 * Turns button and event calls into one-shot sounds on the object's source. The public methods
 * choose a clip and a volume, and the shared play method tests the mute settings, finds the
 * source, looks up the clip and starts it. Nothing is remembered between calls, so there is no
 * queue and no required order.
 */
#include "game/audio/play_fx.h"

#include "game/ui_motion/game_manager1.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace rl {

void play_fx::reflect(Reflect<play_fx>& r) {
    r.field("click", &play_fx::click).field("back_btn", &play_fx::back_btn).field("buy_btn", &play_fx::buy_btn)
        .field("upgrade_btn", &play_fx::upgrade_btn).field("weapon_equip_btn", &play_fx::weapon_equip_btn)
        .field("medic_sound", &play_fx::medic_sound).field("request_air_strike", &play_fx::request_air_strike)
        .field("open_fire", &play_fx::open_fire).field("mission_accomplish", &play_fx::mission_accomplish)
        .field("under_heavy_fire", &play_fx::under_heavy_fire).field("player_killed", &play_fx::player_killed)
        .field("play_sound", &play_fx::play_sound).field("Lock", &play_fx::Lock);
    // Method names are case-sensitive strings: "Click" is the method, while "click" above is the
    // field holding its clip.
    r.method("Click", &play_fx::Click)
        .method("play_click_sound", &play_fx::play_click_sound)
        .method("LockButton", &play_fx::LockButton)
        .method("play_request_air_strike", &play_fx::play_request_air_strike)
        .method("play_back_sound", &play_fx::play_back_sound)
        .method("play_buy_sound", &play_fx::play_buy_sound)
        .method("play_upgrade_sound", &play_fx::play_upgrade_sound)
        .method("play_equip_sound", &play_fx::play_equip_sound)
        .method("play_medic_sound", &play_fx::play_medic_sound)
        .method("play_btn_pressed", &play_fx::play_btn_pressed)
        .method("play_open_fire_sound", &play_fx::play_open_fire_sound)
        .method("play_mission_accomplish_sound", &play_fx::play_mission_accomplish_sound)
        .method("play_under_heavy_fire", &play_fx::play_under_heavy_fire)
        .method("play_player_killed_sound", &play_fx::play_player_killed_sound);
}

// Either a volume above 0 or the mute flag off lets an effect through.
void play_fx::play(const std::string& clip, float volume) {
    // With the mute flag set, a volume of 0.5 still plays and a volume of 0 does not. With the
    // flag off, even a volume of 0 passes this test. interactive_sound_player differs: there the
    // flag alone silences a new line.
    if (GameManager1::sound_volume <= 0.0f && GameManager1::isSoundMute) return;
    AudioSource* source = get_component<AudioSource>();
    if (source == nullptr) return;
    if (auto sound = engine().system<AudioSystem>().clip(clip)) source->play_one_shot(std::move(sound), volume);
}

// Both click methods play the same clip at the same volume, so a change to one should be made to
// the other if they are to stay alike.
void play_fx::Click() { play(click, 1.0f); }
void play_fx::play_click_sound() { play(click, 1.0f); }
void play_fx::LockButton() { play(Lock, 1.0f); }
void play_fx::play_request_air_strike() { play(request_air_strike, 1.0f); }
void play_fx::play_back_sound() { play(back_btn, 0.8f); }
void play_fx::play_buy_sound() { play(buy_btn, 0.8f); }
void play_fx::play_upgrade_sound() { play(upgrade_btn, 0.8f); }
void play_fx::play_equip_sound() { play(weapon_equip_btn, 0.8f); }
void play_fx::play_medic_sound() { play(medic_sound, 0.3f); }
void play_fx::play_btn_pressed() { play(play_sound, 0.3f); }
void play_fx::play_open_fire_sound() { play(open_fire, 1.0f); }
void play_fx::play_mission_accomplish_sound() { play(mission_accomplish, 1.0f); }
void play_fx::play_under_heavy_fire() { play(under_heavy_fire, 1.0f); }

void play_fx::play_player_killed_sound() {
    // An empty list has no valid index, so it must be turned away before the draw.
    if (player_killed.empty()) return;
    // With two clips the draw gives 0 or 1. It is made before play tests the mute settings, so a
    // silent call still uses up a random number.
    play(player_killed[static_cast<std::size_t>(random().range(0, static_cast<int>(player_killed.size())))], 1.0f);
}

}  // namespace rl
