// Normal maps through the real OpenGL driver: relief that catches the sun the right way, flat
// surfaces wherever there is no map to be had, and anisotropic filtering where the driver has it.
#include <gtest/gtest.h>

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <fstream>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "tests/render/test_support.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

int brightness(Rgba8 c) { return c.r + c.g + c.b; }

/// A normal map of one tilt everywhere, in tangent space (x along u, y along v, z out).
Image tilted_map(Vec3 tilt) {
    const Vec3 n = normalized(tilt) * 0.5f + 0.5f;
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) image.set(x, y, {byte(n.x), byte(n.y), byte(n.z), 255});
    }
    return image;
}

// Grazing light from the left (the sun low in the west, behind the camera's shoulder).
constexpr Vec3 kFromTheLeft{1.0f, 0.0f, 0.3f};

/// A white wall across the view 4 m ahead (its face towards the camera spans +X and +Y, where its
/// texture's u and v grow), bricks repeating every 1.5 m, no fog.
class NormalMapWall : public test::GlTest {
protected:
    Image draw_wall(TextureHandle normal_map, Vec3 sun_direction, bool lit = true) {
        if (!wall_) wall_ = renderer_->upload_mesh(make_box());
        Lighting lighting;
        lighting.fog = false;
        lighting.sun_direction = sun_direction;
        lighting.sun_color = {0.7f, 0.7f, 0.7f};
        lighting.ambient = {0.25f, 0.25f, 0.25f};
        Material white;
        white.normal_map = normal_map;
        white.texture_scale = 1.5f;
        white.lit = lit;
        renderer_->begin_frame(CameraView{}, lighting, full_view());
        renderer_->draw(wall_, white, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0, 4)), Vec3(12, 9, 0.2f)));
        renderer_->end_frame();
        return renderer_->read_pixels(full_view());
    }
    Rgba8 centre(const Image& frame) const { return frame.at(kWidth / 2, kHeight / 2); }

    MeshHandle wall_;
};

struct TiltCase {
    const char* name;
    Vec3 tilt;       ///< of every texel, in the map's tangent space
    Vec3 sun;        ///< the way the light travels
    bool brighter;   ///< than the flat wall under the same sun
    bool mipmapped = true;
};

