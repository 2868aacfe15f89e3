/*
 * Holds an ordered route, filled from the object's children at creation only when none was set,
 * and answers lookups by index or object.
 */
#include "platform/kit/waypoint_path.h"

namespace rl {

void WaypointPath::on_create() {
    if (waypoints.empty()) collect_children();
}

void WaypointPath::collect_children() {
    waypoints.clear();
    for (const auto& child : object().children()) waypoints.emplace_back(child.get());
}

Object* WaypointPath::waypoint(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return waypoints[static_cast<std::size_t>(index)].get();
}

int WaypointPath::index_of(const Object* point) const {
    // An entry whose object is gone also yields null and would otherwise match.
    if (point == nullptr) return -1;
    for (int i = 0; i < count(); ++i) {
        if (waypoints[static_cast<std::size_t>(i)].get() == point) return i;
    }
    return -1;
}

}  // namespace rl
