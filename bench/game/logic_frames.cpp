/*
 * Forwards to the engine; noinline keeps the function a separate symbol.
 */
#include "bench/game/logic_frames.h"

#include "platform/engine/engine.h"

namespace rl::bench {

[[gnu::noinline]] void run_logic_frames(Engine& engine, int count) { engine.run_frames(count); }

}  // namespace rl::bench
