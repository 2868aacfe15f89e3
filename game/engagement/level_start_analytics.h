#pragma once
// level_Start_analytics: on the mission's start view; reports a level's start the first time
// the levels are reached in order.
#include "platform/engine/reflect.h"

namespace rl {

class Get_Data_From_Server;

class level_Start_analytics : public Component {
public:
    void on_start() override;
    static void reflect(Reflect<level_Start_analytics>&) {}

private:
    Ref<Get_Data_From_Server> server_script;
};

}  // namespace rl
