#pragma once
// Camera component: what the player sees; the main camera is the one tagged "MainCamera".
#include "platform/engine/reflect.h"
#include "platform/render/camera_view.h"

namespace rl {

class Camera : public Component {
public:
    Camera() { skip_frame_hooks(); }

    float field_of_view = 60.0f;  ///< vertical, degrees
    float near_clip = 0.1f;
    float far_clip = 1500.0f;
    Vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};

    /// The camera of the first active object tagged "MainCamera", or nullptr.
    static Camera* main();

    void on_create() override;
    void on_destroy() override;
    CameraView view() const;
    /// The viewport it draws into (the window's drawable, or 1280×720 without a window).
    Viewport viewport() const;
    CameraRay screen_point_to_ray(Vec2 screen_point) const;
    Vec3 world_to_screen(Vec3 world_point) const;

    static void reflect(Reflect<Camera>& r) {
        r.field("field_of_view", &Camera::field_of_view)
            .field("near_clip", &Camera::near_clip)
            .field("far_clip", &Camera::far_clip)
            .field("clear_color", &Camera::clear_color);
    }
};

/// The sun (its object's +Z is the way the light travels), ambient light, fog and sky.
class DirectionalLight : public Component {
public:
    DirectionalLight() { skip_frame_hooks(); }

    Vec3 color{1.0f, 0.95f, 0.85f};
    Vec3 ambient{0.40f, 0.44f, 0.52f};
    Vec3 fog_color{0.66f, 0.71f, 0.76f};
    float fog_start = 80.0f;
    float fog_end = 600.0f;
    Vec3 sky_top{0.24f, 0.43f, 0.74f};
    Vec3 sky_horizon{0.70f, 0.77f, 0.84f};

    static void reflect(Reflect<DirectionalLight>& r) {
        r.field("color", &DirectionalLight::color)
            .field("ambient", &DirectionalLight::ambient)
            .field("fog_color", &DirectionalLight::fog_color)
            .field("fog_start", &DirectionalLight::fog_start)
            .field("fog_end", &DirectionalLight::fog_end)
            .field("sky_top", &DirectionalLight::sky_top)
            .field("sky_horizon", &DirectionalLight::sky_horizon);
    }
};

}  // namespace rl
