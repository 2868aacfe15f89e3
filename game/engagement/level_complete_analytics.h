#pragma once
// level_complete_analytics: on the mission's victory view; reports the completion of a level
// that was at or beyond the unlocked progress.
#include "platform/engine/reflect.h"

namespace rl {

class Get_Data_From_Server;

class level_complete_analytics : public Component {
public:
    void on_start() override;
    void push_level_complete_data(int level_no);

    static void reflect(Reflect<level_complete_analytics>& r) {
        r.method("push_level_complete_data", &level_complete_analytics::push_level_complete_data);
    }

private:
    Ref<Get_Data_From_Server> server_script;
};

}  // namespace rl
