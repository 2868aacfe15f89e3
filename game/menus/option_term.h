#pragma once
// A label whose words follow one of the player's options: it shows the term for the option's
// stored value, read each time it shows (a hint that says how to look with the mouse chosen).
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class Text;

class OptionTerm : public Component {
public:
    OptionTerm() { skip_frame_hooks(); }

    std::string key;                 ///< the option's stored key
    std::vector<std::string> terms;  ///< one per value, from 0; a value past the last shows the last
    Ref<Text> label;

    void on_enable() override;

    static void reflect(Reflect<OptionTerm>& r) {
        r.field("key", &OptionTerm::key).field("terms", &OptionTerm::terms).field("label", &OptionTerm::label);
    }
};

}  // namespace rl
