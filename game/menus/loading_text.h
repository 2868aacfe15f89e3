#pragma once
// The loading panel of the menus and the mission: loads the scene a named message asks for in
// the background, shows a percentage and animated dots, and holds "99%" for a few frames after
// the scene is ready, so even a quick load reads as one.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rl {

class SceneLoad;

class loading_text : public Component {
public:
    static constexpr int kHeldFrames = 15;  ///< frames of "99%" once the scene is ready
    static constexpr int kDotFrames = 7;    ///< the dots move on the frame after this many

    Ref<Text> loading_string;      ///< the animated dots
    std::vector<Ref<Object>> objs;     ///< hidden while the panel shows
    Ref<Text> percentage_loaded;   ///< "N%", then "99%", then "Done"
    Ref<ui::Image> loading_bar;        ///< its fill shows the progress
    int changer = 0;                   ///< dot phase
    int looper = 0;                    ///< frames since the dots last moved
    bool loaded = false;               ///< the switch has been released
    int counter = 0;                   ///< frames held at the ready end; kept across loads of this panel

    void on_enable() override;
    void on_update() override;

    /// Loads the named scene ("1" from the menus, "main_menu" from the mission).
    void start_loading(std::string scene_name);
    /// Reloads the scene that is active now (a mission's restart).
    void start_loading_loaded();

    static void reflect(Reflect<loading_text>& r) {
        r.field("loading_string", &loading_text::loading_string)
            .field("objs", &loading_text::objs)
            .field("percentage_loaded", &loading_text::percentage_loaded)
            .field("loading_bar", &loading_text::loading_bar)
            .field("changer", &loading_text::changer)
            .field("looper", &loading_text::looper)
            .field("loaded", &loading_text::loaded)
            .field("counter", &loading_text::counter)
            .method("start_loading", &loading_text::start_loading)
            .method("start_loading_loaded", &loading_text::start_loading_loaded);
    }

private:
    Routine load_scene(std::string scene_name);
    void show_progress(float progress, SceneLoad& load);
    void set_label(const char* text) const;
    void set_fill(float amount) const;
};

}  // namespace rl
