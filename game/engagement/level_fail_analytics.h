#pragma once
// Level_Fail_Analytics: on the mission's failure view; counts and reports the failures of the
// first five levels.
#include "platform/engine/reflect.h"

namespace rl {

class Get_Data_From_Server;

class Level_Fail_Analytics : public Component {
public:
    void on_start() override;
    static void reflect(Reflect<Level_Fail_Analytics>&) {}

private:
    Ref<Get_Data_From_Server> server_script;
};

}  // namespace rl
