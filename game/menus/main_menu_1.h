#pragma once
// The main menu: owns its panels and switches between them; every menu button calls one of
// these methods, bound in the scene.
#include "game/ads/ad_types.h"
#include "platform/engine/reflect.h"

namespace rl {

class main_menu_1 : public Component {
public:
    /// The mission whose levels the level list shows; nothing in the menu changes it.
    static inline int mission_no = 0;

    bool isMusicMute = false;
    bool isSoundMute = false;
    Ref<Object> main_menu_panel;
    Ref<Object> setting_menu_panel;
    Ref<Object> level_selection_panel;
    Ref<Object> Weapon_Selection;
    Ref<Object> Weapon_Upgrade_panel;
    Ref<Object> languages_panel;
    Ref<Object> store_panel;
    Ref<Object> rate_us_panel;
    Ref<Object> want_to_rate;
    Ref<Object> reward_panel;
    int level_no = 0;          ///< the level last chosen here
    int levels_unlocked = 1;   ///< copy of the stored value
    Ref<Object> ads_obj;       ///< the object tagged "ads_obj", when there is one
    bool once = false;         ///< the want-to-rate prompt was offered in this run of the scene
    Ref<Object> loading_panel;

    void on_start() override;

    void play_btn_presssed();
    void setting_btn_pressed();
    void back_of_setting_pressed();
    void level_btn_pressed(int level_no_pressed);
    /// Starts the level held by the pressed button's `LevelUnlockedHandler`.
    void LevelButtonPressed(Object* PrButton);
    void LockButtonPressed();
    void back_of_level_selection_pressed();
    /// The argument is the button's text label object.
    void music_clicked(Object* button_clicked);
    void sound_clicked(Object* button_clicked);
    void language_change();
    void language_selection_panel(int lang_id);
    void language_has_been_changed();
    void store_open(int i);
    void close_reward_panel();
    void exit();
    void yes_or_no(int temp);
    void show_pop_up();
    void rate_us_btn_pressed();
    void share_game();
    void share_close_main_menu_pressed();
    void more_game_pressed();
    void open_more_games1();
    void privacy_btn();
    void fb_btn() {}
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}
    void show_ad_with_date_checker(INTERSTITIALTYPE Pr_InitType);
    void show_ad_without_date_checker(INTERSTITIALTYPE Pr_InitType);

    static void reflect(Reflect<main_menu_1>& r);

private:
    void click() const;
    void swap(Ref<Object>& hide, Ref<Object>& show) const;
    void start_level(int level);
    void quit() const;
};

}  // namespace rl
