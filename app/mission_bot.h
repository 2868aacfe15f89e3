#pragma once
// Plays a mission by itself, as a person would and through the same controls: presses the start
// button on the screen, walks over the navigation mesh towards soldiers it has seen or heard (or, with nobody
// seen or heard after a look round, towards where soldiers are), zooms at range, fires when the
// crosshair rests on a soldier, reloads in quiet moments and falls back to cover when it is hit
// hard, uses a medic kit when badly hurt and an air strike when soldiers crowd round, resumes a
// mission paused under it (a window that lost the focus), and on the success panel presses next.
// Every step is measured in game time, so it plays alike at any frame rate. It never holds the
// mouse in the window, whatever the player chose.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace rl {

class AI;
class ControlState;
class Engine;
class InGameGUI;
class LookInput;
class Object;
class PlayerVitals;
class Scene;
class ScopeAim;
class WeaponRack;
class WeaponUnit;
class game_starter;

class MissionBot : public EngineSystem {
public:
    explicit MissionBot(Engine& engine);

    /// Asks the application to quit a few seconds after the mission is won or lost.
    void set_quit_when_decided(bool quit) { quit_when_decided_ = quit; }
    /// The summary line of the last mission it finished, taken as its end panel showed; empty
    /// before the first.
    const std::string& summary() const { return summary_; }

    /// Runs after the input layer has filled the controls and before the updates read them.
    void pointer_events() override;

private:
    struct Player {
        Object* body = nullptr;
        Object* camera = nullptr;
        ControlState* controls = nullptr;
        LookInput* look = nullptr;
        ScopeAim* scope = nullptr;
        PlayerVitals* vitals = nullptr;
        WeaponRack* rack = nullptr;
        InGameGUI* gui = nullptr;
    };
    struct Sighting {
        Vec3 aim_point{0.0f};
        float distance = 0.0f;
    };

    void start_mission(game_starter& starter);
    void press_start();
    void resume(float real_dt);
    /// Presses a shown button bound to that method alone (with that argument, if given), through
    /// the event system as a tap would.
    bool press_button(std::string_view method, std::optional<int> argument = std::nullopt, bool quiet = false);
    /// Logs why a button cannot be pressed, once while the same reason lasts.
    void note_refusal(const std::string& button, const std::string& reason);
    void after_the_end(const InGameGUI& gui, float real_dt);
    void use_items(const Player& p, double now);
    int soldiers_within_strike(const Player& p) const;
    std::optional<Player> find_player();
    void play(const Player& p, float dt, double now);
    void listen();
    std::optional<Sighting> sight(const Player& p, AI& soldier) const;
    AI* nearest_visible(const Player& p, Sighting& sighting);
    void fight(const Player& p, WeaponUnit* weapon, const Sighting& target, float dt);
    void hunt(const Player& p, float dt, double now);
    bool hit_hard(const Player& p, double now);
    std::optional<Vec3> cover_point(const Player& p) const;
    void walk_to(const Player& p, Vec3 goal, float dt, double now, bool face_the_way);
    float look_gain(const Player& p) const;
    void turn_towards(const Player& p, Vec3 point, float dt) const;
    bool crosshair_on_soldier(const Player& p, const WeaponUnit& weapon) const;
    void set_zoom(const Player& p, int step) const;

    Engine& engine_;
    bool quit_when_decided_ = false;
    float waited_ = 0.0f;     ///< real seconds before pressing start
    bool started_ = false;
    Ref<Object> mission_marker_;  ///< the mission starter's object of the mission being played
    float after_end_ = 0.0f;  ///< real seconds since the mission was decided
    float paused_for_ = 0.0f;  ///< real seconds the mission has stood paused
    std::map<std::string, std::string> refusals_;  ///< button path -> why it was last refused
    float after_panel_ = 0.0f;  ///< real seconds the success panel has shown
    bool next_pressed_ = false;
    float after_next_ = 0.0f;
    double next_item_time_ = 0.0;  ///< game time before which no item is used again
    std::string summary_;
    Scene* player_scene_ = nullptr;
    Player player_;
    std::vector<AI*> soldiers_;      ///< the living, this frame
    std::map<AI*, Vec3> known_;      ///< where each soldier was last seen or heard
    std::map<AI*, int> shots_heard_;
    float search_turned_ = 0.0f;     ///< degrees looked round with nobody known
    std::vector<std::pair<double, float>> health_log_;  ///< (game time, hit points)
    double cover_until_ = -1.0;
    std::optional<Vec3> cover_;
    std::vector<Vec3> path_;
    Vec3 path_goal_{0.0f};
    double path_time_ = -1.0;
    Vec3 progress_mark_{0.0f};
    double progress_time_ = 0.0;
    float detour_side_ = 1.0f;
};

}  // namespace rl
