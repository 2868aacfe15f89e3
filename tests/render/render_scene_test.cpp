// Frames drawn through the real OpenGL driver (Mesa's llvmpipe where there is no GPU).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/log.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_system.h"
#include "platform/render/png_file.h"
#include "tests/render/test_support.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

Mat4 placed(Vec3 position) { return glm::translate(Mat4(1.0f), position); }

class RenderScene : public test::GlTest {};

// Compares channels with each other rather than with a fixed colour, because lighting changes the
// brightness of the box. For example (100, 40, 40) passes, since 100 is above 80, while (100, 60,
// 40) does not.
bool reddish(Rgba8 c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool sky_blue(Rgba8 c) { return c.b > 150 && c.b > c.r && c.b > c.g; }
bool grassy(Rgba8 c) { return c.g > c.r && c.g > c.b && c.g > 40; }

// Takes one frame through the whole path: upload, draw, read back, save as PNG, load again. The
// checks run on the loaded image, so a row order mistake in the readback or in the file code also
// fails here.
TEST_F(RenderScene, SkyGroundAndARedBoxLandWhereTheCameraPutsThem) {
    Lighting lighting;
    lighting.sky_top = {0.2f, 0.4f, 0.9f};
    lighting.sky_horizon = {0.6f, 0.7f, 0.9f};
    CameraView camera;
    camera.position = {0.0f, 1.6f, -8.0f};
    camera.rotation = euler(5.0f, 0.0f, 0.0f);  // a little down, so the ground reaches the bottom edge
    const Vec3 box_position{2.0f, 0.5f, 0.0f};

    const MeshHandle ground = renderer_->upload_mesh(make_plane({400, 400}, 4));
    const MeshHandle box = renderer_->upload_mesh(make_box());
    ASSERT_TRUE(ground && box);
    Material grass;
    grass.color = {0.3f, 0.6f, 0.2f, 1.0f};
    Material red;
    red.color = {1.0f, 0.0f, 0.0f, 1.0f};
    // Draws belong between begin_frame and end_frame, and the pixels are read only after
    // end_frame.
    renderer_->begin_frame(camera, lighting, full_view());
    renderer_->draw(ground, grass, Mat4(1.0f));
    renderer_->draw(box, red, placed(box_position));
    renderer_->end_frame();

    const test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(save_png(renderer_->read_pixels(full_view()), folder.path() / "scene.png", error)) << error;
    const std::optional<Image> shot = load_png(folder.path() / "scene.png", error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, kWidth);
    ASSERT_EQ(shot->height, kHeight);

    // The left, middle and right columns are checked so that sky and ground must span the full
    // width.
    for (const int x : {0, kWidth / 2, kWidth - 1}) {
        EXPECT_TRUE(sky_blue(shot->at(x, 0))) << "top row, column " << x;
        EXPECT_TRUE(grassy(shot->at(x, kHeight - 1))) << "bottom row, column " << x;
    }
    // The box's centre on the screen (bottom-left origin) is a row counted from the top in the image.
    const Vec3 on_screen = world_to_screen(camera, full_view(), box_position);
    // The box is at x = 2 and must appear right of the centre. Asserted because the mirror check
    // below proves something only when the box is off centre.
    ASSERT_GT(on_screen.x, kWidth / 2.0f);
    const int column = static_cast<int>(on_screen.x);
    // Screen y counts up from the bottom and image rows count down from the top, hence kHeight - 1
    // minus y.
    const int row = kHeight - 1 - static_cast<int>(on_screen.y);
    EXPECT_TRUE(reddish(shot->at(column, row))) << "box centre at " << column << "," << row;
    EXPECT_FALSE(reddish(shot->at(kWidth - 1 - column, row))) << "mirror image of the box";
    // A box alone has six faces of two triangles, 12 in all, so a larger number shows that the
    // ground was counted too.
    EXPECT_GT(renderer_->stats().triangles, 12);
}

// The default camera sits at the origin facing +Z, so the box at z = -5 is behind it and the one
// at z = 5 is ahead. Counters are reset first, since they would otherwise include earlier work.
TEST_F(RenderScene, WhatIsBehindTheCameraIsCulledAndNotDrawn) {
    const MeshHandle box = renderer_->upload_mesh(make_box());
    renderer_->reset_stats();
    renderer_->begin_frame(CameraView{}, Lighting{}, full_view());
    renderer_->draw(box, Material{}, placed({0, 0, -5}));
    renderer_->draw(box, Material{}, placed({0, 0, 5}));
    renderer_->end_frame();
    EXPECT_EQ(renderer_->stats().culled, 1);
    EXPECT_EQ(renderer_->stats().draw_calls, 1);
}

TEST_F(RenderScene, CopiesOfOneMeshGoInOneDrawEachWithItsOwnPlaceSizeAndColour) {
    CameraView camera;
    camera.position = {0.0f, 0.0f, -10.0f};
    const MeshHandle box = renderer_->upload_mesh(make_box());
    Material red, blue;
    red.color = {1.0f, 0.0f, 0.0f, 1.0f};
    blue.color = {0.0f, 0.0f, 1.0f, 1.0f};
    // Unlit, so both colours reach the screen at full strength whatever the default sun and
    // ambient light are.
    red.lit = blue.lit = false;
    // A wide red bar on the left, a small blue box on the right.
    const Vec3 bar{-2.5f, 0.0f, 0.0f}, small{2.5f, 0.0f, 0.0f};
    renderer_->reset_stats();
    renderer_->begin_frame(camera, Lighting{}, full_view());
    // The mesh and handle are shared; size and position come from the matrix and the colour from
    // the material. Both draws must still end up in a single draw call.
    renderer_->draw(box, red, glm::scale(placed(bar), Vec3(3.0f, 0.5f, 0.5f)));
    renderer_->draw(box, blue, placed(small));
    renderer_->end_frame();
    EXPECT_EQ(renderer_->stats().draw_calls, 1);

    const Image shot = renderer_->read_pixels(full_view());
    // Projects a world position to the screen and reads the image there, turning the bottom-left
    // origin into a row from the top.
    const auto pixel = [&](Vec3 world) {
        const Vec3 p = world_to_screen(camera, full_view(), world);
        return shot.at(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    };
    // Scaled by 3 the bar reaches 1.5 to each side, so 1.3 from its centre is still red. Its
    // height of 0.5 reaches only 0.25 up, so 0.4 above the centre is already background.
    EXPECT_TRUE(reddish(pixel(bar + Vec3(1.3f, 0.0f, 0.0f)))) << "the bar reaches out to its full width";
    EXPECT_FALSE(reddish(pixel(bar + Vec3(0.0f, 0.4f, 0.0f)))) << "and only to its own height";
    const Rgba8 right = pixel(small);
    EXPECT_TRUE(right.b > 150 && right.r < 60) << "the second copy keeps its own colour";
}

/// Triangles drawn in one frame of the render system with a camera at the origin facing +Z.
class RenderSystemScene : public test::GlTest {
protected:
    // A skip raised in the base SetUp returns only from that function. Without the IsSkipped check
    // this body would carry on and use a renderer that may not have been created.
    void SetUp() override {
        test::GlTest::SetUp();
        if (IsSkipped()) return;
        Object& eye = scene.create_object("Eye");
        eye.set_tag("MainCamera");
        eye.add_component<Camera>();
        render.attach(renderer_.get(), full_view());
    }
    // The render system was given a plain pointer to the fixture's renderer; attaching null takes
    // it back before the fixture is torn down.
    void TearDown() override { render.attach(nullptr, {}); }
    // Adds an object named after its mesh to the active scene. The returned reference lets a test
    // move, hide or destroy the object later, and must not be used once the object is destroyed.
    MeshRenderer& shape(const std::string& mesh, Vec3 position, Vec3 size) {
        Object& o = scene.create_object(mesh);
        o.transform().set_position(position);
        auto& r = o.add_component<MeshRenderer>();
        r.mesh = mesh;
        r.size = size;
        return r;
    }
    // Resets the counters first, so the result covers exactly one render. It calls the render
    // system directly and does not run engine.frame(), so objects passed to engine.destroy are
    // gone only after the test runs a frame itself.
    FrameStats frame() {
        renderer_->reset_stats();
        render.render();
        return renderer_->stats();
    }
    // Must stay declared before scene and render: both are references into the engine and are
    // initialised in declaration order.
    Engine engine;
    Scene& scene = engine.scenes().active_scene();
    RenderSystem& render = engine.system<RenderSystem>();
};

TEST_F(RenderSystemScene, BoxesOfEverySizeShareOneDrawAndADistantSphereTakesFewerTriangles) {
    shape("box", {-1, 0, 10}, {1, 1, 1});
    shape("box", {1, 0, 10}, {2, 0.5f, 3});
    const FrameStats boxes = frame();
    EXPECT_EQ(boxes.draw_calls, 1);

    MeshRenderer& ball = shape("sphere", {0, 0, 4}, Vec3(4.0f));  // filling most of the view
    // The two boxes stay in the scene, so their triangles are subtracted to leave those of the
    // sphere alone.
    const int near = frame().triangles - boxes.triangles;
    ball.transform().set_position({0, 0, 300});
    const int far = frame().triangles - boxes.triangles;
    // Without this check a sphere that was culled or dropped at 300 units would give 0 triangles
    // and satisfy the comparison below.
    EXPECT_GT(far, 0) << "the distant sphere is still drawn";
    // The distant sphere must use less than half the triangles of the near one, so a merely
    // slightly coarser mesh is not enough.
    EXPECT_LT(far * 2, near);
}

TEST_F(RenderSystemScene, RoundShapesThrowTheirShadowsFromCoarserMeshesThanTheyAreDrawnWith) {
    for (const char* mesh : {"sphere", "cylinder"}) {
        MeshRenderer& round = shape(mesh, {0, 0, 3}, Vec3(2.0f));  // near: drawn in full
        const FrameStats stats = frame();
        EXPECT_GT(stats.shadow_triangles, 0) << mesh << " throws a shadow";
        EXPECT_LE(stats.shadow_triangles * 2, stats.triangles) << mesh;
        // The shape has to be gone before the next pass, or the sphere's triangles would be mixed
        // into the cylinder's numbers. The engine frame is what completes the destruction.
        engine.destroy(round.object());
        engine.frame();
    }
}

TEST_F(RenderSystemScene, HiddenRenderersAreLeftOutAndShownOnesComeBackOnceEach) {
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(&shape("box", {static_cast<float>(i) - 2.5f, 0, 12}, Vec3(0.5f)));
    // All six boxes use the same mesh and stand in view, so a sixth of the total is the cost of
    // one. Later frames divided by this number give the count of boxes drawn.
    const int each = frame().triangles / 6;
    ASSERT_GT(each, 0);
    const auto drawn = [&] { return frame().triangles / each; };

    // Covers both ways to hide a box: deactivating its object and disabling the renderer
    // component. Three of the six are hidden, which leaves three.
    boxes[1]->object().set_active(false);
    boxes[3]->set_enabled(false);
    boxes[4]->object().set_active(false);
    EXPECT_EQ(drawn(), 3);
    boxes[3]->set_enabled(true);
    EXPECT_EQ(drawn(), 4);
    // Boxes 1 and 4 are already inactive here, so this also covers hiding something twice.
    for (MeshRenderer* box : boxes) box->object().set_active(false);
    EXPECT_EQ(drawn(), 0);
    for (MeshRenderer* box : boxes) box->object().set_active(true);
    // Box 3 was enabled again further up, so this call repeats a state it already has. A renderer
    // registered twice would make the count 7 instead of 6.
    boxes[3]->set_enabled(true);
    EXPECT_EQ(drawn(), 6);
    engine.destroy(boxes[0]->object());
    engine.frame();  // destroyed at the end of the frame
    // One box was destroyed and one is added, so the count returns to 6. A leftover entry of the
    // destroyed box or a missed new one would change it.
    shape("box", {0, 1, 12}, Vec3(0.5f));
    EXPECT_EQ(drawn(), 6);
}

TEST_F(RenderSystemScene, AHiddenMainCameraOfTheNextSceneFramesItRatherThanTheViewOfTheOneGone) {
    shape("box", {0, 0, -10}, {1, 1, 1});  // behind the first camera, ahead of the second
    // The first camera faces +Z and the box is at z = -10, so it is culled.
    EXPECT_EQ(frame().culled, 1);

    engine.destroy(*scene.find("Eye"));
    engine.frame();  // destroyed at the end of the frame
    Object& next = scene.create_object("Next Eye");
    next.set_tag("MainCamera");
    // Half a turn about the vertical axis makes this camera face -Z, towards the box.
    next.transform().set_rotation(euler(0.0f, 180.0f, 0.0f));
    next.add_component<Camera>();
    next.set_active(false);  // a player view shown only once the mission starts
    // Still framing with the view of the destroyed camera would cull the box again and give 1. The
    // new camera has to be picked up although its object is inactive.
    EXPECT_EQ(frame().culled, 0);
}

/// One material on a box that fills the view; the centre pixel must come out as expected.
struct MaterialCase {
    const char* name;
    // Its texture stays unset here: the cases are built before a fixture with a renderer exists,
    // so the test uploads the texture and fills it in.
    Material material;
    // Baked into the box mesh when it is uploaded, unlike the colours in the material.
    Vec4 vertex_color;
    // The direction in which the light travels, not the direction towards the sun.
    Vec3 sun_direction;
    Vec3 sun_color;
    Vec3 ambient;
    bool textured;
    Rgba8 expected;
    // Has a default so that only the fog case, which is the last one, needs to name it.
    bool fog = false;
};

// GoogleTest finds this overload by argument lookup and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const MaterialCase& c, std::ostream* out) { *out << c.name; }

class RenderMaterials : public test::GlTest, public ::testing::WithParamInterface<MaterialCase> {};

Material material(Vec4 color, Vec4 tint, bool lit) {
    Material m;
    m.color = color;
    m.tint_color = tint;
    m.lit = lit;
    return m;
}

TEST_P(RenderMaterials, CentrePixelShowsTheMaterial) {
    const MaterialCase& c = GetParam();
    const MeshHandle box = renderer_->upload_mesh(make_box(Vec3(4.0f), c.vertex_color));
    Material m = c.material;
    // All four texels have the same orange, so the result does not depend on texture coordinates
    // or filtering.
    if (c.textured) m.texture = renderer_->upload_texture(Image(2, 2, {255, 128, 0, 255}), {false, true, false});
    Lighting lighting;
    lighting.fog = c.fog;
    lighting.fog_color = {0.5f, 0.25f, 0.75f};
    lighting.fog_start = 0.0f;
    // Fog is complete at 0.5 and the visible face is 1 unit away, so the fog case must show the
    // fog colour alone: 0.5, 0.25 and 0.75 become 128, 64 and 191.
    lighting.fog_end = 0.5f;
    lighting.sun_direction = c.sun_direction;
    lighting.sun_color = c.sun_color;
    lighting.ambient = c.ambient;
    CameraView camera;
    camera.clear = CameraClear::solid_color;
    // The blue background is part of the transparency case: half red over it gives (128, 0, 128).
    camera.clear_color = {0, 0, 1, 1};
    renderer_->begin_frame(camera, lighting, full_view());
    renderer_->draw(box, m, placed({0, 0, 3}));  // its near face is 1 unit ahead and fills the view
    renderer_->end_frame();
    const Image frame = renderer_->read_pixels(full_view());
    EXPECT_TRUE(test::near_color(frame.at(kWidth / 2, kHeight / 2), c.expected));
}

const Vec3 kSunFromBehindCamera{0, 0, 1};  // travels +Z, straight onto the face the camera sees
// Lights only the far side of the box, leaving the visible face with nothing but ambient light.
const Vec3 kSunFromBehindBox{0, 0, -1};

// Expected bytes are the product of the factors times 255. Colour {1, 1, 0} times tint {0, 1, 1}
// leaves green only; a sun of 0.5 straight onto a white face gives 128; an ambient of 0.25 gives
// 64. Unlit cases mostly run with a black sun and no ambient, while unlit_ignores_the_sun turns
// both up to 1 and still expects the plain 0.5 grey.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderMaterials,
    ::testing::Values(
        MaterialCase{"unlit_color", material({1, 0, 0, 1}, {1, 1, 1, 1}, false), {1, 1, 1, 1}, kSunFromBehindBox,
                     {0, 0, 0}, {0, 0, 0}, false, {255, 0, 0}},
        MaterialCase{"tint_color", material({1, 1, 1, 1}, {0, 0, 1, 1}, false), {1, 1, 1, 1}, kSunFromBehindBox,
                     {0, 0, 0}, {0, 0, 0}, false, {0, 0, 255}},
        MaterialCase{"color_times_tint", material({1, 1, 0, 1}, {0, 1, 1, 1}, false), {1, 1, 1, 1},
                     kSunFromBehindBox, {0, 0, 0}, {0, 0, 0}, false, {0, 255, 0}},
        MaterialCase{"vertex_color", material({1, 1, 1, 1}, {1, 1, 1, 1}, false), {0, 0.5f, 0, 1},
                     kSunFromBehindBox, {0, 0, 0}, {0, 0, 0}, false, {0, 128, 0}},
        MaterialCase{"texture", material({1, 1, 1, 1}, {1, 1, 1, 1}, false), {1, 1, 1, 1}, kSunFromBehindBox,
                     {0, 0, 0}, {0, 0, 0}, true, {255, 128, 0}},
        MaterialCase{"lit_by_the_sun", material({1, 1, 1, 1}, {1, 1, 1, 1}, true), {1, 1, 1, 1},
                     kSunFromBehindCamera, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, false, {128, 128, 128}},
        MaterialCase{"sun_behind_leaves_ambient", material({1, 1, 1, 1}, {1, 1, 1, 1}, true), {1, 1, 1, 1},
                     kSunFromBehindBox, {1, 1, 1}, {0.25f, 0.25f, 0.25f}, false, {64, 64, 64}},
        MaterialCase{"unlit_ignores_the_sun", material({0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, false), {1, 1, 1, 1},
                     kSunFromBehindCamera, {1, 1, 1}, {1, 1, 1}, false, {128, 128, 128}},
        MaterialCase{"half_transparent_blends", material({1, 0, 0, 0.5f}, {1, 1, 1, 1}, false), {1, 1, 1, 1},
                     kSunFromBehindBox, {0, 0, 0}, {0, 0, 0}, false, {128, 0, 128}},
        MaterialCase{"fog", material({1, 0, 0, 1}, {1, 1, 1, 1}, false), {1, 1, 1, 1}, kSunFromBehindBox,
                     {0, 0, 0}, {0, 0, 0}, false, {128, 64, 191}, true}),
    CaseName{});

// One wall seen from the front with a texture of one black and one white texel, so each repeat
// adds two stripes.
struct TilingCase {
    const char* name;
    float texture_scale;    ///< metres per repeat; 0: the mesh's own uvs
    int expected_stripes;   ///< black and white stripes across the 8 m wide wall
};

class SurfaceTiling : public test::GlTest, public ::testing::WithParamInterface<TilingCase> {};

/// Black and white stripes along a row of the frame: the runs of one shade, ignoring the clear colour.
int stripes_across(const Image& frame, int row) {
    int stripes = 0;
    // Neither shade, so the first wall pixel always starts a stripe.
    int last = -1;
    for (int x = 0; x < frame.width; ++x) {
        const Rgba8 c = frame.at(x, row);
        // Skipped without touching last, so the background beside the wall neither counts as a
        // stripe nor splits one.
        if (c.b > 200 && c.r < 60) continue;  // the blue background
        // Splitting at 128 puts each blended grey pixel on one side, so a soft transition still
        // counts as one change.
        const int shade = c.r > 128 ? 1 : 0;
        if (shade != last) ++stripes;
        last = shade;
    }
    return stripes;
}

TEST_P(SurfaceTiling, AStretchedBoxRepeatsItsTextureByItsSizeInMetres) {
    const TilingCase& c = GetParam();
    const MeshHandle box = renderer_->upload_mesh(make_box());
    Material wall;
    wall.lit = false;
    Image stripes(2, 1, {0, 0, 0, 255});
    // The image starts out black; this turns the right one of its two texels white.
    stripes.set(1, 0, {255, 255, 255, 255});
    wall.texture = renderer_->upload_texture(stripes, {false, true, false});
    wall.texture_scale = c.texture_scale;
    CameraView camera;
    camera.position = {0, 0, -10};
    camera.clear = CameraClear::solid_color;
    // Has to remain this blue, because stripes_across recognises the background by it.
    camera.clear_color = {0, 0, 1, 1};
    renderer_->begin_frame(camera, Lighting{}, full_view());
    // Stretches the box to 8 m wide, 2 m high and 0.1 m deep. The tiling must follow this scale,
    // as the mesh itself is the same in each case.
    renderer_->draw(box, wall, glm::scale(Mat4(1.0f), Vec3(8.0f, 2.0f, 0.1f)));
    renderer_->end_frame();
    EXPECT_EQ(stripes_across(renderer_->read_pixels(full_view()), kHeight / 2), c.expected_stripes);
}

// The wall is 8 m wide. At 4 m per repeat it holds 2 repeats, so 4 stripes; at 2 m it holds 4, so
// 8 stripes. With 0 the texture is stretched once across, which gives 2.
INSTANTIATE_TEST_SUITE_P(Render, SurfaceTiling,
                         ::testing::Values(TilingCase{"stretched once across", 0.0f, 2},
                                           TilingCase{"a repeat every 4 m", 4.0f, 4},
                                           TilingCase{"a repeat every 2 m", 2.0f, 8}),
                         CaseName{});

/// Pixels neither black nor white: the blended steps anti-aliasing puts along an edge.
int in_between_pixels(const Image& frame) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        // Green alone is enough because the test draws white on black, where the three channels
        // move together.
        for (int x = 0; x < frame.width; ++x) count += frame.at(x, y).g > 40 && frame.at(x, y).g < 215 ? 1 : 0;
    }
    return count;
}

