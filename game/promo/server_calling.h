#pragma once
// ServerCalling: placed in later scenes, asks again for whatever promotion download has not
// arrived yet. The downloads run on this component, so they end when its scene is left.
#include "game/promo/get_data_from_server.h"
#include "platform/engine/ref.h"

namespace rl {

class ServerCalling : public Component {
public:
    Ref<Get_Data_From_Server> server_script;

    void on_create() override;
    void on_enable() override;
    void on_start() override;

    static void reflect(Reflect<ServerCalling>& r);

private:
    Get_Data_From_Server* find_server_script();
};

}  // namespace rl
