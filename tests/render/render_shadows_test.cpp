// The sun's shadows, drawn through the real OpenGL driver, and where its shadow map lies.
#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_shapes.h"
#include "platform/render/shadow_fit.h"
#include "tests/render/test_support.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

// Sums the three colour channels into 0 to 765 and leaves alpha out. The channels are widened to
// int before they are added, so the sum cannot wrap.
int brightness(Rgba8 c) { return c.r + c.g + c.b; }

class RenderShadows : public test::GlTest {
protected:
    /// A wall 4 m high along Z at x = 0 on grey ground, the sun low in the west (travelling +X),
    /// seen from high above: the wall's shadow falls on the ground east of it.
    Image draw_wall_scene(bool shadows) {
        GraphicsQuality quality;
        quality.shadows = shadows;
        renderer_->set_quality(quality);
        const MeshHandle ground = renderer_->upload_mesh(make_plane({60, 60}));
        const MeshHandle box = renderer_->upload_mesh(make_box());
        Lighting lighting;
        lighting.fog = false;
        // The sun sinks 0.7 m for each metre it travels east, so the 4 m wall throws a shadow
        // about 4 / 0.7 = 5.7 m long. The tests rely on this: ground at x = 3 lies inside it and
        // ground at x = 12 well beyond it.
        lighting.sun_direction = {1.0f, -0.7f, 0.0f};
        lighting.sun_color = {0.8f, 0.8f, 0.8f};
        lighting.ambient = {0.2f, 0.2f, 0.2f};
        Material grey;
        grey.color = {0.8f, 0.8f, 0.8f, 1.0f};
        renderer_->begin_frame(top_down_camera(), lighting, full_view());
        renderer_->draw(ground, grey, Mat4(1.0f));
        // The scale applies first and the move second, so the box becomes 0.5 m thick, 4 m high
        // and 8 m long, and lifting its centre to y = 2 puts its foot on the ground.
        renderer_->draw(box, grey, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 2, 0)), Vec3(0.5f, 4.0f, 8.0f)));
        renderer_->end_frame();
        return renderer_->read_pixels(full_view());
    }

    static CameraView top_down_camera() {
        CameraView camera;
        camera.position = {0, 30, 0};
        camera.rotation = euler(90.0f, 0.0f, 0.0f);  // straight down, +X to the right of the frame
        return camera;
    }

    /// The frame's pixel over a point of the ground.
    Rgba8 ground_at(const Image& frame, Vec3 point) const {
        const Vec3 s = world_to_screen(top_down_camera(), full_view(), point);
        // Screen y runs against the image's rows, so y = 0 reads row 119. Nothing here clamps the
        // result, so the point has to lie inside the camera's view.
        return frame.at(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
};

TEST_F(RenderShadows, AShadowDarkensTheGroundBesideALitWall) {
    const Image shadowed = draw_wall_scene(true);
    const Vec3 east{3.0f, 0, 0}, west{-3.0f, 0, 0};  // the shadow's side, and the sun's
    // Whole-number form of "less than 60 %": if the lit side sums to 400, the shaded side must
    // stay below 240.
    EXPECT_LT(brightness(ground_at(shadowed, east)) * 10, brightness(ground_at(shadowed, west)) * 6)
        << "the ground in the wall's shadow should be far darker than the sunlit ground";
    EXPECT_GT(brightness(ground_at(shadowed, {12.0f, 0, 0})), brightness(ground_at(shadowed, east)) + 60)
        << "beyond the shadow's length the ground is sunlit again";

    // The same scene without shadows is the control. It shows that the difference measured above
    // comes from the shadow and not from how the two sides are lit.
    const Image plain = draw_wall_scene(false);
    EXPECT_TRUE(test::near_color(ground_at(plain, east), ground_at(plain, west))) << "without shadows both sides are lit";
}

// A post walks from the north of the yard to its south, frame by frame, beside the wall.
TEST_F(RenderShadows, AMovingCastersShadowGoesWithItWhileTheStillOnesStay) {
    // The meshes are uploaded once and shared by every frame, so a thing that stands still is
    // submitted with the same handle and matrix each time.
    const MeshHandle ground = renderer_->upload_mesh(make_plane({60, 60}));
    const MeshHandle box = renderer_->upload_mesh(make_box());
    Lighting lighting;
    lighting.fog = false;
    lighting.sun_direction = {1.0f, -0.7f, 0.0f};
    Material grey;
    grey.color = {0.8f, 0.8f, 0.8f, 1.0f};
    const auto frame = [&](Vec3 post) {
        // The counters restart with each frame, so the stats read after a call cover that frame
        // alone.
        renderer_->reset_stats();
        renderer_->begin_frame(top_down_camera(), lighting, full_view());
        renderer_->draw(ground, grey, Mat4(1.0f));
        renderer_->draw(box, grey, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 2, 0)), Vec3(0.5f, 4.0f, 8.0f)));
        renderer_->draw(box, grey, glm::scale(glm::translate(Mat4(1.0f), post), Vec3(1.0f, 3.0f, 1.0f)));
        renderer_->end_frame();
        return renderer_->read_pixels(full_view());
    };
    // The post is 3 m high, so its shadow runs about 3 / 0.7 = 4.3 m east. The points at x = -7
    // lie 3 m east of the post and fall inside it. The open point at z = 0 is clear of both post
    // positions and on the sunny side of the wall.
    const Vec3 north{-10, 1.5f, 10}, south{-10, 1.5f, -10};
    const Vec3 behind_north{-7, 0, 10}, behind_south{-7, 0, -10}, behind_wall{3, 0, 0}, open{-3, 0, 0};
    const Image first = frame(north);
    // This frame's picture is not needed, but the frame is: a caster has to be seen in the same
    // place twice before it counts as still, so the third frame is the first that can draw nothing
    // for the sun.
    frame(north);
    const Image still = frame(north);
    EXPECT_EQ(renderer_->stats().shadow_draw_calls, 0) << "nothing moved, so nothing is drawn for the sun again";
    EXPECT_EQ(still.pixels, first.pixels) << "the kept shadows look the same as freshly drawn ones";

    // Five frames, at z = 10, 5, 0, -5 and -10. The last already stands at the southern spot, so
    // the frame that follows sees the post at rest for the first time and the one after that has
    // nothing left to draw.
    for (float z = 10.0f; z >= -10.0f; z -= 5.0f) frame({-10, 1.5f, z});
    const Image moved = frame(south);
    // The lit reference comes from the same yard at a spot no shadow reaches, so the 60 % limits
    // below need no absolute brightness.
    const int lit = brightness(ground_at(moved, open));
    EXPECT_LT(brightness(ground_at(moved, behind_south)) * 10, lit * 6) << "the post's shadow went south with it";
    EXPECT_TRUE(test::near_color(ground_at(moved, behind_north), ground_at(moved, open))) << "and left the north sunlit";
    EXPECT_LT(brightness(ground_at(moved, behind_wall)) * 10, lit * 6) << "the wall still shadows the ground";
    EXPECT_LT(brightness(ground_at(first, behind_north)) * 10, lit * 6) << "the post shadowed the north at first";
    const Image stopped = frame(south);
    EXPECT_EQ(renderer_->stats().shadow_draw_calls, 0) << "the stopped post joined the kept map";
    EXPECT_EQ(stopped.pixels, moved.pixels) << "and its shadow stays where it was";
}

