/*
 * Registers the menus' component types with the engine and restores the static values that some of
 * them keep between scenes. The two functions are independent: the first hands type lists to
 * register_types, the second assigns plain class-level variables. These belong to no instance, so
 * destroying a component or loading another scene leaves them as they were.
 */
#include "game/menus/menus_registration.h"

#include "game/menus/LevelSelectionScroll.h"
#include "game/menus/ScrollRectSnap_CS.h"
#include "game/menus/ScrollRectSnap_vertical.h"
#include "game/menus/bar_fill.h"
#include "game/menus/clip_size_controller.h"
#include "game/menus/fake_loading.h"
#include "game/menus/guns.h"
#include "game/menus/inventory.h"
#include "game/menus/language_text.h"
#include "game/menus/levelSelection_Scroll.h"
#include "game/menus/nec_selection.h"
#include "game/menus/purchase_meta.h"
#include "game/menus/scratch_effect.h"
#include "game/menus/show_random_texts.h"
#include "game/menus/show_values.h"
#include "game/menus/immediate_store_panel.h"
#include "game/menus/store.h"
#include "game/menus/store1.h"
#include "game/menus/store_selection.h"
#include "game/menus/test_weapon_selection.h"
#include "game/menus/tester.h"
#include "game/menus/weapon_selection.h"
#include "game/menus/weapons_upgrade.h"
#include "game/menus/level_next_controller.h"
#include "game/menus/switch_caption.h"
#include "game/menus/page_caption.h"
#include "game/menus/level_selection_locking.h"
#include "game/menus/level_unlocked_handler.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"
#include "game/menus/preloadingscene.h"
#include "game/menus/sensitivity_value.h"
#include "game/menus/option_term.h"
#include "game/menus/setting_choice.h"
#include "game/menus/setting_slider.h"
#include "game/menus/key_binding_list.h"

namespace rl {

// A component added to this folder needs its header included above and its name in one of these
// lists; the calls differ only in the types they pass.
void register_menus_types() {
    register_types<main_menu_1, mission_sel_locking, level_selection_locking, LevelUnlockedHandler, loading_text,
                   preloadingscene, fake_loading, sensitivity_value, language_text>();
    register_types<LevelSelectionScroll, levelSelection_Scroll, ScrollRectSnap_CS, ScrollRectSnap_vertical>();
    register_types<level_next_controller, switch_caption, page_caption>();
    register_types<store_selection, purchase_meta, show_values, nec_selection>();
    register_types<scratch_effect, show_random_texts, tester>();
    register_types<SettingSlider, SettingChoice, KeyBindingList, OptionTerm>();
    register_types<guns, weapon_selection, weapons_upgrade, inventory, bar_fill, clip_size_controller,
                   test_weapon_selection>();
    register_types<store, store1, ImmediateStorePanel>();
}

// The first three values repeat the initialisers in the class headers, so changing a start value
// there means changing it here too, or a reset run would begin differently from a fresh one.
void reset_menus_statics() {
    main_menu_1::mission_no = 0;
    // The mission cards divide the stored level count by this value, so it must not be zero.
    mission_sel_locking::levels_in_mission = 520;
    preloadingscene::ignore_country = false;
    weapon_selection::is_weapon_selection = false;
}

}  // namespace rl
