#pragma once
// Holds the mission's radar for the in-mission interface, which shows it at the start and hides
// it while a gift panel is open. It sits on the object tagged "HudCanvas".
#include "platform/engine/reflect.h"

namespace rl {

class RadarHandler : public Component {
public:
    Ref<Object> Radar;

    static void reflect(Reflect<RadarHandler>& r) { r.field("Radar", &RadarHandler::Radar); }
};

}  // namespace rl
