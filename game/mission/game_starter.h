#pragma once
// The mission starter: places the player, has the first wave spawned, holds the game behind
// the start panel, and on the start button releases play and runs the first-run tutorials.
#include <vector>

#include "game/ads/ad_types.h"
#include "platform/engine/reflect.h"
#include "platform/kit/weapon_unit.h"

namespace rl {

class EnemyWaveSystem;
class InGameGUI;

class game_starter : public Component {
public:
    /// After the level descriptor and the mission manager, and after the scene's other
    /// components, so the player, the wave system and the interface it drives are set up.
    static constexpr int execution_order = 100;

    std::vector<Ref<Object>> SpawningPoints;
    int PlayerSpawnedPoint = 0;
    Ref<Object> FirstLevelPos;
    Ref<Object> Player;
    Ref<Object> FpsPlayer;
    std::vector<Ref<WeaponUnit>> WeaponsAvailable;  ///< index = weapon number; 0 is never changed
    Ref<EnemyWaveSystem> WaveSystem;
    Ref<InGameGUI> ingameguiScript;
    Ref<Object> start_panel;
    Ref<Object> FireButton, JoyStick, WeaponSwitchButton, PauseButton, ZoomButton, CrouchButton;
    Ref<Object> TutorialMian, TutFirstLevel, TutSecondLevel;
    Ref<Object> JoyStickPanel, FirePanel;
    bool once_called = false;
    Ref<Object> EnemySpawned;  ///< the soldier the first tutorial watches

    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_update() override;

    void start_the_game();
    void WeaponSitched();
    void show_ad_without_date_checker(INTERSTITIALTYPE type);
    void show_ad_with_date_checker(INTERSTITIALTYPE type);
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    static void reflect(Reflect<game_starter>& r);

private:
    void place_player();
    void equip_gift_weapons();
    void run_first_tutorial();
    void run_second_tutorial();
    void set_tutorial_controls(bool shown);
    void show_gameplay_canvas(bool shown);
    void ask_interstitial(INTERSTITIALTYPE type, bool with_date_check);
    /// The player's own weapon controls (Tab, `) changed the rifle this frame.
    bool weapon_keys_pressed() const;

    Ref<Object> ads_object_;
    bool second_tutorial_shown_ = false;  // waiting for the weapon switch that ends it
};

}  // namespace rl