struct CasterCase {
    const char* name;
    Vec3 position;
    bool in_sun_pass;
};

// GlTest already derives from the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class ShadowCasters : public test::GlTest, public ::testing::WithParamInterface<CasterCase> {};

// Standing at the origin looking north (+Z) with the sun high in the south-west: only what can
// throw a shadow onto the ground within the shadows' reach is drawn into the map.
TEST_P(ShadowCasters, OnlyWhatCanShadowTheNearGroundIsDrawnForTheSun) {
    const CasterCase& c = GetParam();
    const MeshHandle box = renderer_->upload_mesh(make_box());
    CameraView camera;
    camera.position = {0, 2, 0};
    Lighting lighting;
    lighting.sun_direction = {0.3f, -0.8f, 0.5f};
    renderer_->reset_stats();
    renderer_->begin_frame(camera, lighting, full_view());
    // A 2 m cube whose centre at y = 1 sets it on the ground. It is the only thing drawn, so any
    // triangle counted in the shadow pass belongs to it.
    renderer_->draw(box, Material{}, glm::scale(glm::translate(Mat4(1.0f), c.position), Vec3(2.0f)));
    renderer_->end_frame();
    EXPECT_EQ(renderer_->stats().shadow_triangles > 0, c.in_sun_pass);
}

