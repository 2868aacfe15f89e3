#pragma once
// A patrol path: an ordered list of waypoints, by default the object's children in order.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class WaypointPath : public Component {
public:
    /// Waypoints in walking order (0-based); empty in the scene means "the children, in order".
    std::vector<Ref<Object>> waypoints;

    void on_create() override;
    int count() const { return static_cast<int>(waypoints.size()); }
    /// The waypoint at a 0-based index, or nullptr when out of range or gone.
    Object* waypoint(int index) const;
    /// Index of `point` in the path, or -1.
    int index_of(const Object* point) const;
    /// Takes the children of the object, in order, as the waypoints.
    void collect_children();

    static void reflect(Reflect<WaypointPath>& r) { r.field("waypoints", &WaypointPath::waypoints); }
};

}  // namespace rl
