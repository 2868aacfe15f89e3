#pragma once
// native_icon_ad: one entry of an icon row, rotating through the publisher's games every
// 3 seconds; a tap opens the game on show.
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

class native_icon_ad : public Component {
public:
    /// Shows only the scene's own games, whatever was downloaded.
    bool server_games_off = false;
    Ref<RawImage> icon;
    Ref<Text> game_name;
    /// Promoted games by slot, 1 to 16: the scene's own, replaced by what was downloaded.
    std::vector<Picture> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;

    void on_enable() override;
    void on_start() override;
    void on_disable() override { stop_routine("rotate"); }
    void on_destroy() override { stop_routine("rotate"); }

    void open_link();
    void open_sponsored_link();

    /// The slot on show.
    int shown_slot() const { return rand; }

    static void reflect(Reflect<native_icon_ad>& r);

private:
    Routine rotate();

    Ref<Get_Data_From_Server> server_script;
    int rand = 0;
    std::string own_page_;
};

}  // namespace rl
