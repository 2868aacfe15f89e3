#pragma once
// PointerHandler: a component that takes pointer events from the event system. An event goes to
// the first handler that wants it on the object under the pointer or above it, so a drag on a
// button inside a list moves the list while the press belongs to the button.
#include "platform/engine/math.h"

namespace rl {

class Object;

/// The finger id the mouse plays in pointer events.
inline constexpr int kMousePointer = -1;

struct PointerEventData {
    int finger = kMousePointer;  ///< a touch's finger id, or kMousePointer
    Vec2 position{0.0f};         ///< screen pixels, bottom-left origin
    Vec2 delta{0.0f};            ///< pixels moved since the last event of this pointer
    Vec2 press_position{0.0f};   ///< where it went down
    Object* press_target = nullptr;  ///< the object the press landed on (what was hit)
    bool dragging = false;       ///< past the drag threshold
    float scroll = 0.0f;         ///< wheel steps, for on_scroll
};

/// The events a handler wants, or'ed together: PointerEvent::down | PointerEvent::click.
struct PointerEvent {
    static constexpr unsigned enter = 1u << 0;
    static constexpr unsigned exit = 1u << 1;
    static constexpr unsigned down = 1u << 2;
    static constexpr unsigned up = 1u << 3;
    static constexpr unsigned click = 1u << 4;
    static constexpr unsigned begin_drag = 1u << 5;
    static constexpr unsigned drag = 1u << 6;
    static constexpr unsigned end_drag = 1u << 7;
    static constexpr unsigned scroll = 1u << 8;
    static constexpr unsigned any_drag = begin_drag | drag | end_drag;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// What it wants (PointerEvent bits); a handler that does not want an event lets it go
    /// on to the objects above.
    virtual unsigned pointer_events() const = 0;

    virtual void on_pointer_enter(const PointerEventData&) {}
    virtual void on_pointer_exit(const PointerEventData&) {}
    virtual void on_pointer_down(const PointerEventData&) {}
    virtual void on_pointer_up(const PointerEventData&) {}
    /// Released over the object it went down on, without dragging.
    virtual void on_pointer_click(const PointerEventData&) {}
    virtual void on_begin_drag(const PointerEventData&) {}
    virtual void on_drag(const PointerEventData&) {}
    virtual void on_end_drag(const PointerEventData&) {}
    virtual void on_scroll(const PointerEventData&) {}
};

}  // namespace rl
