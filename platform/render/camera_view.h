#pragma once
// What a camera sees, and the maths between the world, the screen and OpenGL's clip space.
//
// Screen coordinates are pixels of the render target with the origin at its bottom-left corner,
// x to the right and y up; a viewport is a rectangle in those coordinates.
#include "platform/engine/math.h"

namespace rl {

/// What a camera clears its viewport to before drawing.
enum class CameraClear {
    sky,          ///< the lighting's sky gradient
    solid_color,  ///< the camera's clear colour
    depth_only,   ///< keeps the colour (a camera drawn over another), clears depth
    nothing,
};

/// A camera's place, lens and clear settings.
struct CameraView {
    Vec3 position{0.0f};
    Quat rotation = identity_rotation();  ///< maps +Z onto the direction the camera looks
    float fov_degrees = 60.0f;            ///< vertical field of view, clamped to 1..179
    float near = 0.3f;                    ///< world units to the near plane, > 0
    float far = 1000.0f;                  ///< world units to the far plane, > near
    Vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clear = CameraClear::sky;
};

/// A rectangle of the render target in pixels, origin at its bottom-left.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

/// A half-line in the world; `direction` is unit length.
struct CameraRay {
    Vec3 origin{0.0f};
    Vec3 direction = kForward;
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

/// World to OpenGL's right-handed eye space (camera looking down -Z). The one place where our
/// left-handed axes turn into OpenGL's.
Mat4 gl_view_matrix(const CameraView& camera);
/// Perspective projection into OpenGL clip space (depth -1..1) for an aspect ratio (width / height).
Mat4 gl_projection_matrix(const CameraView& camera, float aspect);
/// Projection × view for the viewport's aspect ratio.
Mat4 gl_view_projection(const CameraView& camera, const Viewport& viewport);

/// A world point on the screen: x and y in pixels (bottom-left origin, the viewport's offset
/// included), z its distance in front of the camera along the view direction in world units
/// (negative behind the camera, where x and y mean nothing).
Vec3 world_to_screen(const CameraView& camera, const Viewport& viewport, Vec3 world_point);
/// The ray from the camera through a screen point (pixels, bottom-left origin), starting on the
/// near plane.
CameraRay screen_point_to_ray(const CameraView& camera, const Viewport& viewport, Vec2 screen_point);

}  // namespace rl
