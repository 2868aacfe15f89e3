#pragma once
namespace rl {
/// The voice-over player, the effect player, the music and the sound settings, for scene files.
void register_game_audio_types();
}
