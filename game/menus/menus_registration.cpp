#include "game/menus/menus_registration.h"

#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"

namespace rl {

void register_menus_types() {
    register_types<main_menu_1, mission_sel_locking>();
}

void reset_menus_statics() {
    main_menu_1::mission_no = 0;
    mission_sel_locking::levels_in_mission = 520;
}

}  // namespace rl
