#pragma once
// What the game did between two automation answers: scene changes, ad requests, and whatever
// else a watcher is added for. Each watcher looks at the game after every frame.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace rl {

class Engine;

class GameEvents {
public:
    /// Looks at the game after a frame and adds what changed to `events`.
    using Watcher = std::function<void(Engine& engine, std::vector<nlohmann::json>& events)>;

    /// With the scene and ad watchers.
    GameEvents();
    void add_watcher(Watcher watcher) { watchers_.push_back(std::move(watcher)); }
    void poll(Engine& engine);
    /// Everything seen since the last take, then forgets it.
    nlohmann::json take();

private:
    std::vector<Watcher> watchers_;
    std::vector<nlohmann::json> events_;
};

}  // namespace rl
