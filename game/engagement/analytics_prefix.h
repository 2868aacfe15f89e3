#pragma once
// Every analytics event name starts with the publisher account's code, held by the promotion
// download on the ads object.
#include <string>

namespace rl {

class Engine;
class Get_Data_From_Server;

/// The Get_Data_From_Server of the ads object (tagged "ads_obj"), or nullptr.
Get_Data_From_Server* find_server_script(Engine& engine);

/// The next value of a stored counter; a counter at the largest int stays there.
int next_count(int count);

/// Sends one event with one integer parameter to the installed analytics.
void send_analytics_event(Engine& engine, const std::string& name, const std::string& key, int value);

}  // namespace rl
