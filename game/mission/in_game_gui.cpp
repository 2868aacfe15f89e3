/*
 * Drives the in-mission interface: health, kills and time on the display, pause and resume, the
 * store and item buttons, and the ways out of the mission. Every frame on_update first handles a
 * lost window focus, then tells the desktop controls whether play is live, refreshes changed
 * numbers and counts down the time limit. Live play is judged from shared state: GameStarted, Mode
 * (0 in play, 1 paused), is_game_ended and the engine's time scale, so code that stops or resumes
 * play must keep these in step. Item use and scene changes are handed to other objects by message.
 */
#include "game/promo/links.h"
#include "game/mission/in_game_gui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/ads/ad_manager.h"
#include "game/menus/show_values.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/RadarHandler.h"
#include "game/mission/game_starter.h"
#include "game/mission/make_cross_hair_red.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"
#include "platform/kit/control_state.h"
#include "platform/kit/desktop_controls.h"
#include "platform/kit/player_vitals.h"
#include "platform/prefs/prefs.h"
#include "platform/services/link_opener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rl {
namespace {

// Unset references are ignored, so the callers below need no checks of their own for panels a
// scene leaves out.
void show(const Ref<Object>& object, bool shown) {
    if (Object* o = object.get()) o->set_active(shown);
}

void set_text(const Ref<Text>& label, const std::string& value) {
    if (Text* t = label.get()) t->set_text(value);
}

/// A whole number with at least two digits, rounded half away from zero: 5.5 → "06".
std::string two_digits(float value) {
    const long rounded = std::lround(value);
    // Room for a sign, the 19 digits of the largest 64-bit long and the terminator. The minus sign
    // is written apart because a width of 2 would count it: -5 comes out as "-05", not "-5".
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, rounded < 0 ? "-%02ld" : "%02ld", std::labs(rounded));
    return buffer;
}

}  // namespace

