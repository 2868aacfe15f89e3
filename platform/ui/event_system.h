#pragma once
// EventSystem: brings the mouse, the touches and the keyboard or gamepad to the interface at the
// pointer-events step, before the player's controls read the same input. A press reaches the
// top-most interface element under the pointer; a pointer that moves past the drag threshold
// drags instead of clicking. The focus moves between selectables with Tab, the arrows or the
// d-pad, Enter or A presses the focused one and Escape or B presses the back button showing.
// The controls ask consumed_pointer() so that a press on the interface does not also fire,
// look or walk in the world.
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/render/quad_2d.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/pointer_gesture.h"
#include "platform/ui/pointer_handler.h"

namespace rl {

class Component;
class Engine;
class Object;
class Selectable;

/// What press() did: pressed, or why not ("hidden", "covered by Canvas/Panel", "not interactable").
struct PressOutcome {
    bool pressed = false;
    std::string reason;
    explicit operator bool() const { return pressed; }
};

class EventSystem : public EngineSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    /// Pixels a pointer must move from its press before it drags; 10 by default.
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }

    /// True when the pointer (a finger, or kMousePointer) is over an interface element now.
    bool pointer_over_ui(int finger = kMousePointer);
    /// True while that pointer is down after a press that landed on the interface: the world
    /// must not see that press (no fire, look or walk) until it is lifted.
    bool consumed_pointer(int finger = kMousePointer) const;

    /// The top-most interface object under a screen point, or nullptr.
    Object* object_at(Vec2 screen_point);

    // ---- focus ----
    Selectable* selected() const;
    /// Focuses a selectable (nullptr: none); the old one loses its highlight. `shown`: the new
    /// one is highlighted (a focus moved by the keys), not only where the keys go on from.
    void select(Selectable* selectable, bool shown = true);
    /// The keys move the focus only while the interface has them: with no player in the scene,
    /// or while the game is stopped (time scale 0, behind a panel). In play only Escape reaches
    /// the interface, for the back button showing (pause).
    bool keys_navigate() const;
    /// True when this frame's Escape or B pressed a back button (so the window does not also
    /// take Escape for quitting).
    bool went_back() const { return went_back_; }
    /// While held (a control waiting for its new key), keys and pad buttons do not move the
    /// focus, press or go back; keys_taken() tells the window that this frame's keys were taken.
    void hold_keys(bool held) { keys_held_ = held; }
    bool keys_taken() const { return keys_taken_; }

    /// Presses an element as a tap would, for automation: the object (or its pressable parent)
    /// must show, be interactable and be the top-most element at its centre.
    PressOutcome press(Object& object);

    // ---- from the components ----
    void add(Selectable& selectable);
    void remove(Selectable& selectable);
    /// The enabled selectables that show and take input, in reading order (top to bottom, left to right).
    std::vector<Selectable*> navigable();

    void pointer_events() override;

private:
    struct Pointer {
        int finger = kMousePointer;
        bool down = false;
        bool on_ui = false;        ///< the press landed on the interface
        PointerGesture gesture;
        Ref<Object> hit;           ///< what the press landed on
        Ref<Component> pressed;    ///< takes up and click
        Ref<Component> dragged;    ///< takes the drag events
        Ref<Component> hovered;    ///< takes enter and exit
    };

    void read_mouse();
    void read_touches();
    void read_keys();
    Pointer& pointer(int finger);
    void press_pointer(Pointer& p, Vec2 at);
    void move_pointer(Pointer& p, Vec2 at);
    void release_pointer(Pointer& p, Vec2 at);
    void hover(Pointer& p, Object* over, Vec2 at);
    PointerEventData event_of(const Pointer& p) const;
    void navigate(FocusDirection direction);
    void tab(bool backwards);
    void submit();
    bool back();
    /// Something else takes a pointer at the centre of `s` (a prompt drawn over it).
    bool covered(const Selectable& s);

    Engine& engine_;
    float drag_threshold_ = 10.0f;
    std::vector<Pointer> pointers_;
    std::vector<Selectable*> selectables_;
    Ref<Component> selected_;
    bool went_back_ = false;
    bool keys_held_ = false;
    bool keys_taken_ = false;
};

/// The first enabled component on `object` or above it that is a PointerHandler wanting one of `events`.
Component* pointer_handler_for(Object* object, unsigned events);

/// The centre of an object's interface rectangle on the screen, if it has one.
bool screen_centre(const Object& object, Vec2& centre);

}  // namespace rl
