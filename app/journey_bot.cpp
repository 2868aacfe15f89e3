/*
 * Plays the menus and leaves finished missions by pressing buttons. Each pointer_events call adds
 * real time to idle_ and hands over to in_menus or in_mission by scene name; these choose what to
 * press, and press finds the matching buttons for press_button. When a press is refused because
 * something lies over the button, dismiss tries to close that instead. A successful press sets
 * idle_ back to zero, so one call acts at most once and the next action has to wait.
 */
#include "app/journey_bot.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "game/menus/level_unlocked_handler.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace rl {
namespace {

constexpr float kThinkSeconds = 0.6f;  // real seconds between two presses, as a person reads the screen
constexpr float kReadSeconds = 2.0f;   // real seconds the result panel is read before leaving it
// Must match the start of the event system's refusal text exactly; press_button takes what follows
// it as the path of the covering object.
constexpr const char* kCoveredBy = "covered by ";

/// What closes a panel that shows over the button wanted: (method, argument or -1 for any).
constexpr std::pair<const char*, int> kDismissals[] = {
    {"GiftOkPressed", -1}, {"ok_pressed", -1},       {"ok_pressed_doubled", -1}, {"ok_pressed_share_added_coins", -1},
    {"share_close_btn", -1}, {"close_reward_panel", -1}, {"yes_or_no", 0},        {"back_pressed", -1},
    {"UI_Close_btn", -1},
};

// One matching call among several is enough. A negative argument accepts any call, while 0 or more
// rejects a call that carries no argument.
bool calls(const Button& button, const std::string& method, int argument) {
    return std::any_of(button.on_click.calls().begin(), button.on_click.calls().end(), [&](const UiCall& call) {
        return call.method == method && (argument < 0 || (!call.argument.is_none() && call.argument.as_int() == argument));
    });
}

int stored_int(Engine& engine, const char* key, int fallback) { return engine.service<Prefs>().get_int(key, fallback); }

}  // namespace

JourneyBot::JourneyBot(Engine& engine) : engine_(engine), report_(&std::cout) {}

void JourneyBot::pointer_events() {
    idle_ += engine_.time().unscaled_delta_time();
    if (engine_.scenes().active_scene().name() == scenes::kMission) {
        in_mission();
    } else {
        in_menus();
    }
}

// A restart loads the mission scene afresh, so the latch is cleared here; otherwise the next
// result would not be counted.
void JourneyBot::scene_unloaded(Scene&) {
    mission_noted_ = false;
    idle_ = 0.0f;
}

void JourneyBot::in_menus() {
    coins_before_ = stored_int(engine_, keys::kTotalCoins, 0);
    if (idle_ < kThinkSeconds || press("UI_Close_btn")) return;
    if (done()) {
        // Back to the main menu and out through its exit button (declining the rating on the way).
        const int no = 0;
        // The chain stops at the first press that works, so the way out takes several calls, each
        // at least kThinkSeconds after the last; exit is tried only once none of these can be
        // pressed.
        if (press("yes_or_no", &no) || press("share_close_main_menu_pressed") || press("back_of_level_selection_pressed") ||
            press("back_of_setting_pressed"))
            return;
        press("exit");
        return;
    }
    const int yes = 1;
    if (press("yes_consent", &yes) || press("language_selection_panel", &yes)) return;
    // With no level button to press, level selection is not open yet, and the play button is tried
    // instead.
    if (Button* level = newest_level_button()) {
        press_button(*level);
        return;
    }
    press("play_btn_presssed");
}

void JourneyBot::in_mission() {
    // A house ad over the mission (its start panel, say) is closed once its close button shows.
    if (idle_ >= kThinkSeconds && press("UI_Close_btn")) return;
    const InGameGUI* gui = engine_.find_object_of_type<InGameGUI>();
    if (gui == nullptr || !gui->decided()) return;
    const Object* result = gui->won() ? gui->level_success_panel.get() : gui->level_fail_panel.get();
    if (result == nullptr || !result->active_in_hierarchy()) return;
    // Counts the mission once, though the panel shows for many calls, and restarts idle_ so that
    // kReadSeconds runs from the panel's appearance.
    if (!mission_noted_) {
        mission_noted_ = true;
        idle_ = 0.0f;
        note_mission(gui->won());
    }
    if (idle_ < kReadSeconds) return;
    // A win goes on by next even when the run is done, and in_menus then finds the exit. With 3
    // missions wanted, a loss in the third presses home, an earlier one restart.
    press(gui->won() ? "next_button_pressed" : done() ? "home_btn_pressed" : "restart_btn_pressed");
}

