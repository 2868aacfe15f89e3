#pragma once
// The calling thread's own processor time, for benchmarks that time part of an iteration by hand.
#include <ctime>

namespace rl::bench {

/// This thread's processor time in microseconds: its own work, without the time the machine
/// gave to others meanwhile.
inline double thread_micros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

}  // namespace rl::bench
