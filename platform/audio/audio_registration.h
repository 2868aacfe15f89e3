#pragma once
namespace rl {
/// Sound sources and the listener, known to scene files by name.
void register_audio_types();
}
