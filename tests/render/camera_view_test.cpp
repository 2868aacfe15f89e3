/*
 * Projects world points to the screen and turns screen points back into rays, comparing both with
 * numbers that can be worked out by hand. The CameraPoses tests repeat the same checks at several
 * positions and rotations, taking their world points from the camera's own axes so that the
 * expected pixels don't depend on the pose. The plain tests then pin down conventions: which way
 * the axes and pitch go, the field of view, the sign of depth, the viewport's offset and the near
 * plane. The last two carry the same camera on to triangle winding and to sphere culling through a
 * ViewFrustum.
 */
#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

#include "platform/render/mesh_shapes.h"
#include "platform/render/view_frustum.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

// In pixels for screen x and y, in world units for z.
constexpr float kTolerance = 1e-3f;
// The centre is (320, 180) and the aspect 16:9; the expected pixels below are derived from these
// sizes.
const Viewport kView{0, 0, 640, 360};

CameraView camera_at(Vec3 position, Quat rotation) {
    CameraView camera;
    camera.position = position;
    camera.rotation = rotation;
    return camera;
}

struct PoseCase {
    const char* name;
    Vec3 position;
    // x is pitch, y is yaw and z is roll.
    Vec3 euler_degrees;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PoseCase; a failing case then prints its name instead of raw bytes.
void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class CameraPoses : public ::testing::TestWithParam<PoseCase> {};

TEST_P(CameraPoses, PointStraightAheadLandsInTheCentreAtItsDistance) {
    const PoseCase& c = GetParam();
    const CameraView camera = camera_at(c.position, euler(c.euler_degrees));
    const Vec3 ahead = c.position + camera.rotation * kForward * 25.0f;
    const Vec3 screen = world_to_screen(camera, kView, ahead);
    EXPECT_NEAR(screen.x, 320.0f, kTolerance);
    EXPECT_NEAR(screen.y, 180.0f, kTolerance);
    EXPECT_NEAR(screen.z, 25.0f, kTolerance);
}

TEST_P(CameraPoses, CameraRightLandsRightAndCameraUpLandsUp) {
    const PoseCase& c = GetParam();
    const CameraView camera = camera_at(c.position, euler(c.euler_degrees));
    const Vec3 ahead = c.position + camera.rotation * kForward * 10.0f;
    const Vec3 right = world_to_screen(camera, kView, ahead + camera.rotation * kRight);
    const Vec3 up = world_to_screen(camera, kView, ahead + camera.rotation * kUp);
    // At depth 10 a step of one unit covers 18 / tan(fov / 2) pixels, so the 10 pixel margin holds
    // for a vertical field of view up to about 121 degrees.
    EXPECT_GT(right.x, 330.0f);
    EXPECT_NEAR(right.y, 180.0f, kTolerance);
    EXPECT_GT(up.y, 190.0f);
    EXPECT_NEAR(up.x, 320.0f, kTolerance);
}

TEST_P(CameraPoses, ScreenPointToRayAndBackRoundTrips) {
    const PoseCase& c = GetParam();
    const CameraView camera = camera_at(c.position, euler(c.euler_degrees));
    // Two opposite corners, the centre and two lopsided points; the lopsided ones would expose
    // swapped or mirrored axes, which the centre can't.
    for (const Vec2 point : {Vec2(0, 0), Vec2(640, 360), Vec2(17, 300), Vec2(320, 180), Vec2(600, 5)}) {
        const CameraRay ray = screen_point_to_ray(camera, kView, point);
        EXPECT_NEAR(length(ray.direction), 1.0f, kTolerance);
        // Every point along a ray projects to the same pixel, so the distance of 40 is arbitrary
        // as long as it lies beyond the near plane.
        const Vec3 back = world_to_screen(camera, kView, ray.point_at(40.0f));
        EXPECT_NEAR(back.x, point.x, 0.01f) << point.x << "," << point.y;
        EXPECT_NEAR(back.y, point.y, 0.01f) << point.x << "," << point.y;
        EXPECT_GT(back.z, camera.near);
    }
}

// The pitched and rolled poses tilt the camera's up axis away from the world's, so mixing up the
// two would show there but not in the first three cases.
INSTANTIATE_TEST_SUITE_P(Camera, CameraPoses,
                         ::testing::Values(PoseCase{"identity", {0, 0, 0}, {0, 0, 0}},
                                           PoseCase{"moved", {5, 2, -3}, {0, 0, 0}},
                                           PoseCase{"yawed", {1, 1, 1}, {0, 90, 0}},
                                           PoseCase{"pitched_and_yawed", {-4, 10, 8}, {25, -130, 0}},
                                           PoseCase{"rolled", {0, 3, 0}, {-10, 45, 30}}),
                         CaseName{});

TEST(CameraView, WorldAxesLandOnTheScreenAsTheAxesSay) {
    const CameraView camera;  // at the origin looking along +Z
    const Vec3 right = world_to_screen(camera, kView, {2, 0, 10});
    const Vec3 left = world_to_screen(camera, kView, {-2, 0, 10});
    const Vec3 up = world_to_screen(camera, kView, {0, 2, 10});
    EXPECT_GT(right.x, 320.0f);
    EXPECT_LT(left.x, 320.0f);
    EXPECT_GT(up.y, 180.0f);  // screen y grows upwards from the bottom-left
}

TEST(CameraView, PositivePitchLooksDown) {
    const CameraView camera = camera_at({0, 0, 0}, euler(30, 0, 0));
    // Where a camera pitched down by 30 degrees looks: (0, -0.5, 0.866), so the point tested is 5
    // below and 8.66 ahead. Were positive pitch to look up, it would land well below the centre.
    const Vec3 below_ahead{0.0f, -std::sin(glm::radians(30.0f)), std::cos(glm::radians(30.0f))};
    const Vec3 screen = world_to_screen(camera, kView, below_ahead * 10.0f);
    EXPECT_NEAR(screen.x, 320.0f, kTolerance);
    EXPECT_NEAR(screen.y, 180.0f, kTolerance);
}

TEST(CameraView, TheVerticalFieldOfViewReachesTheTopEdge) {
    CameraView camera;
    camera.fov_degrees = 40.0f;
    // Half of 40 degrees lies above the axis, so at depth 10 the top edge is tan(20°) * 10 = 3.64
    // up. The right edge is 16/9 of that, 6.47, because the horizontal field follows from the
    // aspect.
    const float edge = std::tan(glm::radians(20.0f)) * 10.0f;
    EXPECT_NEAR(world_to_screen(camera, kView, {0, edge, 10}).y, 360.0f, 0.01f);
    EXPECT_NEAR(world_to_screen(camera, kView, {edge * kView.aspect(), 0, 10}).x, 640.0f, 0.01f);
}

TEST(CameraView, PointsBehindTheCameraHaveNegativeDepth) {
    const CameraView camera = camera_at({0, 0, 5}, euler(0, 180, 0));  // looking along -Z
    // Depth is signed: from z = 5 looking along -Z, the point at z = 10 is 5 behind and the origin
    // 5 ahead.
    EXPECT_LT(world_to_screen(camera, kView, {0, 0, 10}).z, 0.0f);
    EXPECT_NEAR(world_to_screen(camera, kView, {0, 0, 0}).z, 5.0f, kTolerance);
}

TEST(CameraView, ViewportOffsetMovesScreenCoordinates) {
    // Its centre is (100 + 200 / 2, 50 + 100 / 2) = (200, 100). The ray below starts from that
    // same pixel, so the offset has to be added one way and taken off the other.
    const Viewport offset{100, 50, 200, 100};
    const CameraView camera;
    const Vec3 centre = world_to_screen(camera, offset, {0, 0, 7});
    EXPECT_NEAR(centre.x, 200.0f, kTolerance);
    EXPECT_NEAR(centre.y, 100.0f, kTolerance);
    const CameraRay ray = screen_point_to_ray(camera, offset, {200, 100});
    EXPECT_NEAR(ray.direction.z, 1.0f, kTolerance);
}

TEST(CameraView, RayStartsOnTheNearPlaneAndCentreRayIsForward) {
    CameraView camera = camera_at({3, 4, 5}, euler(10, 70, 0));
    camera.near = 0.5f;
    const CameraRay ray = screen_point_to_ray(camera, kView, {320, 180});
    const Vec3 forward = camera.rotation * kForward;
    // Both vectors have length 1, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(dot(ray.direction, forward), 1.0f, kTolerance);
    EXPECT_NEAR(dot(ray.origin - camera.position, forward), 0.5f, kTolerance);
}

/// Signed area on the screen (y up): negative is clockwise.
float screen_area(const CameraView& camera, Vec3 a, Vec3 b, Vec3 c) {
    // The result is twice the area, but only its sign is used. The corners (0, 0), (0, 1), (1, 0)
    // run clockwise and give 0 * 0 - 1 * 1 = -1.
    const Vec3 sa = world_to_screen(camera, kView, a), sb = world_to_screen(camera, kView, b),
               sc = world_to_screen(camera, kView, c);
    return (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y);
}

TEST(CameraView, FacesTowardTheCameraWindClockwiseOnScreen) {
    // The renderer culls counter-clockwise triangles; the faces a camera sees must come out clockwise.
    const MeshData box = make_box(Vec3(2.0f));
    const Vec3 eye{2.5f, 3.0f, -6.0f};
    // The box is centred on the origin, so -eye points straight at it and all its corners stay in
    // front of the camera.
    const CameraView camera = camera_at(eye, look_rotation(-eye));
    int facing = 0;
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        const Vec3 a = box.positions[box.indices[i]], b = box.positions[box.indices[i + 1]],
                   c = box.positions[box.indices[i + 2]];
        // Decided in world space from the face normal, without any projection, so it is an
        // independent check on the sign of the screen area. The faces are flat, so any corner
        // serves as the reference point.
        const bool towards = dot(box.normals[box.indices[i]], camera.position - a) > 0.0f;
        const float area = screen_area(camera, a, b, c);
        if (towards) ++facing;
        EXPECT_EQ(area < 0.0f, towards) << "triangle " << i / 3;
    }
    // The eye is outside the planes x = 1, y = 1 and z = -1 only, hence three faces. The count
    // also keeps the loop from passing with no face seen.
    EXPECT_EQ(facing, 6);  // front, top and one side, two triangles each
}

TEST(ViewFrustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    CameraView camera;
    camera.far = 100.0f;
    const ViewFrustum frustum(gl_view_projection(camera, kView));
    struct Case {
        Vec3 center;
        float radius;
        bool visible;
    };
    // The borderline spheres matter most: the one at z = 100.5 has its centre past the far plane
    // but reaches back to 99.5, and the one at z = -0.5 is centred behind the camera but reaches
    // forward to 0.5. A test of centres alone would drop both.
    const std::vector<Case> cases{{{0, 0, 10}, 1, true},   {{0, 0, -10}, 1, false}, {{0, 0, 150}, 1, false},
                                  {{0, 0, 100.5f}, 1, true}, {{60, 0, 10}, 1, false}, {{0, 0, -0.5f}, 1, true},
                                  {{0, 40, 10}, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.intersects_sphere(c.center, c.radius), c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    }
}

}  // namespace
}  // namespace rl
