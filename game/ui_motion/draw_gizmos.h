#pragma once
// A marker sphere for the scene editor's view; the running game draws nothing.
#include "platform/engine/reflect.h"

namespace rl {

class draw_gizmos : public Component {
public:
    draw_gizmos() { skip_frame_hooks(); }

    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.4f;  ///< radius

    static void reflect(Reflect<draw_gizmos>& r) {
        r.field("color", &draw_gizmos::color).field("size", &draw_gizmos::size);
    }
};

}  // namespace rl