class NormalMapTilt : public NormalMapWall, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(NormalMapTilt, ATexelTurnedTowardsTheSunIsBrighterAndOneTurnedAwayDarker) {
    const TiltCase& c = GetParam();
    const int flat = brightness(centre(draw_wall({}, c.sun)));
    const TextureHandle map = renderer_->upload_texture(tilted_map(c.tilt), {true, true, c.mipmapped}, "tilted");
    ASSERT_TRUE(map);
    const int mapped = brightness(centre(draw_wall(map, c.sun)));
    if (c.brighter) {
        EXPECT_GT(mapped, flat + 45) << "flat wall " << flat;
    } else {
        EXPECT_LT(mapped, flat - 45) << "flat wall " << flat;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, NormalMapTilt,
    ::testing::Values(TiltCase{"left against light from the left", {-0.7f, 0, 0.7f}, kFromTheLeft, true},
                      TiltCase{"right against light from the left", {0.7f, 0, 0.7f}, kFromTheLeft, false},
                      TiltCase{"up against light from above", {0, 0.7f, 0.7f}, {0, -1.0f, 0.3f}, true},
                      TiltCase{"down against light from above", {0, -0.7f, 0.7f}, {0, -1.0f, 0.3f}, false},
                      TiltCase{"left from a map without mipmaps", {-0.7f, 0, 0.7f}, kFromTheLeft, true, false}),
    CaseName{});

/// How many horizontally neighbouring pixels of the frame's middle band differ by more than
/// `step` in brightness, out of how many pairs.
std::pair<int, int> uneven_neighbours(const Image& frame, int step) {
    int uneven = 0, pairs = 0;
    for (int y = frame.height / 4; y < frame.height * 3 / 4; ++y) {
        for (int x = frame.width / 4; x + 1 < frame.width * 3 / 4; ++x) {
            ++pairs;
            if (std::abs(brightness(frame.at(x, y)) - brightness(frame.at(x + 1, y))) > step) ++uneven;
        }
    }
    return {uneven, pairs};
}

TEST_F(NormalMapWall, BricksLitFromTheSideShowTheirJointsWhereTheFlatWallIsEven) {
    std::string error;
    const std::optional<Image> bricks = load_png(RIDGELINE_SOURCE_ROOT "/assets/textures/brick_normal.png", error);
    ASSERT_TRUE(bricks) << error;
    const TextureHandle map = renderer_->upload_texture(*bricks, {}, "brick_normal.png");
    ASSERT_TRUE(map);

    const auto [flat_uneven, flat_pairs] = uneven_neighbours(draw_wall({}, kFromTheLeft), 6);
    EXPECT_EQ(flat_uneven, 0) << "the flat white wall is evenly lit, of " << flat_pairs << " pairs";
    const auto [uneven, pairs] = uneven_neighbours(draw_wall(map, kFromTheLeft), 6);
    EXPECT_GT(uneven * 10, pairs) << uneven << " of " << pairs << " neighbouring pixels differ";
}

TEST_F(NormalMapWall, WithoutAUsableMapTheWallIsLitFlat) {
    const Image flat = draw_wall({}, kFromTheLeft);
    const TextureHandle map = renderer_->upload_texture(tilted_map({-0.7f, 0, 0.7f}), {}, "tilted");
    ASSERT_TRUE(map);
    ASSERT_NE(brightness(centre(draw_wall(map, kFromTheLeft))), brightness(centre(flat)));

    GraphicsQuality low;
    low.normal_maps = false;
    renderer_->set_quality(low);
    EXPECT_TRUE(test::near_color(centre(draw_wall(map, kFromTheLeft)), centre(flat), 1)) << "normal maps turned off";
    renderer_->set_quality({});
    renderer_->release_texture(map);
    EXPECT_TRUE(test::near_color(centre(draw_wall(map, kFromTheLeft)), centre(flat), 1)) << "a released map";
    EXPECT_TRUE(test::near_color(centre(draw_wall(map, kFromTheLeft, false)), centre(draw_wall({}, kFromTheLeft, false)), 1))
        << "an unlit surface";
}

TEST_F(NormalMapWall, MipmappedTexturesAreFilteredAnisotropicallyWhereTheDriverCan) {
    const bool driver_has_it = SDL_GL_ExtensionSupported("GL_EXT_texture_filter_anisotropic") ||
                               SDL_GL_ExtensionSupported("GL_ARB_texture_filter_anisotropic");
    if (driver_has_it) {
        EXPECT_GT(renderer_->anisotropy(), 1.0f);
        EXPECT_LE(renderer_->anisotropy(), 8.0f);
    } else {
        EXPECT_EQ(renderer_->anisotropy(), 1.0f);
    }
}

struct NormalMapFileCase {
    const char* name;
    const char* texture;  ///< under the assets folder
    bool has_map;
    const char* logged;   ///< a text of the error logged; empty: none
};

EngineSettings settings_with_assets(const std::filesystem::path& folder) {
    EngineSettings settings;
    settings.asset_root = folder;
    return settings;
}

/// The render system finds NAME_normal.png beside a texture NAME.png, in an assets folder holding
/// a plain texture, one with its map (leaning up and right) and one whose map is not a picture.
class NormalMapAssets : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        if (IsSkipped()) return;
        std::filesystem::create_directories(assets_.path() / "textures");
        std::string error;
        const Image white(4, 4, {255, 255, 255, 255});
        for (const char* name : {"plain.png", "bumpy.png", "broken.png"}) {
            ASSERT_TRUE(save_png(white, assets_.path() / "textures" / name, error)) << error;
        }
        ASSERT_TRUE(save_png(tilted_map({0.5f, 0.5f, 0.7f}), assets_.path() / "textures" / "bumpy_normal.png", error)) << error;
        std::ofstream(assets_.path() / "textures" / "broken_normal.png") << "not a picture";
        render_.attach(renderer_.get(), full_view());
    }
    void TearDown() override {
        render_.attach(nullptr, {});
        test::GlTest::TearDown();
    }
    test::TempFolder assets_;
    Engine engine_{settings_with_assets(assets_.path())};
    RenderSystem& render_ = engine_.system<RenderSystem>();
};

TEST_F(NormalMapAssets, AWallWhoseTextureHasAMapBesideItIsDrawnWithItsRelief) {
    Scene& scene = engine_.scenes().active_scene();
    Object& eye = scene.create_object("Eye");
    eye.set_tag("MainCamera");
    eye.add_component<Camera>();
    Object& wall = scene.create_object("Wall");
    wall.transform().set_position({0, 0, 4});
    auto& renderer = wall.add_component<MeshRenderer>();
    renderer.size = {12, 9, 0.2f};
    renderer.texture_scale = 1.5f;
    const auto centre = [&] {
        render_.render();
        return brightness(renderer_->read_pixels(full_view()).at(kWidth / 2, kHeight / 2));
    };
    renderer.texture = "textures/plain.png";
    const int flat = centre();
    renderer.texture = "textures/bumpy.png";
    EXPECT_GT(centre(), flat + 30) << "the default sun stands high, behind the camera: a map leaning up catches more of it";
}

class NormalMapFiles : public NormalMapAssets, public ::testing::WithParamInterface<NormalMapFileCase> {};

TEST_P(NormalMapFiles, AMissingMapLeavesTheSurfaceFlatSilentlyAndABrokenOneSaysSo) {
    const NormalMapFileCase& c = GetParam();
    const LogCapture log;
    EXPECT_TRUE(render_.texture_for(c.texture)) << "the colour texture is there in every case";
    EXPECT_EQ(static_cast<bool>(render_.normal_map_for(c.texture)), c.has_map);
    EXPECT_EQ(static_cast<bool>(render_.normal_map_for(c.texture)), c.has_map) << "asked again";
    if (*c.logged) {
        EXPECT_EQ(log.count(c.logged), 1) << "logged once";
    } else {
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, NormalMapFiles,
    ::testing::Values(NormalMapFileCase{"a texture without a map", "textures/plain.png", false, ""},
                      NormalMapFileCase{"a texture with its map", "textures/bumpy.png", true, ""},
                      NormalMapFileCase{"a map that is no picture", "textures/broken.png", false,
                                        "texture 'textures/broken_normal.png' is left out, its surface lit flat"}),
    CaseName{});

}  // namespace
}  // namespace rl
