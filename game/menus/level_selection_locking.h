#pragma once
// The flat level grid: one button per level of the shown mission, open ones numbered, the
// current one highlighted, the rest covered.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class level_selection_locking : public Component {
public:
    int mission_selected = 0;
    int levels_unlocked = 1;
    std::vector<Ref<Object>> unlocked_levels;  ///< element k: button of level k; 0 unused
    std::vector<Ref<Object>> locked_levels;    ///< element k: cover of level k; 0 unused

    void on_enable() override;

    static void reflect(Reflect<level_selection_locking>& r) {
        r.field("mission_selected", &level_selection_locking::mission_selected)
            .field("levels_unlocked", &level_selection_locking::levels_unlocked)
            .field("unlocked_levels", &level_selection_locking::unlocked_levels)
            .field("locked_levels", &level_selection_locking::locked_levels);
    }

private:
    void label(Object& button, int level, bool current) const;
};

}  // namespace rl