TEST_F(RenderScene, AntialiasingSoftensTheStepsAlongATiltedEdge) {
    const MeshHandle box = renderer_->upload_mesh(make_box());
    Material white;
    white.lit = false;
    CameraView camera;
    camera.clear = CameraClear::solid_color;
    camera.clear_color = {0, 0, 0, 1};
    // Applied from right to left: the box is flattened and widened, then turned 25 degrees, then
    // moved 6 units ahead. The turn matters, since an edge running exactly along a pixel row or
    // column may have no steps to soften.
    const Mat4 tilted = glm::translate(Mat4(1.0f), Vec3(0, 0, 6)) * glm::mat4_cast(euler(0, 0, 25)) *
                        glm::scale(Mat4(1.0f), Vec3(3.0f, 3.0f, 0.1f));
    int steps[2] = {0, 0};
    for (const bool smooth : {false, true}) {
        // Set before begin_frame in each pass, so the whole frame is drawn with the setting.
        // Shadows are off in both passes, leaving anti-aliasing as the only difference.
        renderer_->set_quality({.shadows = false, .antialiasing = smooth});
        renderer_->begin_frame(camera, Lighting{}, full_view());
        renderer_->draw(box, white, tilted);
        renderer_->end_frame();
        steps[smooth ? 1 : 0] = in_between_pixels(renderer_->read_pixels(full_view()));
    }
    EXPECT_EQ(steps[0], 0) << "without anti-aliasing an edge is black or white";
    EXPECT_GT(steps[1], 60) << "with " << (renderer_->antialiasing_method() == Antialiasing::fxaa ? "FXAA" : "multisampling")
                            << " the square's four edges blend into the background";
}

