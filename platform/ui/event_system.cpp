/*
 * Turns the input polled each frame into calls on interface components. A mouse or finger goes
 * through press, move and release steps, which hit-test the screen point, climb from the object
 * hit to the nearest handler and call it. Who gets the up, click and drag calls is settled at the
 * press and kept in that pointer's record until its release. Focus runs beside this on a list of
 * registered selectables, moved and pressed by keys. Automated presses take the same pointer steps
 * with a temporary record.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl {
namespace {

constexpr int kAutomationPointer = -1000;  // no finger or mouse uses it

// A component that does not implement PointerHandler gives null here, as a null component does.
PointerHandler* as_handler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// One shared bit is enough: a handler that takes only clicks matches a search for down | click.
bool wants(Component* c, unsigned events) {
    PointerHandler* h = as_handler(c);
    return h != nullptr && (h->pointer_events() & events) != 0;
}

// The handler may have been picked frames ago, at the press, so whether it is still enabled is
// checked again at each call. A null component, as an emptied Ref gives, is dropped by wants().
template <class F>
void deliver(Component* c, unsigned event, F&& call) {
    if (!wants(c, event) || !c->is_active_and_enabled()) return;
    PointerHandler* h = as_handler(c);
    if (Engine* engine = c->object().engine()) {
        engine->guarded(*c, "a pointer event", [&] { call(*h); });
    } else {
        call(*h);
    }
}

/// Shows on an enabled canvas: active in the hierarchy and under a Canvas that is enabled.
bool shows(const Object& object) {
    if (!object.active_in_hierarchy()) return false;
    // With a UiRect the canvas comes from the rect; an object without one searches its parents
    // instead.
    const UiRect* rect = object.get_component<UiRect>();
    const Canvas* canvas = rect ? rect->canvas() : object.get_component_in_parent<Canvas>();
    return canvas != nullptr && canvas->is_active_and_enabled();
}

}  // namespace

// The first match on the way up wins, and within one object the order of its components decides.
// That is how a press on a label inside a button reaches the button. A disabled handler is passed
// over and the climb goes on above it.
Component* pointer_handler_for(Object* object, unsigned events) {
    for (Object* o = object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->is_active_and_enabled() && wants(c.get(), events)) return c.get();
        }
    }
    return nullptr;
}

// Leaves `centre` untouched when it returns false, so a caller may try a second object with the
// same variable.
bool screen_centre(const Object& object, Vec2& centre) {
    const UiRect* rect = object.get_component<UiRect>();
    if (rect == nullptr) return false;
    const Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scale_factor() : 1.0f;
    // The rect's centre is taken into canvas units, then into pixels: (640, 400) at a scale factor
    // of 1.5 is (960, 600). Without a canvas the scale is 1.
    centre = rect->to_canvas().apply(rect->rect().center()) * scale;
    return true;
}

// ---- pointers ----

Object* EventSystem::object_at(Vec2 screen_point) {
    UiSystem* ui = engine_.find_system<UiSystem>();
    if (ui == nullptr) return nullptr;
    const std::vector<Graphic*> hits = ui->graphics_at(screen_point);
    return hits.empty() ? nullptr : &hits.front()->object();
}

// A captured mouse is over nothing, whatever lies at its position, and a finger that is not among
// the current touches is over nothing either.
bool EventSystem::pointer_over_ui(int finger) {
    const InputSystem& input = engine_.system<InputSystem>();
    if (finger == kMousePointer) return !input.mouse_captured() && object_at(input.mouse_position()) != nullptr;
    for (const Touch& t : input.touches()) {
        if (t.finger_id == finger) return object_at(t.position) != nullptr;
    }
    return false;
}

// on_ui is set at the press and stays set after the release, so `down` must be tested with it.
// Dragging off the element does not change the answer: where the press began decides.
bool EventSystem::consumed_pointer(int finger) const {
    const auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.finger == finger; });
    return it != pointers_.end() && it->down && it->on_ui;
}

// Finds the record of a finger or adds one; records are kept after release and used again for the
// same id. The reference holds only until another finger is added, since emplace_back may move the
// vector's items.
EventSystem::Pointer& EventSystem::pointer(int finger) {
    for (Pointer& p : pointers_) {
        if (p.finger == finger) return p;
    }
    Pointer& made = pointers_.emplace_back();
    made.finger = finger;
    return made;
}

// The position is the gesture's own, which follows the pointer only while it is down. Callers that
// report another point, such as hover(), overwrite it.
PointerEventData EventSystem::event_of(const Pointer& p) const {
    PointerEventData data;
    data.finger = p.finger;
    data.position = p.gesture.position();
    data.delta = p.gesture.delta();
    data.press_position = p.gesture.press_position();
    data.press_target = p.hit.get();
    data.dragging = p.gesture.dragging();
    return data;
}

// Handlers are compared, not objects: moving from a button's label to its background finds the
// same handler and sends nothing. When it does change, the old handler hears exit before the new
// one hears enter.
void EventSystem::hover(Pointer& p, Object* over, Vec2 at) {
    Component* now = pointer_handler_for(over, PointerEvent::enter | PointerEvent::exit);
    Component* before = p.hovered.get();
    if (now == before) return;
    PointerEventData data = event_of(p);
    data.position = at;
    p.hovered = now;
    deliver(before, PointerEvent::exit, [&](PointerHandler& h) { h.on_pointer_exit(data); });
    deliver(now, PointerEvent::enter, [&](PointerHandler& h) { h.on_pointer_enter(data); });
}

void EventSystem::press_pointer(Pointer& p, Vec2 at) {
    Object* hit = object_at(at);
    p.down = true;
    p.on_ui = hit != nullptr;
    // Set before any event goes out, because event_of() reports it as the press target.
    p.hit = hit;
    p.gesture.set_threshold(drag_threshold_);
    p.gesture.press(at);
    hover(p, hit, at);
    // The two searches may end at different components: in a button inside a scrolling panel the
    // button takes the press while the panel takes the drag.
    p.pressed = pointer_handler_for(hit, PointerEvent::down | PointerEvent::click);
    p.dragged = pointer_handler_for(hit, PointerEvent::any_drag);
    // A press anywhere else takes the focus away, as on any desktop.
    Component* pressed = p.pressed.get();
    // A press that found no handler is null here, and casting null gives null, so a press on empty
    // space clears the focus too.
    if (dynamic_cast<Selectable*>(pressed) == nullptr) select(nullptr);
    const PointerEventData data = event_of(p);
    deliver(pressed, PointerEvent::down, [&](PointerHandler& h) { h.on_pointer_down(data); });
}

void EventSystem::move_pointer(Pointer& p, Vec2 at) {
    // Touches are over what they pressed; the mouse hovers whatever lies under it.
    if (p.finger == kMousePointer) hover(p, object_at(at), at);
    // Hovering above needs no button held; the drag logic from here on does.
    if (!p.down) return;
    // Has to be read before the gesture is given the new point, or the two would compare equal.
    const bool moved = at != p.gesture.position();
    const bool began = p.gesture.move(at);
    Component* dragged = p.dragged.get();
    // The move that starts the drag sends begin_drag and then, below, the first drag event as
    // well. When one component takes both press and drag it stays in `pressed` and gets its up at
    // the release.
    if (began && dragged != nullptr) {
        const PointerEventData data = event_of(p);
        // A press that turns into a drag of something else is no longer a click.
        if (Component* pressed = p.pressed.get(); pressed != nullptr && pressed != dragged) {
            deliver(pressed, PointerEvent::up, [&](PointerHandler& h) { h.on_pointer_up(data); });
            p.pressed = nullptr;
        }
        deliver(dragged, PointerEvent::begin_drag, [&](PointerHandler& h) { h.on_begin_drag(data); });
    }
    if (p.gesture.dragging() && dragged != nullptr && moved) {
        const PointerEventData data = event_of(p);
        deliver(dragged, PointerEvent::drag, [&](PointerHandler& h) { h.on_drag(data); });
    }
}

// The last point is played as a move first, so a jump past the threshold in the final frame still
// counts as a drag. `down` is cleared before the handlers run, so consumed_pointer() already
// answers false inside them. They hear up, then click, then end_drag.
void EventSystem::release_pointer(Pointer& p, Vec2 at) {
    if (!p.down) return;
    move_pointer(p, at);
    const PointerEventData data = event_of(p);
    p.down = false;
    Component* pressed = p.pressed.get();
    deliver(pressed, PointerEvent::up, [&](PointerHandler& h) { h.on_pointer_up(data); });
    // A click needs the press to be still held by its handler, that handler not to have been
    // dragged itself, and the release to land on it again. With no drag handler under the press,
    // even a long move that ends on the same button still clicks.
    const bool clicked = pressed != nullptr && !(p.gesture.dragging() && p.dragged.get() == pressed) &&
                         pointer_handler_for(object_at(at), PointerEvent::down | PointerEvent::click) == pressed;
    if (clicked) deliver(pressed, PointerEvent::click, [&](PointerHandler& h) { h.on_pointer_click(data); });
    if (p.gesture.dragging()) deliver(p.dragged.get(), PointerEvent::end_drag, [&](PointerHandler& h) { h.on_end_drag(data); });
    p.pressed = nullptr;
    p.dragged = nullptr;
    p.hit = nullptr;
    // A lifted finger is over nothing, so its handler gets an exit; the mouse goes on hovering
    // where it is.
    if (p.finger != kMousePointer) hover(p, nullptr, at);
}

void EventSystem::read_mouse() {
    const InputSystem& input = engine_.system<InputSystem>();
    // A captured mouse looks; its hidden pointer presses nothing.
    if (input.mouse_captured()) return;
    Pointer& mouse = pointer(kMousePointer);
    const Vec2 at = input.mouse_position();
    // While the mouse plays a finger its button arrives as a touch.
    const bool held = !input.touch_emulation() && input.key("mouse left");
    const bool went_down = !input.touch_emulation() && input.key_down("mouse left");
    // A new press while the old one still counts as down means the button was let go and pressed
    // again between two reads. The old press is ended first, so that each down gets its up.
    if (mouse.down && (!held || went_down)) release_pointer(mouse, at);
    if (went_down) press_pointer(mouse, at);
    else move_pointer(mouse, at);
    if (input.wheel() != 0.0f) {
        PointerEventData data = event_of(mouse);
        // The gesture stands still while the button is up, so its position may be that of an old
        // press; the wheel needs the current one.
        data.position = at;
        data.scroll = input.wheel();
        deliver(pointer_handler_for(object_at(at), PointerEvent::scroll), PointerEvent::scroll,
                [&](PointerHandler& h) { h.on_scroll(data); });
    }
}

void EventSystem::read_touches() {
    const InputSystem& input = engine_.system<InputSystem>();
    for (const Touch& t : input.touches()) {
        // A finger seen first in a later phase gets a record that is not down, and moving or
        // releasing that does nothing.
        Pointer& p = pointer(t.finger_id);
        switch (t.phase) {
            case TouchPhase::began:
                // A second start without an end closes the earlier press at its last known point.
                if (p.down) release_pointer(p, p.gesture.position());
                press_pointer(p, t.position);
                break;
            case TouchPhase::moved:
            case TouchPhase::stationary: move_pointer(p, t.position); break;
            case TouchPhase::ended:
            case TouchPhase::canceled: release_pointer(p, t.position); break;
        }
    }
    // A finger the input no longer knows (its scene was replaced mid-press) is let go.
    for (Pointer& p : pointers_) {
        // The mouse is not in the touch list and would be released here each frame.
        if (p.finger == kMousePointer || !p.down) continue;
        const auto here = std::any_of(input.touches().begin(), input.touches().end(), [&](const Touch& t) { return t.finger_id == p.finger; });
        if (!here) release_pointer(p, p.gesture.position());
    }
}

// Keys come last, so Enter acts on the focus as this frame's presses left it.
void EventSystem::pointer_events() {
    read_mouse();
    read_touches();
    read_keys();
}

// ---- focus ----

Selectable* EventSystem::selected() const { return static_cast<Selectable*>(selected_.get()); }

// The new focus is stored before either callback, so both already see it in selected(). Selecting
// the focused one again repeats on_select(), for instance with another `shown`, but sends no
// on_deselect().
void EventSystem::select(Selectable* selectable, bool shown) {
    Selectable* before = selected();
    selected_ = selectable;
    if (before && before != selectable) before->on_deselect();
    if (selectable) selectable->on_select(shown);
}

void EventSystem::add(Selectable& selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end()) selectables_.push_back(&selectable);
}

// The list holds plain pointers, so a selectable must be taken out before it is destroyed. Its
// focus is dropped without on_deselect().
void EventSystem::remove(Selectable& selectable) {
    std::erase(selectables_, &selectable);
    if (selected_.get() == &selectable) selected_ = nullptr;
}

bool EventSystem::keys_navigate() const {
    if (engine_.time().time_scale() == 0.0f) return true;
    return engine_.find_with_tag("Player") == nullptr;
}

std::vector<Selectable*> EventSystem::navigable() {
    std::vector<std::pair<Selectable*, PixelRect>> found;
    for (Selectable* s : selectables_) {
        const UiRect* rect = s->rect();
        // Those without a rect are left out, so users of the result can call rect() without
        // testing for null.
        if (rect == nullptr || !s->is_interactable() || !shows(s->object())) continue;
        found.emplace_back(s, rect->screen_rect());
    }
    // Reading order: rows from the top, then from the left.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Screen y grows upwards, so the top edge is y + height: y 100 with height 40 (top 140)
        // comes before y 90 with height 30 (top 120). Tops must be exactly equal to count as one
        // row.
        const float top_a = a.second.y + a.second.height, top_b = b.second.y + b.second.height;
        if (top_a != top_b) return top_a > top_b;
        return a.second.x < b.second.x;
    });
    std::vector<Selectable*> order;
    for (const auto& f : found) order.push_back(f.first);
    return order;
}

void EventSystem::tab(bool backwards) {
    const std::vector<Selectable*> order = navigable();
    const auto at = std::find(order.begin(), order.end(), selected());
    // Nothing focused, or a focus that is now hidden or disabled, gives -1, and Tab then starts at
    // the first item, Shift+Tab at the last. With four items, Tab from index 3 goes to (3 + 1) % 4
    // = 0.
    const int from = at == order.end() ? -1 : static_cast<int>(at - order.begin());
    const int next = next_in_order(static_cast<int>(order.size()), from, backwards);
    if (next >= 0) select(order[static_cast<std::size_t>(next)]);
}

void EventSystem::navigate(FocusDirection direction) {
    Selectable* current = selected();
    // The focused control is offered the direction first; when on_move() returns true it has used
    // the key and the focus stays.
    if (current != nullptr && current->on_move(direction)) return;
    const std::vector<Selectable*> order = navigable();
    const auto at = std::find(order.begin(), order.end(), current);
    if (at == order.end()) {
        if (!order.empty()) select(order.front());  // the first key press picks the first one
        return;
    }
    // Built in the same order as `order`, so the index that comes back fits both lists.
    std::vector<PixelRect> rects;
    for (Selectable* s : order) rects.push_back(s->rect()->screen_rect());
    const int next = nearest_in_direction(rects, static_cast<int>(at - order.begin()), direction);
    if (next >= 0) select(order[static_cast<std::size_t>(next)]);
}

// The focus may have been hidden or disabled since it was set, so both are tested again.
void EventSystem::submit() {
    Selectable* current = selected();
    if (current != nullptr && current->is_interactable() && shows(current->object())) current->on_submit();
}

bool EventSystem::back() {
    // A back button under a prompt (its shade covers it) belongs to the panel behind: the prompt's
    // own back button goes first, so Escape closes the prompt rather than what it was opened from.
    Button* found = nullptr;
    Button* uncovered = nullptr;
    // Later matches replace earlier ones, so of several uncovered back buttons the last in reading
    // order is pressed. A covered one is pressed only when no other is left.
    for (Selectable* s : navigable()) {
        auto* b = dynamic_cast<Button*>(s);
        if (b == nullptr || !b->back_button) continue;
        found = b;
        if (!covered(*b)) uncovered = b;
    }
    Button* const pressed = uncovered != nullptr ? uncovered : found;
    if (pressed) pressed->press();
    return pressed != nullptr;
}

bool EventSystem::covered(const Selectable& s) {
    Vec2 centre;
    if (!screen_centre(s.object(), centre)) return false;
    Object* top = object_at(centre);
    // The top object may be a child of `s`, such as its label: the climb then ends at `s`, which
    // is not covered. A centre where nothing is hit counts as uncovered too.
    return top != nullptr && pointer_handler_for(top, PointerEvent::click | PointerEvent::down) != &s;
}

void EventSystem::read_keys() {
    went_back_ = false;
    // A copy for this frame: if the hold ends later in the frame, the window still learns that the
    // keys were taken.
    keys_taken_ = keys_held_;
    if (keys_taken_) return;
    const InputSystem& input = engine_.system<InputSystem>();
    // Escape, and a gamepad's Start in a mission, are no controls of the player's: in play too
    // they press the back button showing (the pause button, then the pause panel's resume).
    // B stays the player's crouch until the game stands still.
    const bool leave = input.key_down("escape") || (input.key_down("pad start") && engine_.find_with_tag("Player") != nullptr);
    if (!keys_navigate()) {
        if (leave) went_back_ = back();
        return;
    }
    if (input.key_down("tab")) tab(input.key("left shift") || input.key("right shift"));
    const std::pair<const char*, FocusDirection> moves[] = {
        {"up", FocusDirection::up}, {"down", FocusDirection::down}, {"left", FocusDirection::left}, {"right", FocusDirection::right},
        {"pad dpup", FocusDirection::up}, {"pad dpdown", FocusDirection::down}, {"pad dpleft", FocusDirection::left},
        {"pad dpright", FocusDirection::right}};
    // Keys pressed in the same frame are handled one by one, each from the focus the last one
    // left. Enter below then acts on the final one.
    for (const auto& [key, direction] : moves) {
        if (input.key_down(key)) navigate(direction);
    }
    if (input.key_down("return") || input.key_down("keypad enter") || input.key_down("pad a")) submit();
    if (leave || input.key_down("pad b")) went_back_ = back();
}

// ---- automation ----

PressOutcome EventSystem::press(Object& object) {
    Component* target = pointer_handler_for(&object, PointerEvent::click | PointerEvent::down);
    if (!shows(object)) return {false, "hidden"};
    if (target == nullptr) return {false, "not interactable (nothing on '" + object.path() + "' or above takes a press)"};
    if (auto* s = dynamic_cast<Selectable*>(target); s != nullptr && !s->is_interactable()) return {false, "not interactable"};
    Vec2 centre;
    // The handler's own centre is tried first; a handler without a UiRect falls back to the object
    // that was asked for.
    if (!screen_centre(target->object(), centre) && !screen_centre(object, centre)) return {false, "hidden"};
    Object* top = object_at(centre);
    if (top == nullptr) return {false, "hidden"};
    // Handlers are compared, so a label lying over the middle of its own button does not count as
    // covering it.
    if (pointer_handler_for(top, PointerEvent::click | PointerEvent::down) != target) return {false, "covered by " + top->path()};
    // The same road as a finger: down, up, click, with a pointer of its own.
    Pointer tap;
    tap.finger = kAutomationPointer;
    press_pointer(tap, centre);
    release_pointer(tap, centre);
    return {true, {}};
}

}  // namespace rl
