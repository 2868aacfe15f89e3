#pragma once
// The zoom label of the weapon screens: the chosen weapon's zoom level times ten, as "20X".
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl::motion {

// In rl::motion because rl::test is the tests' namespace.
class test : public Component {
public:
    test() { skip_frame_hooks(); }

    Ref<Text> zoom_level_text;

    void on_start() override;

    static void reflect(Reflect<test>& r) { r.field("zoom_level_text", &test::zoom_level_text); }
};

}  // namespace rl::motion
