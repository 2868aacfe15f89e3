#pragma once
// The in-mission interface: item, kill and health displays, the auto-shoot switch, pause,
// resume, restart and home, the idle voice, and the mission's end: scoring, stored progress,
// gifts and the result panels with their rewards.
#include <string>
#include <vector>

#include "game/ads/ad_types.h"
#include "platform/engine/reflect.h"

namespace rl {

class EnemyWaveSystem;
class GameManager;
namespace ui { class Image; }
class MakeCrossHairRed;
class PlayerVitals;
class ControlState;
class DesktopControls;
class Text;
class game_starter;

class InGameGUI : public Component {
public:
    static inline bool IsGiftShown = false;
    static inline int rate_us_iterator = 1;
    static inline bool agent_arrive_or_not = false;

    // ---- play ----
    int player_health = 100;
    int shield_value = 0;  ///< health above 100 when more is shown
    Ref<ui::Image> health_image;
    Ref<Text> health_value_count;
    Ref<Text> air_strike_count, medi_kit_count;
    Ref<Text> enemies_killed_count, head_shot_count_text;
    float time_remain = 0.0f;  ///< seconds left for the time-limit check
    Ref<Text> time_remain_text;
    int total_air_strikes = 0, total_medic_packs = 0, total_shields = 0;
    Ref<Object> store_controller;  ///< the mission item controller, by the tag "store_item_controller"
    Ref<GameManager> manager_script;
    Ref<Object> ads_obj;
    Ref<MakeCrossHairRed> AutoSHootScript;
    Ref<ui::Image> AutoShootImage;
    std::string OnAutoShootSprite = "icon_crosshair";
    std::string OffAutoShootSprite = "icon_cancel";
    bool Active = false;  ///< the auto-shoot button shows on
    std::vector<Ref<Object>> GamePlayCanvas;  ///< controls hidden while waiting, paused or ended
    Ref<Object> ingame_penel, pause_panel, store_panel, loading_obj, not_enough_panel, reward_panel;
    Ref<Object> Radar;
    std::vector<std::string> IdleSounds;  ///< clip names
    int counter = 1;  ///< frames the player has stood still
    bool GameStarted = false;
    int Mode = 0;  ///< 0 playing, 1 paused, 2 ended
    Ref<EnemyWaveSystem> WaveSystem;
    int level_no = 1;
    int last_saved_missile_count = 0;
    int rocket_remaining = 0;
    Ref<Object> rocket_launcher_obj;

    // ---- end ----
    bool is_game_ended = false;
    bool game_status = false;  ///< true won
    std::vector<std::string> MissionComplete, MissionFailed;  ///< clip names
    int soldier_killed = 0, head_shot_count = 0, infantry_units_killed = 0, heli_destroyed = 0;
    int total_coins = 0;  ///< coins of this mission as shown
    Ref<Object> level_success_panel, level_fail_panel, scrath_panel;
    Ref<Text> game_end_total_coins, game_end_enimies_killed_count;
    std::vector<Ref<Object>> GiftWeaponPanel;  ///< index = level number
    Ref<Object> ArmourUpgradedPanel;
    Ref<Object> InGameCanvas;
    Ref<Object> Weapons;
    Ref<game_starter> StarterScript;
    Ref<Object> want_to_rate, rate_us_panel;
    bool should_show_rate_us = false;
    Ref<Object> share_us_panel, share_added_coins;
    Ref<Object> doubled_panel;
    Ref<Text> double_coins_text;

    void on_create() override;
    void on_start() override;
    void on_update() override;

    // buttons of play
    void AutoShootButtonPressed();
    void paused_btn_pressed();
    void resume_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void air_strike_pressed();
    void medi_kit_pressed();
    void coins_add_pressed();
    void close_reward_panel();
    void open_more_games();
    void refresh_values();
    void start_play();
    void health_changes(int overall_damage);
    void update_time_gui();
    void update_soldier_killed();
    void check_for_rockets();
    void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value);
    void show_ad_without_date_checker(INTERSTITIALTYPE type);
    void show_ad_with_date_checker(INTERSTITIALTYPE type);
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    // the end
    /// Decides the mission; every call after the first is ignored.
    void game_is_ended(bool status);
    void calculate_scores();
    void make_game_end_mode() { Mode = 2; }
    void oprn_rate_check();
    void check_is_heyzap_avail();
    void reward_video_add_coins();
    void next_button_pressed();
    void buy_button_pressed();
    void rate_us_pressed();
    void yes_or_no(int temp);
    void share_game();
    void simple_share();
    void share_close_btn();
    void ok_pressed_doubled();
    void ok_pressed_share_added_coins();
    void GiftOkPressed(Object* PrObj);
    void success_effect_completed();

    bool decided() const { return is_game_ended; }
    bool won() const { return game_status; }
    /// The stored progress ("levels_unlocked") this mission's win was judged against, before the
    /// win opened the next level; 0 until a win is stored.
    int levels_unlocked_before_win() const { return unlocked_before_win_; }

    static void reflect(Reflect<InGameGUI>& r);

private:
    int unlocked_before_win_ = 0;
    void allow_auto_shoot(bool allowed);
    void show_auto_shoot_face(bool on);
    void turn_auto_shoot_off();
    void show_gameplay_canvas(bool shown);
    /// Remembers which of the play controls were showing, then hides them all.
    void hide_gameplay_canvas_for_pause();
    void show_gameplay_canvas_after_pause();
    void open_store_from(const Ref<Object>& panel);
    /// The kill counters and the health follow the mission's counts and the player's hit points.
    void keep_displays_current();
    /// A player who switches away from the window mid-play finds the mission paused on return.
    void pause_when_focus_lost();
    /// A captured mouse is held only in live play; any panel over it (start, pause, store, the
    /// end) gives the pointer back for its buttons.
    void tell_controls_whether_playing();
    /// Counts a level's time limit down while it is played and shows what is left.
    void count_down_time_limit();
    void click() const;
    /// Asks the loading panel for a scene (empty: this one again); without a panel, loads it directly.
    void load_through(const Ref<Object>& loading, const char* message, const std::string& scene);
    void play_clip(const std::vector<std::string>& clips, bool one_shot);
    void show_gift_panel(Object& panel);
    void store_win();
    int mission_coins();

    Ref<PlayerVitals> vitals_;
    Ref<ControlState> input_;  ///< the player's controls, whose move axes tell a still player
    Ref<DesktopControls> desktop_controls_;
    std::vector<bool> shown_before_pause_;  ///< per GamePlayCanvas entry, while paused
    int shown_kills_ = -1, shown_head_shots_ = -1, shown_hit_points_ = 100;
};

}  // namespace rl
