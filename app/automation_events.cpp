#include "app/automation_events.h"

#include <map>
#include <string>

#include "game/ads/ad_manager.h"
#include "platform/engine/engine.h"

namespace rl {
namespace {

GameEvents::Watcher scene_changes() {
    return [last = std::string(), seen = false](Engine& engine, std::vector<nlohmann::json>& events) mutable {
        const Scene& scene = engine.scenes().active_scene();
        const std::string name = scene.name() + "\n" + scene.path();
        if (seen && name == last) return;
        seen = true;
        last = name;
        events.push_back({{"type", "scene"}, {"name", scene.name()}});
    };
}

GameEvents::Watcher ad_requests() {
    return [counts = std::map<const AdManager*, std::size_t>()](Engine& engine, std::vector<nlohmann::json>& events) mutable {
        std::map<const AdManager*, std::size_t> now;
        for (const AdManager* ads : engine.find_objects_of_type<AdManager>(true)) {
            const auto& requests = ads->requests();
            const auto before = counts.find(ads);
            for (std::size_t i = before == counts.end() ? 0 : before->second; i < requests.size(); ++i) {
                events.push_back({{"type", "ad_request"},
                                  {"interstitial", static_cast<int>(requests[i].type)},
                                  {"with_date_check", requests[i].with_date_check}});
            }
            now[ads] = requests.size();
        }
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
