#pragma once
// A language button's caption: the switcher's language name in capitals, on the label of the
// button's second child.
#include "platform/engine/reflect.h"

namespace rl {

class language_text : public Component {
public:
    language_text() { skip_frame_hooks(); }

    void on_enable() override;

    static void reflect(Reflect<language_text>&) {}
};

}  // namespace rl
