#pragma once
// Which levels of a mission are open, from the one stored progress number.
namespace rl {

/// Open levels of mission `mission` (from 0) when levels 1..`levels_unlocked` are open and a
/// mission holds `levels_in_mission` levels. Level k of the mission (from 1) is open when
/// k <= the count, and it is the current one when k equals it.
constexpr int open_level_count(int levels_unlocked, int levels_in_mission, int mission) {
    const int reached = levels_unlocked / levels_in_mission;
    if (reached == mission) return levels_unlocked % levels_in_mission;
    if (reached < mission) return 0;
    return levels_unlocked;  // a mission behind the player's progress is open throughout
}

}  // namespace rl
