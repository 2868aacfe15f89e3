#pragma once
// Where the sun's shadow map lies: fitted each frame over what the camera sees near it.
#include "platform/engine/math.h"
#include "platform/render/camera_view.h"

namespace rl {

/// The sun's orthographic view over a sphere of the world.
struct ShadowView {
    Mat4 view_projection{1.0f};  ///< world to the shadow map's clip space (depth -1..1)
    Vec3 center{0.0f};           ///< of the sphere the map covers
    float radius = 0.0f;         ///< metres
    float texel_metres = 0.0f;   ///< width of one shadow-map texel on the ground
    Vec3 light{0.0f, -1.0f, 0.0f};  ///< the way the sunlight travels, unit length
};

/// Metres in front of the camera that shadows reach: `base` metres at a 60 degree lens, further
/// through a narrower one (a scope sees far, and its shadows go with it), within 30..400 m.
float shadow_reach(const CameraView& camera, float base);

/// A sphere around the camera's view out to `reach` metres, seen along `sun_direction` (the way
/// the light travels), on a map of `map_size` texels a side. The centre moves in whole texels so
/// shadow edges stand still while the camera turns and walks. The map reaches a little beyond
/// the sphere, so the `last` view, where given, is kept for as long as the sphere stays on it:
/// a swaying aim or a step leaves the sun's view, and the shadows kept in it, as they are.
ShadowView fit_shadow_view(const CameraView& camera, float aspect, Vec3 sun_direction, float reach, int map_size,
                           const ShadowView* last = nullptr);

}  // namespace rl
