/*
 * Each Hit only bumps a counter, leaving mostly the call to measure.
 */
#include "bench/engine/bench_targets.h"

namespace rl::bench {

void Soldier::Hit() { ++hits; }
void Vehicle::Hit() { ++dents; }

}  // namespace rl::bench
