/*
 * Calls that queue or list GUI work first roll the state over when the engine's frame count has
 * moved on, so the first such call of a frame clears the old lists and reads the pointer once for
 * all buttons. A button's id is its place in the call order, so a press finds its release only
 * while the same buttons are asked for in the same order from frame to frame. The overlay callback
 * then paints what was queued.
 */
#include "platform/ui/immediate/immediate_gui.h"

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/immediate/gui_painter.h"

namespace rl {

ImmediateGui::ImmediateGui(Engine& engine) : engine_(engine), painter_(std::make_unique<GuiPainter>(engine.settings().asset_root)) {
    engine_.system<InputSystem>();
    engine_.system<RenderSystem>().add_overlay(*this);
}

ImmediateGui::~ImmediateGui() = default;

Vec2 ImmediateGui::screen_size() const {
    const Viewport& viewport = engine_.system<RenderSystem>().viewport();
    return {static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
}

void ImmediateGui::begin_frame_if_new() {
    const std::int64_t frame = engine_.time().frame_count();
    if (frame == frame_) return;
    frame_ = frame;
    commands_.clear();
    buttons_.clear();
    next_id_ = 0;
    claimed_ = false;
    if (!was_held_) active_id_ = -1;  // released last frame: the press is over
    // Has to come before was_held_ is overwritten: the mouse's release is found by comparing with
    // last frame's value.
    pointer_ = read_pointer();
    was_held_ = pointer_.held;
}

ImmediateGui::Pointer ImmediateGui::read_pointer() const {
    const InputSystem& input = engine_.system<InputSystem>();
    const float height = screen_size().y;
    Pointer p;
    if (input.touch_count() > 0) {  // the first finger; on a desktop the mouse may play it too
        const Touch& touch = input.touch(0);
        // Touches count y from the bottom, GUI rects from the top: at a height of 720, y 700
        // becomes 20.
        p.position = {touch.position.x, height - touch.position.y};
        p.down = touch.phase == TouchPhase::began;
        p.held = touch_down(touch.phase);
        p.up = !p.held;
        p.present = true;
        return p;
    }
    p.position = {input.mouse_position().x, height - input.mouse_position().y};
    p.held = input.key("mouse left");
    p.down = input.key_down("mouse left");
    p.up = (was_held_ || p.down) && !p.held;  // a press and release within one frame is a click too
    p.present = true;
    return p;
}

void ImmediateGui::add(GuiDrawCommand command) {
    begin_frame_if_new();
    commands_.push_back(std::move(command));
}

bool ImmediateGui::button(const GuiRect& rect, std::string_view text, bool& held, bool& hovered) {
    begin_frame_if_new();
    const int id = next_id_++;
    buttons_.push_back({rect, std::string(text)});
    const bool inside = pointer_.present && rect.contains(pointer_.position);
    if (pointer_.down && inside && !claimed_) {  // the first button drawn under the press takes it
        claimed_ = true;
        active_id_ = id;
    }
    hovered = inside;
    // Sliding off ends held but keeps active_id_, so sliding back and releasing inside still
    // clicks.
    held = active_id_ == id && pointer_.held && inside;
    return active_id_ == id && pointer_.up && inside;
}

const std::vector<GuiDrawCommand>& ImmediateGui::commands() {
    begin_frame_if_new();
    return commands_;
}

const std::vector<GuiButtonInfo>& ImmediateGui::buttons() {
    begin_frame_if_new();
    return buttons_;
}

void ImmediateGui::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    // Without the frame check, a frame in which nobody used the GUI would paint the previous
    // frame's commands again.
    if (frame_ != engine_.time().frame_count() || commands_.empty()) return;
    painter_->draw(renderer, viewport, commands_);
}

void ImmediateGui::renderer_changed() { painter_->forget(); }

}  // namespace rl