void JourneyBot::note_mission(bool won) {
    ++missions_played_;
    if (won) ++missions_won_;
    const int coins = stored_int(engine_, keys::kTotalCoins, 0);
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.1f", engine_.time().time_since_level_load());
    *report_ << "mission " << missions_played_;
    if (missions_wanted_ > 0) *report_ << '/' << missions_wanted_;
    *report_ << ": level=" << GameManager::level_no << " outcome=" << (won ? "won" : "lost")
            << " soldiers_killed=" << GameManager::soldier_killed << " head_shots=" << GameManager::head_shot_count
            << " coins_earned=" << coins - coins_before_ << " coins=" << coins
            << " levels_unlocked=" << stored_int(engine_, keys::kLevelsUnlocked, 1) << " seconds=" << seconds << std::endl;
}

std::string JourneyBot::run_line() const {
    Engine& engine = engine_;
    return "run: missions=" + std::to_string(missions_played_) + " won=" + std::to_string(missions_won_) +
           " coins=" + std::to_string(stored_int(engine, keys::kTotalCoins, 0)) +
           " levels_unlocked=" + std::to_string(stored_int(engine, keys::kLevelsUnlocked, 1)) +
           " weapon_selected=" + std::to_string(stored_int(engine, "weapon_sel_1", 1));
}

std::vector<Button*> JourneyBot::buttons_for(const std::string& method, const int* argument) const {
    std::vector<Button*> found;
    for (Button* button : engine_.find_objects_of_type<Button>()) {
        if (button->is_interactable() && calls(*button, method, argument ? *argument : -1)) found.push_back(button);
    }
    return found;
}

// True means that something was pressed, which may be only the closing button of a panel in the
// way; the wanted button is then pressed by a later call.
bool JourneyBot::press(const std::string& method, const int* argument) {
    for (Button* button : buttons_for(method, argument)) {
        if (press_button(*button)) return true;
    }
    return false;
}

bool JourneyBot::press_button(Button& button) {
    Object& target = button.object();
    const PressOutcome outcome = engine_.system<EventSystem>().press(target);
    if (outcome.pressed) {
        log::info("bot: pressing " + target.path());
        idle_ = 0.0f;
        return true;
    }
    // Finding the prefix at position 0 is a starts-with test: "covered by A/B" leads to a search
    // for "A/B" in the active scene.
    if (outcome.reason.rfind(kCoveredBy, 0) == 0) {
        Scene& scene = engine_.scenes().active_scene();
        if (Object* cover = scene.find(outcome.reason.substr(std::char_traits<char>::length(kCoveredBy)))) return dismiss(*cover);
    }
    return false;
}

// Climbs from the covering object outwards and, at each level, tries kDismissals in table order,
// so the innermost closable panel goes first and earlier entries win over later ones.
bool JourneyBot::dismiss(Object& cover) {
    // The panel over the button: the nearest parent of what covers it that has a way to close
    // (below the canvas itself, whose other panels are not in the way).
    for (Object* panel = &cover; panel != nullptr && panel->parent() != nullptr; panel = panel->parent()) {
        for (const auto& [method, argument] : kDismissals) {
            for (Button* button : buttons_for(method, argument >= 0 ? &argument : nullptr)) {
                if (!button->object().is_child_of(*panel)) continue;
                // Presses through the event system directly, not press_button, so a closing button
                // that is itself covered is passed over instead of starting another dismissal.
                if (engine_.system<EventSystem>().press(button->object()).pressed) {
                    log::info("bot: closing " + panel->path() + " with " + button->object().path());
                    idle_ = 0.0f;
                    return true;
                }
            }
        }
    }
    return false;
}

Button* JourneyBot::newest_level_button() const {
    Button* newest = nullptr;
    int newest_level = 0;
    for (Button* button : buttons_for("LevelButtonPressed", nullptr)) {
        const LevelUnlockedHandler* level = button->object().get_component<LevelUnlockedHandler>();
        // Starting from 0, the highest MyLevel among the interactable buttons wins: with 1, 2 and
        // 3 shown but 3 not interactable, the result is 2.
        if (level != nullptr && level->MyLevel > newest_level) {
            newest = button;
            newest_level = level->MyLevel;
        }
    }
    return newest;
}

}  // namespace rl
