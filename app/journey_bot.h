#pragma once
// Plays the whole game by itself, as a person would, by pressing the buttons that show through
// the event system: answers the consent question, picks a language on the first run, opens
// level selection, starts the newest level, leaves the mission (which the mission bot plays)
// by next, or by restart after a loss, and so on. After the missions asked for it goes back to
// the main menu and presses exit. It prints a line for every mission and one for the run.
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"

namespace rl {

class Button;
class Engine;
class Object;

class JourneyBot : public EngineSystem {
public:
    explicit JourneyBot(Engine& engine);

    /// Where the mission lines go (standard output unless told).
    void set_report(std::ostream& report) { report_ = &report; }
    /// Missions to play before exiting; 0 plays on until the game is closed.
    void set_missions(int missions) { missions_wanted_ = missions; }
    int missions_played() const { return missions_played_; }
    int missions_won() const { return missions_won_; }

    /// The run's line: missions played and won, coins, levels unlocked, weapon selected.
    std::string run_line() const;

    void pointer_events() override;
    void scene_unloaded(Scene& scene) override;

private:
    bool done() const { return missions_wanted_ > 0 && missions_played_ >= missions_wanted_; }
    void in_menus();
    void in_mission();
    void note_mission(bool won);
    /// Presses the first showing button bound to `method` (with a whole-number or true
    /// argument equal to `argument`, when one is given); a panel over it is dismissed first.
    bool press(const std::string& method, const int* argument = nullptr);
    bool press_button(Button& button);
    bool dismiss(Object& cover);
    Button* newest_level_button() const;
    std::vector<Button*> buttons_for(const std::string& method, const int* argument) const;

    Engine& engine_;
    std::ostream* report_;
    int missions_wanted_ = 0;
    int missions_played_ = 0;
    int missions_won_ = 0;
    float idle_ = 0.0f;               ///< real seconds since the last press
    bool mission_noted_ = false;      ///< the mission on screen is counted
    int coins_before_ = 0;            ///< coins when the mission on screen started
};

}  // namespace rl
