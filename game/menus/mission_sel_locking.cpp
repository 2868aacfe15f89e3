/*
 * Each time it is enabled, sets three mission cards open or locked from the stored count of
 * unlocked levels divided by the mission size.
 */
#include "game/menus/mission_sel_locking.h"

#include <cstddef>

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {
constexpr int kCards = 3;
void set_shown(std::vector<Ref<Object>>& objects, int index, bool on) {
    // The scene may list fewer looks than there are cards; the surplus cards are skipped.
    if (index >= static_cast<int>(objects.size())) return;
    if (Object* o = objects[static_cast<std::size_t>(index)].get()) o->set_active(on);
}
}  // namespace

void mission_sel_locking::on_enable() {
    levels_unlocked = engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0);
    const int reached = levels_unlocked / levels_in_mission;
    Object* camera = engine().find_with_tag("MainCamera");
    for (int card = 0; card < kCards; ++card) {
        // With 520 levels per mission, 519 unlocked gives reached 0 and opens card 0 alone, while
        // 520 gives 1 and opens card 1 too.
        const bool locked = card > reached;
        set_shown(mission_unlocked, card, !locked);
        set_shown(mission_locked, card, locked);
        if (camera != nullptr) camera->send_message("Click");
    }
}

}  // namespace rl
