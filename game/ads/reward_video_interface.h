#pragma once
// An on-screen rewarded offer: a button that plays a rewarded video for double mission coins,
// free coins, a level unlock, a weapon unlock or ammunition, as its flags choose.
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class AdManager;
class InGameGUI;
class Object;
class Text;

class reward_video_interface : public Component {
public:
    /// Weapon granted by a weapon-unlock offer.
    int num = 0;
    bool is_double_coins = false;
    /// Coin offer: grants coins and shows a reward panel.
    bool is_any_panel_to_enable = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;  ///< inclusive
    int random_range_end = 10;   ///< exclusive
    Ref<Object> panel_to_enable_for_reward;
    Ref<Text> coins_text;
    /// The ads object, looked up by its tag whenever the offer is enabled.
    Ref<Object> Ads_Obj;
    bool IsUnlockLevels = false;
    bool IsUnlockCarsOrWeapons = false;
    bool IsGetAmmoButton = false;
    Ref<Object> PanelToOffAfterAd_GetAmmo;
    Ref<Object> LevelSelection;

    void double_coins_pressed();
    /// The video this offer asked for was watched to the end.
    void VideoAdCompleted();
    void panel_close_button();
    void Weaponpanel_close_button();
    void OffPanelIfAdGetAmmoNotAvailable();

    void on_start() override;
    void on_enable() override;

    static void reflect(Reflect<reward_video_interface>& r);

private:
    AdManager* ads() const;
    bool online() const;
    bool victory_video_available() const;
    void pay_coins();

    Ref<InGameGUI> ingameGUI_script;
};

}  // namespace rl
