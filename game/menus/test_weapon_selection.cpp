/*
 * Logs the weapon values held in game_data once at the start, then offers three buttons drawn in
 * immediate mode. One opens the weapon menu; the others go through load_if_built, which checks for
 * the scene file before loading.
 */
#include "game/menus/test_weapon_selection.h"

#include <filesystem>
#include <string>

#include "game/menus/weapon_selection.h"
#include "game/state/game_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/immediate/gui.h"

namespace rl {

void test_weapon_selection::on_start() {
    // Without game_data there is nothing to log; the buttons work regardless.
    game_data* data = game_data::Instance();
    if (data == nullptr) return;
    log::info("Weapon no = " + std::to_string(data->get_ist_weapon_no()));
    log::info("clip size = " + std::to_string(data->ist_clip_size));
    log::info("damage = " + std::to_string(data->ist_damage));
    log::info("zoom = " + std::to_string(data->zoom));
}

void test_weapon_selection::on_gui() {
    // This shared flag hides the buttons while it is set.
    if (weapon_selection::is_weapon_selection) return;
    Gui gui(engine());
    if (gui.button({0, 0, 100, 100}, "select_weapon_selection")) {
        if (Object* menu = weapon_sel_menu.get()) menu->set_active(true);
    }
    if (gui.button({0, 150, 100, 100}, "load_prev scene")) load_if_built("weapon_selection");
    if (gui.button({0, 250, 100, 100}, "next scene")) load_if_built("test_weapon_selection");
}

// The test scenes are not in every build; a press without one is logged, not a failed load.
void test_weapon_selection::load_if_built(const char* scene) const {
    SceneManager& scenes = engine().scenes();
    // Checks the path the scene manager resolves for this name, so the test and the load refer to
    // the same scene.
    if (!std::filesystem::exists(scenes.resolve(scene))) {
        log::warning(std::string("test_weapon_selection: no scene \"") + scene + "\" in this build");
        return;
    }
    scenes.load(scene);
}

}  // namespace rl
