/*
 * Converts between world points, viewport pixels and OpenGL clip space for a camera. Going
 * forward, a point passes through the view and projection matrices, the divide by w and a scaling
 * into the viewport rectangle. Going back, no matrix is inverted: the direction is rebuilt from
 * the field of view and the aspect ratio, then turned into the world by the camera's rotation.
 * Both ways share the same clamped field of view, which keeps them in step.
 */
#include "platform/render/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rl {
namespace {

float clamped_fov(const CameraView& camera) { return std::clamp(camera.fov_degrees, 1.0f, 179.0f); }
float clamped_near(const CameraView& camera) { return std::max(camera.near, 1e-4f); }
// Keeps far strictly beyond near, because the projection divides by their difference.
float clamped_far(const CameraView& camera) { return std::max(camera.far, clamped_near(camera) * 1.001f); }

/// Camera-space direction (x right, y up, z forward, z = 1) through a point of the viewport.
Vec3 camera_direction(const CameraView& camera, const Viewport& viewport, Vec2 screen_point) {
    // A viewport of zero size counts as one pixel here, so the divisions below stay finite.
    const float w = static_cast<float>(std::max(viewport.width, 1));
    const float h = static_cast<float>(std::max(viewport.height, 1));
    const float ndc_x = (screen_point.x - static_cast<float>(viewport.x)) / w * 2.0f - 1.0f;
    const float ndc_y = (screen_point.y - static_cast<float>(viewport.y)) / h * 2.0f - 1.0f;
    const float tan_half = std::tan(glm::radians(clamped_fov(camera)) * 0.5f);
    // With a 90 degree field of view tan_half is 1, so in a 200 x 100 viewport at the origin the
    // point (200, 50) gives (2, 0, 1).
    return {ndc_x * tan_half * viewport.aspect(), ndc_y * tan_half, 1.0f};
}

}  // namespace

Mat4 gl_view_matrix(const CameraView& camera) {
    const Quat rotation = glm::normalize(camera.rotation);
    // The conjugate is the inverse only for a unit quaternion, hence the normalising above. The
    // translation applies first, so the world turns about the camera.
    const Mat4 world_to_camera = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Mat4(1.0f), -camera.position);
    // Our camera space is left-handed (+Z forward); OpenGL's eye space looks down -Z.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * world_to_camera;
}

Mat4 gl_projection_matrix(const CameraView& camera, float aspect) {
    return glm::perspectiveRH_NO(glm::radians(clamped_fov(camera)), std::max(aspect, 1e-4f), clamped_near(camera),
                                 clamped_far(camera));
}

Mat4 gl_view_projection(const CameraView& camera, const Viewport& viewport) {
    return gl_projection_matrix(camera, viewport.aspect()) * gl_view_matrix(camera);
}

Vec3 world_to_screen(const CameraView& camera, const Viewport& viewport, Vec3 world_point) {
    const Vec4 clip = gl_view_projection(camera, viewport) * Vec4(world_point, 1.0f);
    const float depth = dot(world_point - camera.position, glm::normalize(camera.rotation) * kForward);
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    return {static_cast<float>(viewport.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport.width),
            static_cast<float>(viewport.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(viewport.height), depth};
}

CameraRay screen_point_to_ray(const CameraView& camera, const Viewport& viewport, Vec2 screen_point) {
    const Quat rotation = glm::normalize(camera.rotation);
    // The direction has z = 1, so scaling it by the near distance lands exactly on the near plane.
    const Vec3 through_near = rotation * (camera_direction(camera, viewport, screen_point) * clamped_near(camera));
    return {camera.position + through_near, glm::normalize(through_near)};
}

}  // namespace rl