void InGameGUI::reflect(Reflect<InGameGUI>& r) {
    // The names are used as plain strings elsewhere, as in GameManager, which sends
    // "game_is_ended", so a rename here has to be matched at the sender.
    r.field("player_health", &InGameGUI::player_health)
        .field("shield_value", &InGameGUI::shield_value)
        .field("health_image", &InGameGUI::health_image)
        .field("health_value_count", &InGameGUI::health_value_count)
        .field("air_strike_count", &InGameGUI::air_strike_count)
        .field("medi_kit_count", &InGameGUI::medi_kit_count)
        .field("enemies_killed_count", &InGameGUI::enemies_killed_count)
        .field("head_shot_count_text", &InGameGUI::head_shot_count_text)
        .field("time_remain", &InGameGUI::time_remain)
        .field("time_remain_text", &InGameGUI::time_remain_text)
        .field("total_air_strikes", &InGameGUI::total_air_strikes)
        .field("total_medic_packs", &InGameGUI::total_medic_packs)
        .field("total_shields", &InGameGUI::total_shields)
        .field("manager_script", &InGameGUI::manager_script)
        .field("AutoSHootScript", &InGameGUI::AutoSHootScript)
        .field("AutoShootImage", &InGameGUI::AutoShootImage)
        .field("OnAutoShootSprite", &InGameGUI::OnAutoShootSprite)
        .field("OffAutoShootSprite", &InGameGUI::OffAutoShootSprite)
        .field("Active", &InGameGUI::Active)
        .field("GamePlayCanvas", &InGameGUI::GamePlayCanvas)
        .field("ingame_penel", &InGameGUI::ingame_penel)
        .field("pause_panel", &InGameGUI::pause_panel)
        .field("store_panel", &InGameGUI::store_panel)
        .field("loading_obj", &InGameGUI::loading_obj)
        .field("not_enough_panel", &InGameGUI::not_enough_panel)
        .field("reward_panel", &InGameGUI::reward_panel)
        .field("Radar", &InGameGUI::Radar)
        .field("IdleSounds", &InGameGUI::IdleSounds)
        .field("counter", &InGameGUI::counter)
        .field("GameStarted", &InGameGUI::GameStarted)
        .field("Mode", &InGameGUI::Mode)
        .field("WaveSystem", &InGameGUI::WaveSystem)
        .field("level_no", &InGameGUI::level_no)
        .field("last_saved_missile_count", &InGameGUI::last_saved_missile_count)
        .field("rocket_remaining", &InGameGUI::rocket_remaining)
        .field("rocket_launcher_obj", &InGameGUI::rocket_launcher_obj)
        .field("is_game_ended", &InGameGUI::is_game_ended)
        .field("game_status", &InGameGUI::game_status)
        .field("MissionComplete", &InGameGUI::MissionComplete)
        .field("MissionFailed", &InGameGUI::MissionFailed)
        .field("soldier_killed", &InGameGUI::soldier_killed)
        .field("head_shot_count", &InGameGUI::head_shot_count)
        .field("infantry_units_killed", &InGameGUI::infantry_units_killed)
        .field("heli_destroyed", &InGameGUI::heli_destroyed)
        .field("total_coins", &InGameGUI::total_coins)
        .field("level_success_panel", &InGameGUI::level_success_panel)
        .field("level_fail_panel", &InGameGUI::level_fail_panel)
        .field("scrath_panel", &InGameGUI::scrath_panel)
        .field("game_end_total_coins", &InGameGUI::game_end_total_coins)
        .field("game_end_enimies_killed_count", &InGameGUI::game_end_enimies_killed_count)
        .field("GiftWeaponPanel", &InGameGUI::GiftWeaponPanel)
        .field("ArmourUpgradedPanel", &InGameGUI::ArmourUpgradedPanel)
        .field("InGameCanvas", &InGameGUI::InGameCanvas)
        .field("Weapons", &InGameGUI::Weapons)
        .field("StarterScript", &InGameGUI::StarterScript)
        .field("want_to_rate", &InGameGUI::want_to_rate)
        .field("rate_us_panel", &InGameGUI::rate_us_panel)
        .field("should_show_rate_us", &InGameGUI::should_show_rate_us)
        .field("share_us_panel", &InGameGUI::share_us_panel)
        .field("share_added_coins", &InGameGUI::share_added_coins)
        .field("doubled_panel", &InGameGUI::doubled_panel)
        .field("double_coins_text", &InGameGUI::double_coins_text)
        .method("AutoShootButtonPressed", &InGameGUI::AutoShootButtonPressed)
        .method("paused_btn_pressed", &InGameGUI::paused_btn_pressed)
        .method("resume_pressed", &InGameGUI::resume_pressed)
        .method("restart_btn_pressed", &InGameGUI::restart_btn_pressed)
        .method("home_btn_pressed", &InGameGUI::home_btn_pressed)
        .method("air_strike_pressed", &InGameGUI::air_strike_pressed)
        .method("medi_kit_pressed", &InGameGUI::medi_kit_pressed)
        .method("coins_add_pressed", &InGameGUI::coins_add_pressed)
        .method("close_reward_panel", &InGameGUI::close_reward_panel)
        .method("open_more_games", &InGameGUI::open_more_games)
        .method("refresh_values", &InGameGUI::refresh_values)
        .method("start_play", &InGameGUI::start_play)
        .method("health_changes", &InGameGUI::health_changes)
        .method("update_time_gui", &InGameGUI::update_time_gui)
        .method("update_soldier_killed", &InGameGUI::update_soldier_killed)
        .method("check_for_rockets", &InGameGUI::check_for_rockets)
        .method("show_ad_without_date_checker", &InGameGUI::show_ad_without_date_checker)
        .method("show_ad_with_date_checker", &InGameGUI::show_ad_with_date_checker)
        .method("Show_Banner", &InGameGUI::Show_Banner)
        .method("Hide_Banner", &InGameGUI::Hide_Banner)
        .method("game_is_ended", &InGameGUI::game_is_ended)
        .method("calculate_scores", &InGameGUI::calculate_scores)
        .method("make_game_end_mode", &InGameGUI::make_game_end_mode)
        .method("oprn_rate_check", &InGameGUI::oprn_rate_check)
        .method("check_is_heyzap_avail", &InGameGUI::check_is_heyzap_avail)
        .method("reward_video_add_coins", &InGameGUI::reward_video_add_coins)
        .method("next_button_pressed", &InGameGUI::next_button_pressed)
        .method("buy_button_pressed", &InGameGUI::buy_button_pressed)
        .method("rate_us_pressed", &InGameGUI::rate_us_pressed)
        .method("yes_or_no", &InGameGUI::yes_or_no)
        .method("share_game", &InGameGUI::share_game)
        .method("simple_share", &InGameGUI::simple_share)
        .method("share_close_btn", &InGameGUI::share_close_btn)
        .method("ok_pressed_doubled", &InGameGUI::ok_pressed_doubled)
        .method("ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins)
        .method("GiftOkPressed", &InGameGUI::GiftOkPressed)
        .method("success_effect_completed", &InGameGUI::success_effect_completed);
}

// ---- set-up ----

void InGameGUI::on_create() {
    Prefs& prefs = engine().service<Prefs>();
    // On the first run there is no stored choice, so auto-shoot starts switched on and that is
    // stored. Later runs keep what the button last saved.
    if (!prefs.has_key(keys::kAutoShoot)) prefs.set_int(keys::kAutoShoot, 1);
    const bool auto_shoot = prefs.get_int(keys::kAutoShoot) != 0;
    allow_auto_shoot(auto_shoot);
    show_auto_shoot_face(auto_shoot);
    Active = auto_shoot;
    player_health = 100;
    Mode = 0;
    // The radar held by the HUD replaces the one set on this component; without a HUD or a
    // RadarHandler on it, the component's own reference is kept.
    if (const Object* hud = engine().find_with_tag("HudCanvas")) {
        if (const RadarHandler* holder = hud->get_component<RadarHandler>()) Radar = holder->Radar;
    }
    show(Radar, true);
}

void InGameGUI::on_start() {
    level_no = GameManager::level_no;
    store_controller = engine().find_with_tag("store_item_controller");
    Prefs& prefs = engine().service<Prefs>();
    last_saved_missile_count = prefs.get_int(keys::kSavedMissiles, 0);
    // Replaces whatever was set in the scene with the manager on this same object, the one
    // update_time_gui reports a lost mission to.
    manager_script = get_component<GameManager>();
    ads_obj = engine().find_with_tag("ads_obj");
    if (!prefs.has_key(keys::kVideoWatched)) prefs.set_int(keys::kVideoWatched, 0);
    player_health = 100;
    if (ui::Image* bar = health_image.get()) bar->set_fill_amount(1.0f);
    shield_value = 0;
    set_text(health_value_count, "100");
    agent_arrive_or_not = false;
    // These three are looked up once and may be missing, so each use checks for null first.
    vitals_ = engine().find_object_of_type<PlayerVitals>();
    input_ = engine().find_object_of_type<ControlState>();
    desktop_controls_ = engine().find_object_of_type<DesktopControls>();
}

void InGameGUI::keep_displays_current() {
    // The labels are rewritten only when a count differs from the one last shown, which saves
    // building strings each frame.
    if (GameManager::soldier_killed != shown_kills_ || GameManager::head_shot_count != shown_head_shots_) {
        shown_kills_ = GameManager::soldier_killed;
        shown_head_shots_ = GameManager::head_shot_count;
        update_soldier_killed();
    }
    if (const PlayerVitals* vitals = vitals_.get()) {
        // Rounded up so that a player with a little life left does not read as dead: 0.3 hit
        // points show as 1, and 0 appears only at zero or below.
        const int hit_points = static_cast<int>(std::ceil(vitals->hit_points));
        if (hit_points != shown_hit_points_) {
            shown_hit_points_ = hit_points;
            // health_changes expects the total damage below 100, not a step: 70 hit points are
            // passed as 30, and 125 as -25, which it turns into a shield of 25.
            health_changes(100 - hit_points);
        }
    }
}

void InGameGUI::count_down_time_limit() {
    // A level without a limit leaves time_remain at 0; one with a limit ends once it runs out.
    if (time_remain <= 0.0f || !GameStarted || is_game_ended) return;
    // The clamp makes the last step land exactly on 0, which update_time_gui takes as time run
    // out. The check above then stops further calls, and also keeps a level without a limit, whose
    // time is 0 all along, from being lost at once.
    time_remain = std::max(0.0f, time_remain - static_cast<float>(time().delta_time()));
    update_time_gui();
}

void InGameGUI::pause_when_focus_lost() {
    if (!engine().system<InputSystem>().focus_lost()) return;
    // Only live play: the start panel, a pause, the store over the mission and the end stand still already.
    if (Mode != 0 || !GameStarted || is_game_ended || engine().time().time_scale() <= 0.0f) return;
    // This sets Mode to 1 and stops the time, so the check above turns away the following frames
    // while the focus is still lost. The pause, its ad request and the record of shown controls
    // therefore happen once.
    paused_btn_pressed();
}

void InGameGUI::tell_controls_whether_playing() {
    DesktopControls* controls = desktop_controls_.get();
    if (controls == nullptr) return;
    // Pause and the end set Mode; the start panel and a store stop the time, and every panel
    // opened over the play hides the in-play panel in the frame it opens.
    const Object* in_play_panel = ingame_penel.get();
    // An unset panel counts as shown. The whole hierarchy is asked, so a hidden parent also means
    // that play is covered.
    const bool shown = in_play_panel == nullptr || in_play_panel->active_in_hierarchy();
    controls->set_playing(GameStarted && Mode == 0 && !is_game_ended && shown && engine().time().time_scale() > 0.0f);
}

void InGameGUI::on_update() {
    // Runs before the controls are told, so a pause caused by lost focus reaches them in the same
    // frame.
    pause_when_focus_lost();
    tell_controls_whether_playing();
    keep_displays_current();
    count_down_time_limit();
    const ControlState* input = input_.get();
    // Without a control state both axes read 0, which counts as standing still.
    const float x = input != nullptr ? input->axis(ControlState::axis_names().move_x) : 0.0f;
    const float y = input != nullptr ? input->axis(ControlState::axis_names().move_y) : 0.0f;
    // The squared length is compared, so the limit is a stick length of 0.00001: in effect, no
    // movement at all.
    if (x * x + y * y < 1e-10f && GameStarted && !is_game_ended) {
        // The wait is counted in frames, not seconds: from 0, 501 still frames bring the counter
        // to 501 and the next one plays a sound, about 8.4 seconds at 60 frames per second. Any
        // movement starts it over.
        if (counter > 500) {
            counter = 0;
            play_clip(IdleSounds, false);
        } else {
            ++counter;
        }
    } else {
        counter = 0;
    }
}

// ---- auto-shoot, pause and leaving ----

void InGameGUI::allow_auto_shoot(bool allowed) {
    if (MakeCrossHairRed* crosshair = AutoSHootScript.get()) crosshair->IsAutoShootAllowed = allowed;
}

void InGameGUI::show_auto_shoot_face(bool on) {
    if (ui::Image* face = AutoShootImage.get()) face->set_sprite(on ? OnAutoShootSprite : OffAutoShootSprite);
}

void InGameGUI::AutoShootButtonPressed() {
    // Active keeps the old state until the flip further down, so the new state is written as
    // !Active in each step. With auto-shoot on, this forbids it, stores 0 and shows the off face.
    allow_auto_shoot(!Active);
    engine().service<Prefs>().set_int(keys::kAutoShoot, Active ? 0 : 1);
    show_auto_shoot_face(!Active);
    Active = !Active;
    click();
}

void InGameGUI::turn_auto_shoot_off() {
    // The face flips whatever it showed, so a pause with auto-shoot off shows on while it stays off.
    allow_auto_shoot(false);
    show_auto_shoot_face(!Active);
    Active = !Active;
}

void InGameGUI::show_gameplay_canvas(bool shown) {
    for (const Ref<Object>& control : GamePlayCanvas) show(control, shown);
}

void InGameGUI::hide_gameplay_canvas_for_pause() {
    shown_before_pause_.clear();
    for (const Ref<Object>& control : GamePlayCanvas) {
        const Object* o = control.get();
        // One flag per control, in list order, with an unset control noted as hidden, so that the
        // indexes still match when the pause ends.
        shown_before_pause_.push_back(o != nullptr && o->active_self());
    }
    // Hiding must come after the flags are taken, or each control would be recorded as hidden and
    // none would return on resume.
    show_gameplay_canvas(false);
}

void InGameGUI::show_gameplay_canvas_after_pause() {
    // A training may have hidden some controls: only those shown before the pause come back,
    // and one shown while paused stays shown.
    for (std::size_t i = 0; i < GamePlayCanvas.size() && i < shown_before_pause_.size(); ++i) {
        if (shown_before_pause_[i]) show(GamePlayCanvas[i], true);
    }
    // Emptied so that a second resume without a pause in between brings nothing back.
    shown_before_pause_.clear();
}

void InGameGUI::paused_btn_pressed() {
    // The stored preference is not touched, so a newly loaded mission still starts with the choice
    // last made by the button.
    turn_auto_shoot_off();
    // Comes before the in-play panel is hidden, so if that panel is itself in the canvas list its
    // shown state is recorded and resume brings it back.
    hide_gameplay_canvas_for_pause();
    if (WaveSystem) WaveSystem->StopAllEnemies();
    show(ingame_penel, false);
    show(pause_panel, true);
    engine().time().set_time_scale(0.0f);
    Mode = 1;
    click();
    // Asked for last, when the panel is up and the time already stands still.
    show_ad_without_date_checker(PauseInterstitial);
}

void InGameGUI::resume_pressed() {
    // Undoes the pause: time and Mode go back together, because the focus check and the desktop
    // controls read both to tell live play from a pause.
    engine().time().set_time_scale(1.0f);
    Mode = 0;
    show(pause_panel, false);
    if (WaveSystem) WaveSystem->StartAllEnemies();
    show_gameplay_canvas_after_pause();
    click();
}

void InGameGUI::load_through(const Ref<Object>& loading, const char* message, const std::string& scene) {
    Engine& engine = this->engine();
    show(loading, true);
    // A panel that accepts the message takes over the loading, and nothing more is done here. With
    // no panel, or one that does not handle the message, the scene is changed directly below. An
    // empty scene name is sent as an empty value.
    if (Object* panel = loading.get(); panel != nullptr && panel->send_message(message, scene.empty() ? Value{} : Value{scene})) return;
    if (scene.empty()) {
        // An empty name means the current mission, which is how restart_btn_pressed uses it.
        engine.scenes().reload_active();
    } else if (std::filesystem::exists(engine.scenes().resolve(scene))) {
        // Loaded only if its file exists; otherwise a warning is logged and the player stays in
        // the mission.
        engine.scenes().load(scene);
    } else {
        log::warning("InGameGUI: no loading panel and no scene '" + scene + "' to go to; staying in the mission");
    }
}

void InGameGUI::restart_btn_pressed() {
    // The pause leaves the time scale at 0, so it is set back before leaving; whatever runs on
    // that time would otherwise stand still.
    engine().time().set_time_scale(1.0f);
    load_through(loading_obj, "start_loading_loaded", "");
    click();
    engine().service<Prefs>().set_int(keys::kPlayingFirstTime, 0);
}

void InGameGUI::home_btn_pressed() {
    engine().time().set_time_scale(1.0f);
    load_through(loading_obj, "start_loading", scenes::kMainMenu);
    click();
    engine().service<Prefs>().set_int(keys::kPlayingFirstTime, 0);
}

void InGameGUI::start_play() {
    engine().time().set_time_scale(1.0f);
    // Reloads straight away, without going through the loading panel as restart_btn_pressed does.
    engine().scenes().reload_active();
}

// ---- items and displays ----

void InGameGUI::open_store_from(const Ref<Object>& panel) {
    show(store_panel, true);
    // The store is told which panel it was opened from. It is shown first, so it is already active
    // when the message arrives.
    if (Object* store = store_panel.get()) store->send_message("set_prev_panel", Value{panel.get()});
    show(panel, false);
}

void InGameGUI::air_strike_pressed() {
    if (total_air_strikes > 0) {
        // The count is not lowered here: it is a copy that set_items_gui_values fills, and the
        // strike itself is left to the store controller.
        if (Object* items = store_controller.get()) items->send_message("bombard_enemies");
        if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("play_request_air_strike");
    } else {
        open_store_from(ingame_penel);
    }
}

void InGameGUI::medi_kit_pressed() {
    // With no health label this stays 0, so the check below lets the kit be used.
    int health = 0;
    if (const Text* label = health_value_count.get()) {
        try {
            // Health is read back from the label, which health_changes keeps between 0 and 100
            // without the shield. Text that does not start with a number, or one too large for an
            // int, throws and ends the press with a warning.
            health = std::stoi(label->text);
        } catch (const std::exception&) {
            log::warning("InGameGUI: the health text '" + label->text + "' is not a number");
            return;
        }
    }
    // A kit is refused from 80 upwards: at 79 it is used, or the store opens if none is left.
    if (health >= 80) return;
    if (total_medic_packs > 0) {
        if (Object* items = store_controller.get()) items->send_message("use_medic_kit");
    } else {
        open_store_from(ingame_penel);
    }
}

void InGameGUI::refresh_values() {
    if (Object* items = store_controller.get()) items->send_message("calculate_variable_values");
}

void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) {
    total_air_strikes = air_strike_value;
    total_medic_packs = medic_pack_value;
    total_shields = shield_count_value;
    // Only strikes and medical packs get a label here; the shield count is just kept.
    set_text(air_strike_count, std::to_string(total_air_strikes));
    set_text(medi_kit_count, std::to_string(total_medic_packs));
}

