#pragma once
// What the game did between two automation answers: scene changes, ad requests, analytics
// events, opened links, and whatever else a watcher is added for. Each watcher looks at the
// game after every frame; the recording services add theirs as they happen.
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
    /// Where the recording services put what they were asked (analytics events, links).
    std::vector<nlohmann::json>& sink() { return events_; }
    /// Everything seen since the last take, then forgets it.
    nlohmann::json take();

private:
    std::vector<Watcher> watchers_;
    std::vector<nlohmann::json> events_;
};

}  // namespace rl
