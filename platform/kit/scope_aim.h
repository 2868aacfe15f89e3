#pragma once
// The scope: zooms the main camera's field of view in steps (the aim zooms to the first step
// while it is held, the zoom controls walk the steps, the zoom dial sets it continuously), and holds the view-bob
// and roll settings the player camera reads, plus the weapon's sway and landing dip.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class ControlState;
class PlayerVitals;

class ScopeAim : public Component {
public:
    // ---- zoom ----
    float base_fov = 60.0f;                          ///< degrees, unzoomed vertical field of view
    std::vector<float> zoom_fovs{30.0f, 15.0f, 7.5f}; ///< degrees per zoom step, widest first
    float zoom_speed = 12.0f;                        ///< share of the gap to the wanted view closed per second
    Ref<Object> camera;                              ///< the main camera; unset: the object tagged "MainCamera"
    Ref<ControlState> controls;                      ///< unset: the ControlState on the player
    Ref<PlayerVitals> vitals;                        ///< its zoomed flag follows the scope; unset: on the player

    // ---- view bob and roll, read by the player camera ----
    Vec2 bob_position{1.0f, 1.0f};                   ///< camera position bob amounts (sideways, up)
    Vec3 bob_angles{1.0f, 1.0f, 1.0f};               ///< camera angle bob amounts (pitch, yaw, roll)
    float sprint_strafe_roll = 0.6f;                 ///< roll per unit of sideways input, sprinting
    float walk_strafe_roll = 0.3f;                   ///< the same, walking
    float look_roll = 0.01f;                         ///< roll per unit of sideways sway
    float slow_motion_look_roll = 0.005f;            ///< the same under slowed time
    float swim_look_roll = 0.02f;                    ///< the same swimming
    float roll_return_speed = 4.0f;                  ///< speed at which the camera roll relaxes
    float swim_roll_return_speed = 2.0f;
    float sway_amount = 0.02f;                       ///< sideways sway per degree of look turn

    // ---- state ----
    int zoom_step = 0;                               ///< 0 unzoomed, 1..zoom_fovs.size() zoomed
    float dial_fov = 0.0f;                           ///< set by the zoom dial; 0: the steps rule
    float field_of_view = 60.0f;                     ///< degrees, the camera's view this frame
    float side_sway = 0.0f;                          ///< sideways sway value (written back by the camera)
    float raise = 0.0f;                              ///< weapon raise (written back by the camera)
    float landing_dip = 0.0f;                        ///< weapon drop of the landing, set by the camera

    void on_start() override;
    void on_update() override;

    bool zoomed() const { return zoom_step > 0 || dial_fov > 0.0f; }
    /// The field of view the scope is heading for, degrees.
    float wanted_fov() const;
    /// Look speed factor: the view turns slower the narrower it is.
    float look_scale() const { return field_of_view / base_fov; }
    /// How much wider the player's unzoomed view is than the scene's own: the rifle in hand is
    /// drawn that much wider and taller across the view, so it looks as the scene laid it out
    /// instead of stretched towards the screen's edges.
    float view_model_scale() const;
    void zoom_in();
    void zoom_out();
    void toggle_zoom();
    /// The zoom dial: 0 (or less) unzoomed; above 0 zooms from the first step (just above 0)
    /// to the last (100).
    void fov_radial_slider_value(float value);
    /// The zoom dial's value for the zoom in force, however it was reached: 0 unzoomed, 0..100
    /// from the first step to the last, so the dial can show what the keys or a switch left.
    float dial_value() const;

    /// Back to the unzoomed view, steps and dial alike.
    void leave_zoom();
    /// The player's reduced camera shake: less view bob and roll.
    void reduce_shake();

    static void reflect(Reflect<ScopeAim>& r) {
        r.field("base_fov", &ScopeAim::base_fov)
            .field("zoom_fovs", &ScopeAim::zoom_fovs)
            .field("camera", &ScopeAim::camera)
            .field("bob_position", &ScopeAim::bob_position)
            .field("bob_angles", &ScopeAim::bob_angles)
            .field("roll_return_speed", &ScopeAim::roll_return_speed)
            .method("zoom_in", &ScopeAim::zoom_in)
            .method("zoom_out", &ScopeAim::zoom_out)
            .method("toggle_zoom", &ScopeAim::toggle_zoom)
            .method("fov_radial_slider_value", &ScopeAim::fov_radial_slider_value);
    }

private:
    void follow_aim(const ControlState& input);
    bool aim_was_held_ = false;
    float scene_fov_ = 60.0f;  // degrees, the unzoomed view the scene was made for
};

}  // namespace rl
