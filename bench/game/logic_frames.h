#pragma once
// The measured frames of the game-logic benchmark, in a function of their own so that
// script/bench_instructions can count the instructions of exactly these frames under callgrind.
namespace rl {
class Engine;
}

namespace rl::bench {

/// Runs `count` frames of `engine`.
void run_logic_frames(Engine& engine, int count);

}  // namespace rl::bench
