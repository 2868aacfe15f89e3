#pragma once
// The main menu; for now only the mission shown, which lives for the whole run.
#include "platform/engine/reflect.h"

namespace rl {

class main_menu_1 : public Component {
public:
    static inline int mission_no = 0;

    static void reflect(Reflect<main_menu_1>&) {}
};

}  // namespace rl
