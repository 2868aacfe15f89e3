#pragma once
// Helpers of the interface tests: an engine with one canvas, rects made in a line, and a mask.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipper.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl::test {

inline std::filesystem::path ui_fixture(const char* name) {
    return std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "tests/fixtures/ui" / name;
}

/// Clips the graphics below it to its rect, as a mask component does.
class TestMask : public Component, public Clipper {
public:
    bool clips() const override { return enabled(); }
};

/// An object with a UiRect under `parent`.
inline Object& add_rect_object(Scene& scene, Object& parent, const char* name, Vec2 anchor_min, Vec2 anchor_max,
                               Vec2 pivot, Vec2 position, Vec2 size_delta) {
    Object& o = scene.create_object(name, &parent);
    UiRect& r = o.add_component<UiRect>();
    r.anchor_min = anchor_min;
    r.anchor_max = anchor_max;
    r.pivot = pivot;
    r.anchored_position = position;
    r.size_delta = size_delta;
    return o;
}

}  // namespace rl::test
