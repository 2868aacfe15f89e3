#pragma once
// A development panel for the weapon screens: logs the weapon values handed to the mission and
// draws three buttons to open the selection and to move between test scenes.
#include "platform/engine/reflect.h"

namespace rl {

class test_weapon_selection : public Component {
public:
    Ref<Object> weapon_sel_menu;

    void on_start() override;
    void on_gui() override;

    static void reflect(Reflect<test_weapon_selection>& r) {
        r.field("weapon_sel_menu", &test_weapon_selection::weapon_sel_menu);
    }

private:
    void load_if_built(const char* scene) const;
};

}  // namespace rl
