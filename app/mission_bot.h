#pragma once
// Plays a mission by itself: presses the start button, then turns towards the nearest living
// soldier in sight and fires. For unattended runs and demonstrations.
namespace rl {

class Engine;

class MissionBot {
public:
    /// Called once a frame before the frame runs.
    void before_frame(Engine& engine, long long frame);

private:
    void aim_and_fire(Engine& engine, long long frame);
};

}  // namespace rl