TEST_F(RenderScene, TheSunShowsAsABrightDiscWhereItsLightComesFrom) {
    Lighting lighting;
    lighting.sun_direction = {0.0f, -0.5f, -1.0f};  // low in the sky ahead of a camera looking +Z
    lighting.sun_color = {1.0f, 0.9f, 0.7f};
    CameraView camera;
    // The light travels along sun_direction, so its source lies the opposite way. Looking along
    // the negated vector puts the disc in the centre of the image.
    camera.rotation = look_rotation(-lighting.sun_direction);
    renderer_->begin_frame(camera, lighting, full_view());
    renderer_->end_frame();
    const Image sky = renderer_->read_pixels(full_view());
    const Rgba8 sun = sky.at(kWidth / 2, kHeight / 2);
    // Out of a possible 765 for the three channels together.
    EXPECT_GT(sun.r + sun.g + sun.b, 700) << "the disc is near white";
    const Rgba8 beside = sky.at(kWidth / 2 + 30, kHeight / 2);
    // The pixel 30 columns away must be darker by more than 60 in total, so an evenly bright sky
    // does not pass as a disc.
    EXPECT_LT(beside.r + beside.g + beside.b + 60, sun.r + sun.g + sun.b) << "a little away from it is the sky";
}

TEST_F(RenderScene, DepthOnlyCameraKeepsTheColourOfTheOneBefore) {
    CameraView first;
    first.clear = CameraClear::solid_color;
    first.clear_color = {1, 0, 0, 1};
    renderer_->begin_frame(first, Lighting{}, full_view());
    renderer_->end_frame();
    CameraView second;
    second.clear = CameraClear::depth_only;
    // Draws nothing itself; the red read afterwards can only come from the first camera's clear.
    renderer_->begin_frame(second, Lighting{}, full_view());
    renderer_->end_frame();
    EXPECT_TRUE(test::near_color(renderer_->read_pixels(full_view()).at(10, 10), {255, 0, 0}));
}

