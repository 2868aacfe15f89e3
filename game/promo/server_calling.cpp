/*
 * Finds the download component on the object tagged "ads_obj" and, at start, runs those of its
 * routines that are still needed. The lookup is done at creation and again at each enable, so
 * on_start works with the latest result.
 */
#include "game/promo/server_calling.h"

#include "platform/engine/engine.h"

namespace rl {

void ServerCalling::reflect(Reflect<ServerCalling>& r) {
    r.field("server_script", &ServerCalling::server_script);
}

Get_Data_From_Server* ServerCalling::find_server_script() {
    Object* ads = engine().find_with_tag("ads_obj");
    return ads ? ads->get_component<Get_Data_From_Server>() : nullptr;
}

void ServerCalling::on_create() {
    if (!server_script) server_script = find_server_script();
}

void ServerCalling::on_enable() { server_script = find_server_script(); }

void ServerCalling::on_start() {
    Get_Data_From_Server* data_ptr = server_script.get();
    if (data_ptr == nullptr) return;
    Get_Data_From_Server& data = *data_ptr;
    // While LinksGot is false only this one routine starts; icons and image are left out of this
    // pass.
    if (!data.LinksGot) {
        start_routine("DownloadNativeGameID", data.DownloadNativeGameID());
        return;
    }
    if (!data.NativeIconGot) start_routine("CallToDownloadNativeIcons", data.CallToDownloadNativeIcons());
    if (Get_Data_From_Server::inst_counter <= 1) start_routine("DownloadInstImage", data.DownloadInstImage());
}

}  // namespace rl
