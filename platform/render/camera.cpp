/*
 * Registers the camera with the render system between creation and destruction, and passes its
 * transform and lens fields as a CameraView to the free projection functions. The view is built
 * anew on each call, so changes show at the next one.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace rl {

// Also nullptr without a current engine or a render system.
Camera* Camera::main() {
    Engine* engine = Engine::current();
    RenderSystem* render = engine ? engine->find_system<RenderSystem>() : nullptr;
    return render ? render->main_camera() : nullptr;
}

void Camera::on_create() { engine().system<RenderSystem>().add_camera(*this); }

void Camera::on_destroy() { engine().system<RenderSystem>().remove_camera(*this); }

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fov_degrees = field_of_view;
    v.near = near_clip;
    v.far = far_clip;
    v.clear_color = clear_color;
    return v;
}

Viewport Camera::viewport() const { return engine().system<RenderSystem>().viewport(); }

CameraRay Camera::screen_point_to_ray(Vec2 screen_point) const {
    // The rl:: is needed: unqualified, the name would find this one-argument member and not
    // compile.
    return rl::screen_point_to_ray(view(), viewport(), screen_point);
}

Vec3 Camera::world_to_screen(Vec3 world_point) const { return rl::world_to_screen(view(), viewport(), world_point); }

}  // namespace rl