TEST_F(RenderScene, OneTargetTexturesAMeshInAnother) {
    CameraView camera;
    camera.clear = CameraClear::solid_color;
    camera.clear_color = {0, 1, 0, 1};
    const TargetHandle scope = renderer_->create_target(32, 32);
    // Rendering goes to the selected target until another is chosen, so the fixture's own target
    // has to be selected again before the second frame.
    renderer_->use_target(scope);
    renderer_->begin_frame(camera, Lighting{}, {0, 0, 32, 32});
    renderer_->end_frame();

    renderer_->use_target(target_);
    // The second frame clears to black, so green at the centre can only have come through the
    // texture.
    camera.clear_color = {0, 0, 0, 1};
    Material lens;
    lens.lit = false;
    lens.texture = renderer_->target_texture(scope);
    const MeshHandle box = renderer_->upload_mesh(make_box(Vec3(4.0f)));
    renderer_->begin_frame(camera, Lighting{}, full_view());
    renderer_->draw(box, lens, placed({0, 0, 3}));
    renderer_->end_frame();
    EXPECT_TRUE(test::near_color(renderer_->read_pixels(full_view()).at(kWidth / 2, kHeight / 2), {0, 255, 0}));
}

TEST_F(RenderScene, BrokenMeshIsRefusedWithItsName) {
    MeshData mesh = make_box();
    mesh.name = "broken_crate";
    // The positions are still there but have no normals to match, which makes the mesh
    // inconsistent.
    mesh.normals.clear();
    // Created before the upload so that the message is logged while the capture is active.
    const LogCapture log;
    EXPECT_FALSE(renderer_->upload_mesh(mesh));
    EXPECT_TRUE(log.contains("broken_crate"));
    // Drawing a handle that was never valid, or was released, is skipped.
    const MeshHandle box = renderer_->upload_mesh(make_box());
    renderer_->release_mesh(box);
    renderer_->reset_stats();
    renderer_->begin_frame(CameraView{}, Lighting{}, full_view());
    // Both boxes would stand in plain view at z = 5, so a draw count of 0 comes from the handles
    // and not from culling.
    renderer_->draw(box, Material{}, placed({0, 0, 5}));
    renderer_->draw(MeshHandle{12345}, Material{}, placed({0, 0, 5}));
    renderer_->end_frame();
    EXPECT_EQ(renderer_->stats().draw_calls, 0);
}

TEST_F(RenderScene, BadTexturesAndTargetsAreRefused) {
    const LogCapture log;
    Image broken(4, 4);
    // A 4 by 4 image needs 16 pixels, but the array is cut to 5 entries.
    broken.pixels.resize(5);
    EXPECT_FALSE(renderer_->upload_texture(broken, {}, "broken_sign"));
    EXPECT_TRUE(log.contains("broken_sign"));
    // Covers both ends of the range: a width of zero and a height far too large. Each must return
    // an empty handle.
    EXPECT_FALSE(renderer_->create_target(0, 10));
    EXPECT_FALSE(renderer_->create_target(10, 100000));
}

}  // namespace
}  // namespace rl