void InGameGUI::health_changes(int overall_damage) {
    // The argument is the whole damage from 100, so repeated calls do not add up. For 30 the
    // health is 70 and the bar 0.7; for -25 it is 100 with a shield of 25; for 120 it would be -20
    // and becomes 0.
    player_health = 100 - overall_damage;
    if (ui::Image* bar = health_image.get()) bar->set_fill_amount(std::clamp(static_cast<float>(player_health) / 100.0f, 0.0f, 1.0f));
    shield_value = 0;
    if (player_health >= 101) {
        shield_value = player_health - 100;
        player_health = 100;
    } else if (player_health <= -1) {
        player_health = 0;
    }
    set_text(health_value_count, std::to_string(player_health));
}

void InGameGUI::update_time_gui() {
    // Whole minutes are cut off before two_digits rounds: 90 seconds are 1.5 minutes, which would
    // round to 2, but floor gives 1 and the label reads "01:30".
    const float minutes = std::floor(time_remain / 60.0f);
    const float seconds = std::fmod(time_remain, 60.0f);
    set_text(time_remain_text, two_digits(minutes) + ":" + two_digits(seconds));
    if (time_remain <= 0.0f) {
        if (GameManager* manager = manager_script.get()) {
            // The same steps as GameManager::game_lost_called. The result is set before
            // call_game_end, which picks the voice line from it and ignores repeated calls.
            manager->is_game_status = false;
            GameManager::game_end_bool = true;
            manager->call_game_end();
        }
    }
    // The label turns red for the last ten seconds; nothing in this method turns it back.
    if (time_remain <= 10.0f) {
        if (Text* label = time_remain_text.get()) label->set_color(Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
}

void InGameGUI::update_soldier_killed() {
    set_text(enemies_killed_count, std::to_string(GameManager::soldier_killed));
    set_text(head_shot_count_text, std::to_string(GameManager::head_shot_count));
}

void InGameGUI::check_for_rockets() {
    Prefs& prefs = engine().service<Prefs>();
    // The stored count can only go down here: 5 stored and 3 remaining gives 3, while 8 remaining
    // leaves 5. A missing key counts as 0.
    prefs.set_int(keys::kSavedMissiles, std::min(prefs.get_int(keys::kSavedMissiles, 0), rocket_remaining));
}

void InGameGUI::coins_add_pressed() { show(not_enough_panel, true); }

void InGameGUI::close_reward_panel() {
    show(reward_panel, false);
    if (not_enough_panel && not_enough_panel->active_self()) not_enough_panel->set_active(false);
    show(store_panel, true);
    click();
    // Done after the store is shown, so that value displays inside it are already active when they
    // are looked up and refreshed.
    for (show_values* display : engine().find_objects_of_type<show_values>()) display->show();
}

void InGameGUI::open_more_games() { engine().service<LinkOpener>().open(links::more_games_link); }

// ---- helpers ----

void InGameGUI::click() const {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

void InGameGUI::play_clip(const std::vector<std::string>& clips, bool one_shot) {
    // An empty list has no index to pick, so it must be ruled out before the random choice.
    if (clips.empty()) return;
    const std::string& name = clips[static_cast<std::size_t>(random().range(0, static_cast<int>(clips.size())))];
    AudioSource* voice = get_component<AudioSource>();
    if (voice == nullptr || name.empty()) return;
    auto clip = engine().system<AudioSystem>().clip(name);
    if (!clip) return;
    if (one_shot) {
        voice->play_one_shot(clip);
    } else {
        // The idle sounds come this way: the clip becomes the source's own and replaces the one
        // set before.
        voice->set_clip(clip);
        voice->play();
    }
}

void InGameGUI::show_ad_without_date_checker(INTERSTITIALTYPE type) {
    // The ads object is found in on_start, so a request before that, or in a scene without one,
    // does nothing.
    if (Object* ads = ads_obj.get()) {
        if (AdManager* manager = ads->get_component<AdManager>()) manager->ShowInterstitial(type, false);
    }
}

void InGameGUI::show_ad_with_date_checker(INTERSTITIALTYPE type) {
    if (Object* ads = ads_obj.get()) {
        if (AdManager* manager = ads->get_component<AdManager>()) manager->ShowInterstitial(type, true);
    }
}

}  // namespace rl
