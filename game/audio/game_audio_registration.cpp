/*
 * Registers the audio component types with the engine, so scene files can use them with the fields
 * and methods listed in their reflect functions. A new audio component needs its header above and
 * its name below.
 */
#include "game/audio/game_audio_registration.h"

#include "game/audio/audio_pause.h"
#include "game/audio/footer_sound.h"
#include "game/audio/ingame_music.h"
#include "game/audio/interactive_sound_player.h"
#include "game/audio/music_sound_on_off.h"
#include "game/audio/music_value.h"
#include "game/audio/play_fx.h"
#include "game/audio/radio_cues.h"
#include "game/audio/sound_value.h"
#include "game/audio/subtitles.h"
#include "game/audio/subtitles_switch.h"

namespace rl {

void register_game_audio_types() {
    register_types<interactive_sound_player, play_fx, ingame_music, music_sound_on_off>();
    register_types<music_value, sound_value, AudioPause, FooterSound, RadioCues>();
    register_types<Subtitles, SubtitlesSwitch>();
}

}  // namespace rl
