/*
 * Gathers what has happened in the game since the last automation answer. Each watcher keeps what
 * it saw last inside its own closure, compares it with the present state on a poll and appends an
 * event for what is new. Taking the events empties the list, so each is handed out once.
 */
#include "app/automation_events.h"

#include <map>
#include <string>

#include "game/ads/ad_manager.h"
#include "platform/engine/engine.h"

namespace rl {
namespace {

// A new scene shows as another scene object, another file, or its load clock starting again
// (a reload of the same file may land at the same address).
GameEvents::Watcher scene_changes() {
    struct Seen {
        const Scene* scene = nullptr;
        std::string path;
        double since_load = -1.0;
    };
    return [last = Seen()](Engine& engine, std::vector<nlohmann::json>& events) mutable {
        const Scene& scene = engine.scenes().active_scene();
        const Seen now{&scene, scene.name() + "\n" + scene.path(), engine.time().time_since_level_load()};
        // The first poll compares with a null scene, so the start-up scene is reported too. A load
        // clock going from 12.0 to 0.1 reveals a reload.
        const bool changed = now.scene != last.scene || now.path != last.path || now.since_load < last.since_load;
        last = now;
        if (changed) events.push_back({{"type", "scene"}, {"name", scene.name()}});
    };
}

GameEvents::Watcher ad_requests() {
    return [counts = std::map<const AdManager*, std::size_t>()](Engine& engine, std::vector<nlohmann::json>& events) mutable {
        std::map<const AdManager*, std::size_t> now;
        for (const AdManager* ads : engine.find_objects_of_type<AdManager>(true)) {
            const auto& requests = ads->requests();
            const auto before = counts.find(ads);
            // With 3 requests counted before and 5 now, indices 3 and 4 are reported; a manager
            // not seen before starts at 0.
            for (std::size_t i = before == counts.end() ? 0 : before->second; i < requests.size(); ++i) {
                events.push_back({{"type", "ad_request"},
                                  {"interstitial", static_cast<int>(requests[i].type)},
                                  {"with_date_check", requests[i].with_date_check}});
            }
            now[ads] = requests.size();
        }
        // Replacing the map drops managers that no longer exist.
        counts = std::move(now);
    };
}

}  // namespace

GameEvents::GameEvents() {
    add_watcher(scene_changes());
    add_watcher(ad_requests());
}

void GameEvents::poll(Engine& engine) {
    for (const Watcher& watch : watchers_) watch(engine, events_);
}

nlohmann::json GameEvents::take() {
    nlohmann::json taken = nlohmann::json::array();
    for (nlohmann::json& e : events_) taken.push_back(std::move(e));
    events_.clear();
    return taken;
}

}  // namespace rl
