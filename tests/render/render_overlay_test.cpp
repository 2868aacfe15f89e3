// The 2D overlay pass: rectangles and text in pixels over a frame.
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "tests/render/test_support.h"

namespace rl {
namespace {

// Each test hands its drawing code to frame_with and then samples the returned image through
// screen, so positions in the tests use the same bottom-left origin as the overlay calls.
class RenderOverlay : public test::GlTest {
protected:
    /// A black frame, then the overlay drawn by `draw`; returns what ends up on screen.
    template <class Draw>
    Image frame_with(Draw draw) {
        CameraView camera;
        camera.clear = CameraClear::solid_color;
        camera.clear_color = {0, 0, 0, 1};
        // Nothing is drawn between begin_frame and end_frame; the pair only clears the target to
        // opaque black. The overlay starts after the frame has ended, so whatever is not black in
        // the result came from draw.
        renderer_->begin_frame(camera, Lighting{}, full_view());
        renderer_->end_frame();
        renderer_->begin_overlay(full_view());
        draw();
        renderer_->end_overlay();
        return renderer_->read_pixels(full_view());
    }
    /// The pixel at screen coordinates (bottom-left origin).
    static Rgba8 screen(const Image& image, int x, int y) { return image.at(x, image.height - 1 - y); }
};

const Rgba8 kBlack{0, 0, 0};

Quad2D quad(PixelRect rect, Vec4 color, TextureHandle texture = {}) {
    Quad2D q;
    q.rect = rect;
    q.color = color;
    q.texture = texture;
    return q;
}

// The rectangle is x, y, width, height: {10, 20, 30, 10} covers x from 10 to 40 and y from 20 to
// 30. Two samples lie just inside opposite corners; the others lie just past the right, top and
// bottom edges. With a top-left origin the first two would be black.
TEST_F(RenderOverlay, RectanglesUsePixelsFromTheBottomLeft) {
    const Image image = frame_with([&] {
        const Quad2D red = quad({10, 20, 30, 10}, {1, 0, 0, 1});
        renderer_->draw_2d_quads({&red, 1});
    });
    EXPECT_TRUE(test::near_color(screen(image, 11, 21), {255, 0, 0}));
    EXPECT_TRUE(test::near_color(screen(image, 38, 28), {255, 0, 0}));
    EXPECT_TRUE(test::near_color(screen(image, 41, 25), kBlack));
    EXPECT_TRUE(test::near_color(screen(image, 20, 31), kBlack));
    EXPECT_TRUE(test::near_color(screen(image, 20, 18), kBlack));
}

TEST_F(RenderOverlay, LaterQuadsCoverEarlierOnesAndAlphaBlends) {
    const Image image = frame_with([&] {
        // The quads overlap from x = 50 to 100. At x = 75 half-transparent red over blue gives 0.5
        // * 255 = 128 in both channels; at x = 120 the same red lies over black, leaving only 128
        // red.
        const Quad2D quads[] = {quad({0, 0, 100, 100}, {0, 0, 1, 1}), quad({50, 0, 100, 100}, {1, 0, 0, 0.5f})};
        renderer_->draw_2d_quads(quads);
    });
    EXPECT_TRUE(test::near_color(screen(image, 25, 50), {0, 0, 255}));
    EXPECT_TRUE(test::near_color(screen(image, 75, 50), {128, 0, 128}));
    EXPECT_TRUE(test::near_color(screen(image, 120, 50), {128, 0, 0}));
}

// The two triangle calls differ in how long their vertices live: kept is declared outside the
// lambda and outlasts end_overlay, while copied is gone once the lambda returns. Keep that
// difference when changing this test.
TEST_F(RenderOverlay, TrianglesCopiedOrKeptDrawInQueueOrderWithQuads) {
    const Vec4 green{0, 1, 0, 1};
    const Vec4 red{1, 0, 0, 1};
    // A triangle over the lower-left half of (0, 0)-(100, 100).
    const std::vector<Vertex2D> kept{{{0, 0}, {0, 0}, green}, {{100, 0}, {0, 0}, green}, {{0, 100}, {0, 0}, green}};
    const Image image = frame_with([&] {
        const Quad2D blue = quad({0, 0, 100, 100}, {0, 0, 1, 1});
        renderer_->draw_2d_quads({&blue, 1});
        renderer_->draw_2d_triangles_kept(kept, {});
        const std::vector<Vertex2D> copied{{{60, 0}, {0, 0}, red}, {{100, 0}, {0, 0}, red}, {{100, 40}, {0, 0}, red}};
        renderer_->draw_2d_triangles(copied, {});
    });
    // The green triangle covers points where x + y is below 100, so (20, 20) is inside and (80,
    // 80) is not. The red one covers points where y is below x - 60, which holds for (95, 5).
    EXPECT_TRUE(test::near_color(screen(image, 20, 20), {0, 255, 0})) << "the kept triangle over the quad";
    EXPECT_TRUE(test::near_color(screen(image, 80, 80), {0, 0, 255})) << "the quad outside it";
    EXPECT_TRUE(test::near_color(screen(image, 95, 5), {255, 0, 0})) << "the copied triangle last";
}

TEST_F(RenderOverlay, ClipRectangleLimitsWhatIsDrawn) {
    const Image image = frame_with([&] {
        const Quad2D green = quad({0, 0, kWidth, kHeight}, {0, 1, 0, 1});
        // The quad fills the whole frame, so the clip rectangle alone decides the visible area: x
        // from 20 to 60 and y from 30 to 50. The samples sit within two pixels of its edges,
        // except where one coordinate is held near the middle.
        renderer_->draw_2d_quads({&green, 1}, PixelRect{20, 30, 40, 20});
    });
    EXPECT_TRUE(test::near_color(screen(image, 21, 31), {0, 255, 0}));
    EXPECT_TRUE(test::near_color(screen(image, 58, 48), {0, 255, 0}));
    EXPECT_TRUE(test::near_color(screen(image, 19, 40), kBlack));
    EXPECT_TRUE(test::near_color(screen(image, 40, 51), kBlack));
}

TEST_F(RenderOverlay, TexturedQuadsShowTheImageUpright) {
    Image picture(2, 2);
    picture.set(0, 0, {255, 0, 0, 255});  // top-left red
    picture.set(1, 0, {0, 255, 0, 255});  // top-right green
    picture.set(0, 1, {0, 0, 255, 255});  // bottom-left blue
    picture.set(1, 1, {255, 255, 255, 255});
    const TextureHandle texture = renderer_->upload_texture(picture, {false, false, false});
    ASSERT_TRUE(texture);
    const Image image = frame_with([&] {
        // Two texels stretched over 100 pixels take 50 each, so the samples at 25 and 75 fall at
        // about the texel centres, where blending with a neighbour would hardly show. Image row 0
        // is the top row and must appear at the larger screen y.
        const Quad2D pictured = quad({0, 0, 100, 100}, {1, 1, 1, 1}, texture);
        renderer_->draw_2d_quads({&pictured, 1});
    });
    EXPECT_TRUE(test::near_color(screen(image, 25, 75), {255, 0, 0}));
    EXPECT_TRUE(test::near_color(screen(image, 75, 75), {0, 255, 0}));
    EXPECT_TRUE(test::near_color(screen(image, 25, 25), {0, 0, 255}));
    EXPECT_TRUE(test::near_color(screen(image, 75, 25), {255, 255, 255}));
}

// Compares the drawn pixels with the box that measure_text reports. The width comes from the
// measurement, the height from the requested size of 24, so the test fails if drawing and
// measuring drift apart.
TEST_F(RenderOverlay, TextInksItsOwnBoxAndNothingElse) {
    std::string error;
    const FontHandle font = renderer_->load_font(kDefaultFontPath, error);
    ASSERT_TRUE(font) << error;
    const Vec2 size = renderer_->measure_text(font, "RIDGE", 24);
    const Vec2 origin{20, 60};
    const Image image = frame_with([&] { renderer_->draw_text(font, "RIDGE", origin, 24, {1, 1, 0, 1}); });
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 c = screen(image, x, y);
            // Only strongly yellow pixels count; the faint ones on the smoothed edge of a letter
            // are in neither total.
            const bool lit = c.r > 128 && c.g > 128 && c.b < 60;
            // One pixel of slack on the left, right and bottom allows for rounding. The top limit
            // is y = 84, which is the origin's 60 plus the text size.
            const bool in_box = x >= origin.x - 1 && x <= origin.x + size.x + 1 && y >= origin.y - 1 && y <= origin.y + 24;
            (in_box ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderOverlay, TextMissingGlyphsAndUnknownFontsDrawNothing) {
    // No load_font call in this test returned handle 77, so the draw must be skipped without
    // disturbing the frame around it.
    const Image image = frame_with([&] { renderer_->draw_text(FontHandle{77}, "x", {10, 10}, 20, {1, 1, 1, 1}); });
    EXPECT_TRUE(test::near_color(screen(image, 12, 12), kBlack));
    std::string error;
    EXPECT_FALSE(renderer_->load_font("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace rl
