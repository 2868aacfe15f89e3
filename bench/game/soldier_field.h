#pragma once
// A mission-sized field for the soldiers' benchmark, built in code: a 150 × 150 m walkable ground
// with rings of walls cut into the navigation mesh, the player rig of the kit in the middle (kept
// alive), and soldiers from the real soldier prefab spread on rings around it, facing the player,
// with the attack permission given.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl::bench {

class SoldierField {
public:
    /// An engine with in-memory settings and silent audio, and an empty scene.
    SoldierField();
    ~SoldierField();
    SoldierField(const SoldierField&) = delete;
    SoldierField& operator=(const SoldierField&) = delete;

    Engine& engine() { return *engine_; }
    /// Builds the field with `soldiers` soldiers (at most 128, the crowd's size).
    void build(int soldiers);
    /// Soldiers whose attack routine is running.
    int attacking();
    /// Shots the soldiers have fired at the player.
    int shots_at_player();

    static constexpr float kGroundSize = 150.0f;  ///< m, the square's side

private:
    void add_walls();
    void add_player();
    void add_soldiers(int count);

    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rl::bench
