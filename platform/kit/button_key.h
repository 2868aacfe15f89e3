#pragma once
// A control of the bindings table that presses the interface button it sits on, as a click
// would: only while the button shows, takes input and lies uncovered, so the button's own
// handlers run and a hidden or dimmed button ignores its key. The keys are the player's own
// choices (rebound in the settings), read from the player's desktop controls at the start; a
// label on the button can show the first of them, except while the mouse plays a finger.
#include <string>
#include <vector>

#include "platform/engine/name_id.h"
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class ButtonKey : public Component {
public:
    std::string control;  ///< a control of the bindings table ("medic_kit")
    Ref<Text> key_label;  ///< optional: shows the control's first key ("H"), hidden when it has none

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<ButtonKey>& r) {
        r.field("control", &ButtonKey::control).field("key_label", &ButtonKey::key_label);
    }

private:
    void show_key(const std::vector<std::string>& names);
    std::vector<NameId> keys_;
};

}  // namespace rl
