#pragma once
// Custom_Interstitial: the house interstitial, a full-screen picture of another game of the
// publisher with a countdown over its close button and a privacy button; a tap on the picture
// opens that game's store page. The mediation raises it whenever the network has nothing.
#include <string>
#include <vector>

#include "game/ads/ad_types.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"
#include "platform/web/scene_picture.h"

namespace rl {

class Get_Data_From_Server;
class RawImage;

class Custom_Interstitial : public Component {
public:
    /// A house interstitial is on screen.
    static inline bool custom_ins_started = false;

    Ref<Object> LevelStartPanel, PausePanel, VictoryPanel, FailPanel;
    Ref<Object> TimerImageObj;
    Ref<RawImage> inst_bg;
    /// Pictures by slot, 1 to 5: the scene's own; slots 1 and 2 replaced by what was downloaded.
    std::vector<Picture> inst_images;
    /// The store page of the game in the picture of the same slot.
    std::vector<std::string> links;

    void on_create() override;
    void on_start() override;
    void on_enable() override;
    void on_disable() override;

    void Show_Custom_Interstitial();
    void open_game();
    void UI_Close_btn();
    void open_privacy();
    void Show_Banner(BANNERTYPE Pr_BannerType);
    void Hide_Banner();

    /// The address a tap on the picture opens.
    const std::string& selected_link() const { return SelectedLink; }

    static void reflect(Reflect<Custom_Interstitial>& r);

private:
    void close();
    void copy_downloaded_pictures();
    void restore_mission_banner();

    bool IsInGame = false;
    Ref<Get_Data_From_Server> server_obj;
    Ref<Object> ads_obj;
    std::string SelectedLink;
    std::string own_page_;
};

}  // namespace rl
