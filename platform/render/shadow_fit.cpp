#include "platform/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rl {

float shadow_reach(const CameraView& camera, float base) {
    const float half_fov = glm::radians(std::clamp(camera.fov_degrees, 1.0f, 179.0f)) * 0.5f;
    const float wide = std::tan(glm::radians(30.0f));
    return std::clamp(base * wide / std::tan(half_fov), 30.0f, 400.0f);
}

namespace {

// How far the map reaches beyond the sphere it must cover, as a share of its half-width: the
// sphere may wander that far before the map follows it, at the cost of texels that much wider.
constexpr float kSlack = 1.0f / 16.0f;

// Casters up to 40 m towards the sun (a church tower) still throw into the sphere.
constexpr float kCasterReach = 40.0f;

/// Whether a sphere at `centre` lies within `slack` metres of where `last` is centred, on all axes of the light.
bool still_covers(const ShadowView& last, const Mat4& axes, Vec3 centre, float slack) {
    const Vec3 offset = Vec3(axes * Vec4(centre - last.center, 0.0f));
    return std::abs(offset.x) <= slack && std::abs(offset.y) <= slack && std::abs(offset.z) <= slack;
}

}  // namespace

ShadowView fit_shadow_view(const CameraView& camera, float aspect, Vec3 sun_direction, float reach, int map_size,
                           const ShadowView* last) {
    // The smallest sphere through the eye and the four far corners of the view cut at `reach`.
    const float tan_y = std::tan(glm::radians(std::clamp(camera.fov_degrees, 1.0f, 179.0f)) * 0.5f);
    const float corner2 = tan_y * tan_y * (1.0f + aspect * aspect);
    const float along = std::min(reach * (1.0f + corner2) * 0.5f, reach);
    const float sphere = std::sqrt((reach - along) * (reach - along) + corner2 * reach * reach);
    const Vec3 forward = glm::normalize(camera.rotation) * kForward;
    const Vec3 centre = camera.position + forward * along;

    const Vec3 light = glm::length2(sun_direction) > 0.0f ? glm::normalize(sun_direction) : Vec3(0, -1, 0);
    const Vec3 up = std::abs(light.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 axes = glm::lookAt(Vec3(0.0f), light, up);

    ShadowView v;
    v.radius = sphere / (1.0f - kSlack);
    v.light = light;
    const float slack = v.radius - sphere;
    const bool follows = last && last->radius == v.radius && last->light == light;
    if (follows && still_covers(*last, axes, centre, slack)) return *last;
    v.texel_metres = 2.0f * v.radius / static_cast<float>(std::max(map_size, 1));
    Vec3 centre_in_light = Vec3(axes * Vec4(centre, 1.0f));
    if (follows) {
        // The map leads the way the sphere went, so a camera turning or walking on stays on it
        // about twice as many frames before the map (and the shadows drawn into it) moves again.
        const float lead = std::max(slack - 2.0f * v.texel_metres, 0.0f);
        centre_in_light += glm::clamp(Vec3(axes * Vec4(centre - last->center, 0.0f)), Vec3(-lead), Vec3(lead));
    }
    // Snap the centre to the texel grid in the light's own axes.
    centre_in_light.x = std::floor(centre_in_light.x / v.texel_metres) * v.texel_metres;
    centre_in_light.y = std::floor(centre_in_light.y / v.texel_metres) * v.texel_metres;
    v.center = Vec3(glm::inverse(axes) * Vec4(centre_in_light, 1.0f));

    const float radius = v.radius;
    const Mat4 view = glm::lookAt(v.center - light * (radius + kCasterReach), v.center, up);
    const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
    v.view_projection = projection * view;
    return v;
}

}  // namespace rl