// The shed shows that being out of view is no reason to leave a caster out. The barn's top is 2 m
// up, so its shadow runs only about 1.5 m, nowhere near the camera 200 m away.
INSTANTIATE_TEST_SUITE_P(Render, ShadowCasters,
                         ::testing::Values(CasterCase{"a post in front", {0, 1, 10}, true},
                                           CasterCase{"a shed beside the camera, out of view", {8, 1, 3}, true},
                                           CasterCase{"a house in view beyond the shadows", {0, 1, 400}, false},
                                           CasterCase{"a barn far behind the camera", {0, 1, -200}, false}),
                         CaseName{});

struct FitCase {
    const char* name;
    Vec3 forward;
    float fov_degrees;
};

class ShadowFit : public ::testing::TestWithParam<FitCase> {};

/// Every corner and the middle of the screen, near, halfway and at the shadows' reach, on the map.
void expect_on_the_map(const ShadowView& view, const CameraView& camera, float reach) {
    const Viewport port{0, 0, 1600, 900};
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1600, 0), Vec2(0, 900), Vec2(1600, 900), Vec2(800, 450)}) {
        for (const float distance : {1.0f, reach * 0.5f, reach}) {
            const CameraRay ray = screen_point_to_ray(camera, port, corner);
            // Clip coordinates are compared with 1 without dividing by w, which fits the parallel
            // projection of a sun, where w stays 1. The extra 0.001 on x and y is about one texel
            // of a 2048 map; depth gets no such allowance.
            const Vec4 clip = view.view_projection * Vec4(ray.point_at(distance), 1.0f);
            EXPECT_LE(std::abs(clip.x), 1.001f) << "screen point " << corner.x << "," << corner.y << " at " << distance;
            EXPECT_LE(std::abs(clip.y), 1.001f) << "screen point " << corner.x << "," << corner.y << " at " << distance;
            EXPECT_LE(std::abs(clip.z), 1.0f) << "screen point " << corner.x << "," << corner.y << " at " << distance;
        }
    }
}

TEST_P(ShadowFit, WhatTheCameraSeesWithinReachLiesOnTheMap) {
    const FitCase& c = GetParam();
    CameraView camera;
    camera.position = {40, 2, -30};
    camera.rotation = look_rotation(c.forward);
    camera.fov_degrees = c.fov_degrees;
    // The reach is asked for this camera rather than taken as 70, and the same value goes to the
    // fit and to the check, so the points tested go exactly as far as the map was fitted.
    const float reach = shadow_reach(camera, 70.0f);
    expect_on_the_map(fit_shadow_view(camera, 16.0f / 9.0f, {0.3f, -0.8f, 0.5f}, reach, 2048), camera, reach);
}

INSTANTIATE_TEST_SUITE_P(Render, ShadowFit,
                         ::testing::Values(FitCase{"looking level", {0, 0, 1}, 60.0f},
                                           FitCase{"looking down the street", {0.3f, -0.4f, -1.0f}, 60.0f},
                                           FitCase{"through a scope", {1, -0.05f, 0.2f}, 8.0f}),
                         CaseName{});

struct RefitCase {
    const char* name;
    Vec3 step;           ///< metres the camera moved since the last frame
    float turn_degrees;  ///< about the vertical
    float fov_degrees;   ///< now, after 60
    bool kept;           ///< the last frame's view serves again
};

// GoogleTest finds this function by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const RefitCase& c, std::ostream* os) { *os << c.name; }

class ShadowRefit : public ::testing::TestWithParam<RefitCase> {};

TEST_P(ShadowRefit, TheLastViewIsKeptWhileWhatTheCameraSeesStaysOnIt) {
    const RefitCase& c = GetParam();
    const Vec3 sun{0.3f, -0.8f, 0.5f};
    CameraView camera;
    camera.position = {40, 2, -30};
    // Fitted without an earlier view, so it depends on the starting camera alone. Below only the
    // camera changes; sun, aspect and map size stay as they are.
    const ShadowView last = fit_shadow_view(camera, 16.0f / 9.0f, sun, shadow_reach(camera, 70.0f), 2048);
    camera.position += c.step;
    camera.rotation = euler(0.0f, c.turn_degrees, 0.0f);
    camera.fov_degrees = c.fov_degrees;
    const float reach = shadow_reach(camera, 70.0f);
    const ShadowView now = fit_shadow_view(camera, 16.0f / 9.0f, sun, reach, 2048, &last);
    // Exact equality is meant: a kept view comes back unchanged, while a new fit gives another
    // matrix.
    EXPECT_EQ(now.view_projection == last.view_projection, c.kept);
    // Checked for both outcomes, because keeping the old view is only right while it still covers
    // what the camera sees now.
    expect_on_the_map(now, camera, reach);
}

