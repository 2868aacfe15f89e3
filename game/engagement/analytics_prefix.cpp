/*
 * Shared helpers for the analytics components: they find the object that holds the name prefix,
 * step a stored counter and send an event.
 */
#include "game/engagement/analytics_prefix.h"

#include <limits>

#include "game/promo/get_data_from_server.h"
#include "platform/engine/engine.h"
#include "platform/services/analytics.h"

namespace rl {

Get_Data_From_Server* find_server_script(Engine& engine) {
    Object* ads = engine.find_with_tag("ads_obj");
    return ads ? ads->get_component<Get_Data_From_Server>() : nullptr;
}

// Adding one to the largest int would be signed overflow, which is undefined behaviour.
int next_count(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

void send_analytics_event(Engine& engine, const std::string& name, const std::string& key, int value) {
    engine.service<Analytics>().custom_event(name, {{key, value}});
}

}  // namespace rl
