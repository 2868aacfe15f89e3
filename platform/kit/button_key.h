#pragma once
// A control of the bindings table that presses the interface button it sits on, as a click
// would: only while the button shows, takes input and lies uncovered, so the button's own
// handlers run and a hidden or dimmed button ignores its key. The keys are the player's own
// choices (rebound in the settings), read from the player's desktop controls at the start.
#include <string>
#include <vector>

#include "platform/engine/name_id.h"
#include "platform/engine/reflect.h"

namespace rl {

class ButtonKey : public Component {
public:
    std::string control;  ///< a control of the bindings table ("medic_kit")

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<ButtonKey>& r) { r.field("control", &ButtonKey::control); }

private:
    std::vector<NameId> keys_;
};

}  // namespace rl