INSTANTIATE_TEST_SUITE_P(Render, ShadowRefit,
                         ::testing::Values(RefitCase{"standing still", {0, 0, 0}, 0.0f, 60.0f, true},
                                           RefitCase{"an aim swaying", {0, 0.02f, 0}, 0.4f, 60.0f, true},
                                           RefitCase{"a step forward", {0, 0, 0.7f}, 0.0f, 60.0f, true},
                                           RefitCase{"a run down the street", {0, 0, 12.0f}, 0.0f, 60.0f, false},
                                           RefitCase{"a turn to the side", {0, 0, 0}, 30.0f, 60.0f, false},
                                           RefitCase{"the scope raised", {0, 0, 0}, 0.0f, 8.0f, false}),
                         CaseName{});

TEST(ShadowFit, AfterMovingTheMapLeadsTheWaySoItHoldsLonger) {
    const Vec3 sun = glm::normalize(Vec3{0.3f, -0.8f, 0.5f});
    // A step of 0.6 of the map's slack along the light's own x axis, frame after frame.
    const Vec3 across = glm::normalize(glm::cross(sun, Vec3(0, 1, 0)));
    CameraView camera;
    ShadowView view = fit_shadow_view(camera, 1.5f, sun, 70.0f, 2048);
    // If the map were merely centred on the camera at each move, the offset would be 0.6 of the
    // slack after one step and 1.2 after two, so it would move every second frame. The gap of at
    // least three frames asked for below therefore needs a map placed ahead of the walk.
    const float step = 0.6f * view.radius / 16.0f;
    int last_move = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        camera.position += across * step;
        const ShadowView now = fit_shadow_view(camera, 1.5f, sun, 70.0f, 2048, &view);
        if (now.view_projection != view.view_projection) {
            // The first move has no earlier one to measure a gap from, so it only sets the mark.
            if (last_move > 0) {
                EXPECT_GE(frame - last_move, 3) << "the map moved again at frame " << frame;
            }
            last_move = frame;
        }
        // Each frame hands its view to the next, as a running game would, so a fit can compare the
        // camera with the map in use.
        view = now;
        expect_on_the_map(view, camera, 70.0f);
    }
    // Without a single move the gap check above would never run and the test would pass without
    // proving anything.
    EXPECT_GT(last_move, 0) << "the camera walked off the first map";
}

/// Where a world point falls on the map, in texels.
Vec2 texel_of(const ShadowView& view, Vec3 point) {
    const Vec4 clip = view.view_projection * Vec4(point, 1.0f);
    // Clip -1 to 1 becomes 0 to 2048, so the middle of the map is texel 1024. The factor has to
    // match the map size given to the fit.
    return (Vec2(clip) * 0.5f + 0.5f) * 2048.0f;
}

TEST(ShadowFit, TheMapMovesInWholeTexelsAsTheCameraWalks) {
    CameraView camera;
    const Vec3 sun{0.3f, -0.8f, 0.5f}, post{3.0f, 0.0f, 20.0f};
    const Vec2 before = texel_of(fit_shadow_view(camera, 1.5f, sun, 70.0f, 2048), post);
    // The steps add up to 0.013, 0.413 and 5.413 m, each compared with the first map. A fixed
    // point may shift only by whole texels; a fractional shift would make shadow edges shimmer as
    // the camera moves.
    for (const float step : {0.013f, 0.4f, 5.0f}) {
        camera.position.x += step;
        const Vec2 moved = texel_of(fit_shadow_view(camera, 1.5f, sun, 70.0f, 2048), post) - before;
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << "after a step of " << step << " m";
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << "after a step of " << step << " m";
    }
}

}  // namespace
}  // namespace rl
