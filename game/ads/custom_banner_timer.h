#pragma once
// custom_banner_timer: the house banner, a strip with the icon and name of another game of the
// publisher that opens its store page when tapped and changes game every 3 seconds.
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/web/scene_picture.h"

namespace rl {

class Get_Data_From_Server;
class RawImage;
class Text;

class custom_banner_timer : public Component {
public:
    /// The banner may show; panels that want none switch it off for the rest of the scene.
    bool CanShowCustomBanner = true;
    Ref<Object> banner_obj;
    Ref<RawImage> icon;
    Ref<Text> game_name;
    /// Promoted games by slot, 1 to 16: the scene's own, replaced by what was downloaded.
    std::vector<Picture> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_start() override;

    void on_btn_banner();
    void close_btn_banner();
    void disable_all();
    void open_link();

    /// The slot on show.
    int shown_slot() const { return rand; }

    static void reflect(Reflect<custom_banner_timer>& r);

private:
    Routine rotate();
    void stop_rotation() { stop_routine("rotate"); }
    void complain_no_banner() const;

    int rand = 0;
    Ref<Get_Data_From_Server> server_script;
    Ref<Object> ads_obj;
    std::string own_page_;
};

}  // namespace rl
