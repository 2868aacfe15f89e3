#include "platform/kit/scope_aim.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/player_vitals.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"

namespace rl {

void ScopeAim::on_start() {
    if (!camera.was_set()) camera = engine().find_with_tag("MainCamera");
    if (!controls) controls = player_component<ControlState>(*this);
    if (!vitals) vitals = player_component<PlayerVitals>(*this);
    // The player's field of view, once chosen, replaces the scene's unzoomed view; the zoom steps stay.
    const Prefs& prefs = engine().service<Prefs>();
    scene_fov_ = base_fov;
    if (prefs.has_key(options::kFieldOfView.key)) base_fov = options::kFieldOfView.read(prefs);
    if (options::kReducedShake.read_flag(prefs)) reduce_shake();
    field_of_view = wanted_fov();
}

void ScopeAim::reduce_shake() {
    // A quarter of the bob and roll: the view still says the player walks, without the sway
    // that unsettles players prone to motion sickness.
    constexpr float kShare = 0.25f;
    bob_position *= kShare;
    bob_angles *= kShare;
    sprint_strafe_roll *= kShare;
    walk_strafe_roll *= kShare;
    look_roll *= kShare;
    slow_motion_look_roll *= kShare;
    swim_look_roll *= kShare;
}

float ScopeAim::view_model_scale() const {
    // What lies at a point across the view shows on the screen at its offset over tan(fov / 2).
    const auto half_tan = [](float degrees) { return std::tan(glm::radians(std::clamp(degrees, 1.0f, 170.0f)) * 0.5f); };
    return half_tan(base_fov) / half_tan(scene_fov_);
}

float ScopeAim::wanted_fov() const {
    if (dial_fov > 0.0f) return dial_fov;
    if (zoom_step <= 0 || zoom_fovs.empty()) return base_fov;
    return zoom_fovs[static_cast<std::size_t>(std::min<int>(zoom_step, static_cast<int>(zoom_fovs.size())) - 1)];
}

void ScopeAim::zoom_in() {
    dial_fov = 0.0f;
    zoom_step = std::min(zoom_step + 1, static_cast<int>(zoom_fovs.size()));
}

void ScopeAim::zoom_out() {
    dial_fov = 0.0f;
    zoom_step = std::max(zoom_step - 1, 0);
}

void ScopeAim::toggle_zoom() {
    const bool was_zoomed = zoomed();
    dial_fov = 0.0f;
    zoom_step = was_zoomed || zoom_fovs.empty() ? 0 : 1;
}

void ScopeAim::fov_radial_slider_value(float value) {
    if (value <= 0.0f || zoom_fovs.empty()) {
        dial_fov = 0.0f;
        zoom_step = 0;
        return;
    }
    const float t = std::min(value, 100.0f) / 100.0f;
    dial_fov = lerp(zoom_fovs.front(), zoom_fovs.back(), t);
    zoom_step = 0;
}

float ScopeAim::dial_value() const {
    if (!zoomed() || zoom_fovs.size() < 2) return 0.0f;
    const float widest = zoom_fovs.front(), narrowest = zoom_fovs.back();
    if (widest == narrowest) return 0.0f;
    return std::clamp((widest - wanted_fov()) / (widest - narrowest), 0.0f, 1.0f) * 100.0f;
}

void ScopeAim::follow_aim(const ControlState& input) {
    // Held, the aim zooms until it is let go; a press already over within its frame toggles.
    if (input.aim_pressed) {
        if (!input.aim_held) {
            toggle_zoom();
        } else if (!zoomed()) {
            zoom_in();
        }
    }
    if (aim_was_held_ && !input.aim_held) leave_zoom();
    aim_was_held_ = input.aim_held;
}

void ScopeAim::leave_zoom() {
    dial_fov = 0.0f;
    zoom_step = 0;
}

void ScopeAim::on_update() {
    const float dt = time().delta_time();
    if (const ControlState* input = controls.get()) {
        follow_aim(*input);
        if (input->zoom_in_pressed) zoom_in();
        if (input->zoom_out_pressed) zoom_out();
        side_sway = lerp(side_sway, -input->look_x * sway_amount, 10.0f * dt);
    }
    field_of_view = lerp(field_of_view, wanted_fov(), zoom_speed * dt);
    // The view the player sees is the main camera's.
    if (Camera* camera = Camera::main()) camera->field_of_view = field_of_view;
    if (PlayerVitals* player = vitals.get()) player->zoomed = zoomed();
}

}  // namespace rl
