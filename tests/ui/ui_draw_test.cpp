// The canvas drawn through the renderer: anchors, fills, 9-slices, masks, text and batching,
// read back pixel by pixel from an offscreen frame.
#include <gtest/gtest.h>

#include "platform/localization/localization.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_size_group.h"
#include "tests/render/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace rl {
namespace {

using test::add_rect_object;

// Builds a small canvas, draws it into an offscreen target and checks single pixels, lit areas or
// draw call counts. The fixture opens a window for its OpenGL context, creates the renderer and
// target, then an engine whose UI has the target's size, so with screen scaling off one canvas
// unit is one pixel. Tests add graphics under the canvas object, call draw() and look at the
// returned picture through at(), which takes bottom-left coordinates as the UI does. A later
// draw() replaces the stored draw call count, so a count needed afterwards has to be copied first.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
const Rgba8 kBlack{0, 0, 0};
const Rgba8 kRed{255, 0, 0};
const Rgba8 kGreen{0, 255, 0};
const Rgba8 kBlue{0, 0, 255};

class UiDraw : public ::testing::Test {
protected:
    // The order matters: the renderer needs the window's context, and the target needs the
    // renderer. A skip returns from here with the later members still null; TearDown runs all the
    // same, and resetting a null pointer does nothing.
    void SetUp() override {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.mode = test::test_window_mode();
        std::string error;
        window_ = test::open_test_window(settings, error);
        if (!window_) GTEST_SKIP() << "No OpenGL 3.3 context can be had here: " << error;
        renderer_ = Renderer::create(error);
        ASSERT_TRUE(renderer_) << error;
        target_ = renderer_->create_target(kWidth, kHeight);
        renderer_->use_target(target_);
        engine_ = std::make_unique<Engine>();
        ui().set_screen_size({kWidth, kHeight});
        ui().set_atlas(test::ui_fixture("atlas.json"));
        canvas_object_ = &scene().create_object("Canvas");
        canvas_object_->add_component<Canvas>().scale_with_screen = false;
    }
    // Torn down in the reverse order of creation, so the renderer can release its OpenGL objects
    // while the window's context still exists.
    void TearDown() override {
        engine_.reset();
        renderer_.reset();
        window_.reset();
    }
    Scene& scene() { return engine_->scenes().active_scene(); }
    UiSystem& ui() { return engine_->system<UiSystem>(); }
    Viewport view() const { return {0, 0, kWidth, kHeight}; }

    /// Draws a black frame and the canvases over it; returns the picture and counts the draw calls.
    Image draw() {
        CameraView camera;
        camera.clear = CameraClear::solid_color;
        camera.clear_color = {0, 0, 0, 1};
        renderer_->begin_frame(camera, Lighting{}, view());
        renderer_->end_frame();
        // Reset after the cleared frame has ended, so the count covers the canvases alone.
        renderer_->reset_stats();
        renderer_->begin_overlay(view());
        ui().draw_overlay(*renderer_, view());
        renderer_->end_overlay();
        draw_calls_ = renderer_->stats().draw_calls;
        return renderer_->read_pixels(view());
    }
    // Picture rows run from the top down, so y is flipped: in a 200 high picture y = 15 reads row
    // 184. Fractions are cut off, so 11.5 reads column 11.
    static Rgba8 at(const Image& image, Vec2 p) {
        return image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    }
    /// An image whose rect's bottom-left corner is at `min` (pixels), of `size`.
    ui::Image& image_at(Object& parent, const char* name, Vec2 min, Vec2 size, Vec4 color = Vec4(1.0f)) {
        // Anchors and pivot all sit at the bottom-left, which makes the anchored position the
        // corner itself, relative to the parent's corner.
        Object& o = add_rect_object(scene(), parent, name, {0, 0}, {0, 0}, {0, 0}, min, size);
        ui::Image& image = o.add_component<ui::Image>();
        image.color = color;
        return image;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    TargetHandle target_;
    std::unique_ptr<Engine> engine_;
    Object* canvas_object_ = nullptr;
    int draw_calls_ = 0;
};

TEST_F(UiDraw, AnchoredImagesLandOnTheirPixels) {
    struct Corner {
        Vec2 anchor;
        Vec2 offset;
        Vec4 color;
        Vec2 inside, outside;
    };
    const Corner corners[] = {
        {{0, 0}, {10, 10}, {1, 0, 0, 1}, {15, 15}, {5, 15}},
        {{1, 0}, {-10, 10}, {0, 1, 0, 1}, {305, 15}, {315, 15}},
        {{1, 1}, {-10, -10}, {0, 0, 1, 1}, {305, 185}, {305, 195}},
        {{0, 1}, {10, -10}, {1, 1, 1, 1}, {15, 185}, {25 + 5, 185}},
    };
    for (const Corner& c : corners) {
        // The anchor doubles as the pivot, so the offset places the matching corner of the square.
        // For anchor (1, 0) and offset (-10, 10) the bottom-right corner is at (310, 10) and the
        // square spans 290..310 by 10..30: x = 305 is inside, 315 is outside.
        Object& o = add_rect_object(scene(), *canvas_object_, "Corner", c.anchor, c.anchor, c.anchor, c.offset, {20, 20});
        o.add_component<ui::Image>().color = c.color;
    }
    const Image image = draw();
    for (const Corner& c : corners) {
        const Rgba8 expected{static_cast<std::uint8_t>(c.color.x * 255), static_cast<std::uint8_t>(c.color.y * 255),
                             static_cast<std::uint8_t>(c.color.z * 255)};
        EXPECT_TRUE(test::near_color(at(image, c.inside), expected)) << "inside the corner at " << c.anchor.x << "," << c.anchor.y;
        EXPECT_TRUE(test::near_color(at(image, c.outside), kBlack)) << "outside the corner at " << c.anchor.x << "," << c.anchor.y;
    }
}

struct FillCase {
    const char* name;
    const char* method;
    // Its meaning depends on the method: for horizontal 0 is left and 1 right, for vertical 1 is
    // top, for radial360 0 is bottom and 2 top.
    int origin;
    float amount;
    bool clockwise;
    std::vector<Vec2> filled, empty;  ///< offsets from the image's bottom-left corner (100 x 100)
};

TEST_F(UiDraw, FillAmountsShowPartOfTheImage) {
    // Points lie on both sides of the expected edge. Half from the left fills offsets 0..50, so 45
    // is green and 55 black. A quarter clockwise from the bottom sweeps from six o'clock to nine,
    // which is the bottom-left quadrant. A third from the top ends at four o'clock, so (90, 60) is
    // filled and (50, 10) is not.
    const FillCase cases[] = {
        {"half from the left", "horizontal", 0, 0.5f, true, {{10, 50}, {45, 50}}, {{55, 50}, {90, 50}}},
        {"quarter from the right", "horizontal", 1, 0.25f, true, {{90, 50}}, {{70, 50}, {10, 50}}},
        {"third from the top", "vertical", 1, 0.3f, true, {{50, 90}}, {{50, 60}, {50, 10}}},
        {"quarter clockwise from the bottom", "radial360", 0, 0.25f, true, {{20, 20}, {45, 5}}, {{80, 20}, {20, 80}}},
        {"three quarters anticlockwise from the bottom", "radial360", 0, 0.75f, false,
         {{80, 20}, {80, 80}, {20, 80}}, {{20, 20}}},
        {"a third clockwise from the top", "radial360", 2, 1.0f / 3.0f, true, {{70, 90}, {90, 60}}, {{30, 90}, {50, 10}}},
        {"nothing", "radial360", 0, 0.0f, true, {}, {{50, 50}, {20, 20}}},
    };
    const Vec2 corner{50, 50};
    ui::Image& image = image_at(*canvas_object_, "Fill", corner, {100, 100}, {0, 1, 0, 1});
    image.image_type = "filled";
    // One image serves all cases, so each pass sets every fill field again; otherwise a case would
    // inherit the settings of the one before.
    for (const FillCase& c : cases) {
        image.fill_method = c.method;
        image.fill_origin = c.origin;
        image.fill_clockwise = c.clockwise;
        image.set_fill_amount(c.amount);
        const Image frame = draw();
        for (const Vec2 p : c.filled) EXPECT_TRUE(test::near_color(at(frame, corner + p), kGreen)) << c.name << " at " << p.x << "," << p.y;
        for (const Vec2 p : c.empty) EXPECT_TRUE(test::near_color(at(frame, corner + p), kBlack)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(UiDraw, SlicedFramesKeepTheirBordersAndPreservedAspectKeepsProportions) {
    // The panel sprite is 16 x 16 with a 4 pixel blue border around green.
    ui::Image& sliced = image_at(*canvas_object_, "Sliced", {10, 10}, {200, 60});
    // At x = 40 the sample is 30 pixels in, well past a 4 pixel border. Plain stretching would
    // make that border 50 pixels wide and the sample blue.
    sliced.sprite = "panel";
    sliced.image_type = "sliced";
    // Here the border does stretch: 4 of 16 pixels over a width of 200 is 50, so x = 20, ten
    // pixels in, is still blue.
    ui::Image& stretched = image_at(*canvas_object_, "Stretched", {10, 100}, {200, 60});
    stretched.sprite = "panel";
    // The halves sprite is twice as wide as high: red left, blue right.
    ui::Image& kept = image_at(*canvas_object_, "Kept", {220, 50}, {80, 80});
    kept.sprite = "halves";
    // At twice as wide as high, a width of 80 allows a height of 40, so the picture covers y
    // 50..90 and y = 100 is empty although the rect reaches 130.
    kept.preserve_aspect = true;
    const Image frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {11.5f, 40}), kBlue)) << "the sliced frame's left border";
    EXPECT_TRUE(test::near_color(at(frame, {40, 40}), kGreen)) << "a sliced border stays 4 pixels wide";
    EXPECT_TRUE(test::near_color(at(frame, {20, 130}), kBlue)) << "a simple image stretches its border";
    // 80 x 40 of the 80 x 80 rect, at the bottom as its pivot is.
    EXPECT_TRUE(test::near_color(at(frame, {240, 70}), kRed)) << "left half";
    EXPECT_TRUE(test::near_color(at(frame, {280, 70}), kBlue)) << "right half";
    EXPECT_TRUE(test::near_color(at(frame, {240, 100}), kBlack)) << "above the kept proportions";
}

TEST_F(UiDraw, OnlyWhatMovedIsRedrawnAndEverythingStaysInPlace) {
    ui::Image& still = image_at(*canvas_object_, "Still", {10, 10}, {40, 40}, {1, 0, 0, 1});
    ui::Image& moving = image_at(*canvas_object_, "Moving", {100, 10}, {40, 40}, {0, 0, 1, 1});
    // This frame comes before the change so that the next one has to update a canvas already
    // drawn, not build it from nothing.
    draw();
    moving.rect()->set_anchored_position({200, 100});
    const Image frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {30, 30}), kRed)) << "the still image";
    EXPECT_TRUE(test::near_color(at(frame, {120, 30}), kBlack)) << "where the moved one was";
    EXPECT_TRUE(test::near_color(at(frame, {220, 120}), kBlue)) << "where it went";
    // Doubling the 40 pixel square about (10, 10) makes it reach 90, so (80, 80), black until now,
    // turns red.
    still.object().transform().set_local_scale({2, 2, 1});  // about its bottom-left pivot
    EXPECT_TRUE(test::near_color(at(draw(), {80, 80}), kRed)) << "a Transform's scale is drawn";
}

TEST_F(UiDraw, UnknownSettingsAreNamedOnceAndDrawnWithDefaults) {
    // Has to exist before the first draw, since that is when the warning is expected.
    const LogCapture log;
    ui::Image& image = image_at(*canvas_object_, "Tiles", {10, 10}, {40, 40}, {1, 0, 0, 1});
    image.image_type = "tiled";
    draw();
    // The alpha differs just enough to count as a change, while the drawn red stays within the
    // color tolerance.
    image.set_color({1, 0, 0, 0.999f});  // rebuilt, not warned again
    const Image frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {30, 30}), kRed)) << "drawn as a simple image";
    EXPECT_EQ(log.count("Image on 'Canvas/Tiles': image_type \"tiled\" is not one of"), 1);
}

TEST_F(UiDraw, MasksClipTheGraphicsBelowThem) {
    Object& viewport = add_rect_object(scene(), *canvas_object_, "Viewport", {0, 0}, {0, 0}, {0, 0}, {100, 50},
                                       {100, 100});
    test::TestMask& mask = viewport.add_component<test::TestMask>();
    // The offset is relative to the viewport, so the content spans x 50..250 while the mask spans
    // 100..200. The samples at 75 and 225 are on the content but off the mask, so clipping is what
    // blackens them.
    image_at(viewport, "Content", {-50, 0}, {200, 100}, {1, 0, 0, 1});
    Image frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {150, 100}), kRed)) << "inside the mask";
    EXPECT_TRUE(test::near_color(at(frame, {75, 100}), kBlack)) << "left of the mask";
    EXPECT_TRUE(test::near_color(at(frame, {225, 100}), kBlack)) << "right of the mask";

    mask.set_enabled(false);
    frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {225, 100}), kRed)) << "a disabled mask clips nothing";
}

/// The bounds of the pixels brighter than the black frame.
PixelRect lit_bounds(const Image& image) {
    // The bounds start inside out, so the first lit pixel sets all four. A picture with nothing
    // lit keeps them that way and gives a negative width and height.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba8 c = image.at(x, y);
            // The threshold leaves out the faint, smoothed edges of letters, which is one reason
            // the callers compare with a few pixels of slack.
            if (c.r + c.g + c.b < 200) continue;
            const int up = image.height - 1 - y;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, up), y1 = std::max(y1, up);
        }
    }
    // Both ends are lit pixels, hence the + 1: columns 10 to 12 are 3 wide.
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

// One label is reused for three layouts in a rect spanning 20..300 by 20..180, which is where the
// expected edges of 300, 20 and 180 come from.
TEST_F(UiDraw, TextIsAlignedAndWrappedInsideItsRect) {
    Object& o = add_rect_object(scene(), *canvas_object_, "Label", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {280, 160});
    Text& text = o.add_component<Text>();
    text.text = "Ready";
    text.alignment = "lower_right";
    PixelRect r = lit_bounds(draw());
    EXPECT_NEAR(r.x + r.width, 300, 3) << "right edge at the rect's";
    EXPECT_NEAR(r.y, 20, 7) << "on the rect's bottom (the baseline sits above it)";
    EXPECT_LT(r.height, 30) << "one line";

    text.alignment = "upper_left";
    text.wrap = true;
    text.set_text("Hold the ridge until the last wave falls and the valley is quiet again");
    r = lit_bounds(draw());
    EXPECT_NEAR(r.x, 20, 3) << "left edge";
    EXPECT_NEAR(r.y + r.height, 180, 6) << "top edge";
    // One pixel of slack beyond the right edge at 300. An unwrapped sentence would run far past
    // it.
    EXPECT_LE(r.x + r.width, 301) << "wrapped inside the width";
    EXPECT_GT(r.height, 60) << "several lines";

    text.wrap = false;
    text.best_fit = true;
    text.min_size = 8;
    text.max_size = 60;
    text.set_text("Fits");
    draw();
    EXPECT_GT(text.shown_size(), 24) << "a short word grows to fill the rect";
}

TEST_F(UiDraw, LabelsWithATermFollowTheLanguage) {
    Localization& words = engine_->system<Localization>();
    ASSERT_TRUE(words.load(test::ui_fixture("terms.csv")));
    Object& o = add_rect_object(scene(), *canvas_object_, "Label", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {280, 160});
    Text& label = o.add_component<Text>();
    label.text = "shown only without a term";
    // The term wins over the text above, so that text must not show up in any language.
    label.term = "play";
    EXPECT_EQ(label.shown_text(), "Play");
    const float english = lit_bounds(draw()).width;

    // Nothing on the label is touched from here on; its new words and its redraw have to follow
    // from the language change alone.
    ASSERT_TRUE(words.set_language("de"));
    EXPECT_EQ(label.shown_text(), "Spielen Sie jetzt");
    EXPECT_GT(lit_bounds(draw()).width, english * 2) << "the drawn label is refreshed without being touched";
}

// Labels side by side take one size: the largest at which the longest words still fit, and they
// follow together when one of them changes.
TEST_F(UiDraw, GroupedLabelsShareTheSizeAtWhichAllOfThemFit) {
    // Set up as a scene load does: the group's fields are set before it is first enabled.
    Object& row = scene().create_object("Row", canvas_object_);
    row.set_active(false);
    TextSizeGroup& group = row.add_component<TextSizeGroup>();
    std::vector<Text*> labels;
    for (const char* name : {"Short", "Long"}) {
        // The index so far sets the place: x = 20, then 170. At 140 wide the two rects do not
        // overlap.
        Object& o = add_rect_object(scene(), *canvas_object_, name, {0, 0}, {0, 0}, {0, 0}, {20.0f + 150.0f * labels.size(), 20}, {140, 60});
        Text& label = o.add_component<Text>();
        label.best_fit = true;
        label.min_size = 8;
        label.max_size = 40;
        label.set_text("Go");
        labels.push_back(&label);
        group.labels.push_back(&label);
    }
    row.set_active(true);
    Text& short_label = *labels[0];
    Text& long_label = *labels[1];
    long_label.set_text("Compartilhar agora");
    // Sizes are read after two frames, so the group is not required to settle within a single one.
    draw();
    draw();
    EXPECT_LT(long_label.shown_size(), 30) << "the long words shrink to fit their rect";
    EXPECT_EQ(short_label.shown_size(), long_label.shown_size()) << "the short word follows them";

    // Both labels now say "Go" in equal rects, so they must agree and climb back above 30, towards
    // the largest size of 40.
    long_label.set_text("Go");
    draw();
    draw();
    EXPECT_EQ(long_label.shown_size(), short_label.shown_size());
    EXPECT_GT(short_label.shown_size(), 30) << "both grow back once the long words are gone";
}

struct CapitalsCase {
    const char* name;
    const char* language;
    const char* font;
    bool dotted;  ///< "i" is drawn as "İ"
    friend void PrintTo(const CapitalsCase& c, std::ostream* os) { *os << c.name; }
};

// UiDraw already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class CapitalsFace : public UiDraw, public ::testing::WithParamInterface<CapitalsCase> {};

// The title face draws small letters as capitals: in Turkish an "i" must keep its dot there,
// and only there.
TEST_P(CapitalsFace, ATurkishIKeepsItsDotOnlyInTheCapitalsFace) {
    const CapitalsCase& c = GetParam();
    ASSERT_TRUE(engine_->system<Localization>().load(test::ui_fixture("terms.csv")));
    ASSERT_TRUE(engine_->system<Localization>().set_language(c.language));
    Object& o = add_rect_object(scene(), *canvas_object_, "Label", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {280, 160});
    Text& label = o.add_component<Text>();
    label.font = c.font;
    label.font_size = 80;
    // The dotted capital itself is drawn first, as the reference picture for the small "i".
    label.set_text("\u0130");
    const Image dotted = draw();
    label.set_text("i");
    const Image drawn = draw();
    // Compares whole pictures with the expectation, so it works both ways: the Turkish title face
    // must give an identical picture, and the other two cases must give a different one.
    EXPECT_EQ(drawn.pixels == dotted.pixels, c.dotted);
}

INSTANTIATE_TEST_SUITE_P(Languages, CapitalsFace,
                         ::testing::Values(CapitalsCase{"TurkishTitle", "tr", "title", true},
                                           CapitalsCase{"EnglishTitle", "en", "title", false},
                                           CapitalsCase{"TurkishBody", "tr", "bold", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDraw, ButtonsShareAFewDrawCallsAndKeepTheirOrder) {
    for (int i = 0; i < 24; ++i) {
        // Six columns and four rows. Button 23 is in column 5, row 3, at (260, 145). A step of 50
        // by 45 leaves gaps between 46 x 40 buttons, so none covers another and their parts can be
        // batched together without changing the picture.
        const Vec2 min{10.0f + float(i % 6) * 50.0f, 10.0f + float(i / 6) * 45.0f};
        ui::Image& button = image_at(*canvas_object_, "Button", min, {46, 40}, {0.3f, 0.3f, 0.35f, 1});
        button.sprite = "button";
        button.image_type = "sliced";
        ui::Image& icon = image_at(button.object(), "Icon", {4, 12}, {16, 16});
        icon.sprite = "icon_star";
        // Stretched over the button, then made 16 narrower and moved 8 to the right, so it covers
        // x 16..46 and leaves the left end to the icon.
        Object& label = add_rect_object(scene(), button.object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {8, 0}, {-16, 0});
        Text& t = label.add_component<Text>();
        t.text = std::to_string(i);
        t.font_size = 14;
        t.alignment = "middle_center";
    }
    draw();
    // The 24 buttons make 72 graphics in all, so drawing them one by one would be far over this
    // limit.
    EXPECT_LE(draw_calls_, 2) << "frames and icons in one batch, labels in another";

    // A blue card over a label must stay above it, though it shares the frames' atlas.
    ui::Image& under = image_at(*canvas_object_, "Under", {10, 160}, {300, 36}, {0.5f, 0, 0, 1});
    Object& label = add_rect_object(scene(), under.object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& t = label.add_component<Text>();
    t.text = "MMMMMMMMMMMMMMMM";
    t.font_size = 30;
    // Added after the label under the same parent, so it comes later in hierarchy order. It spans
    // x 160..310, over the right half of the text.
    image_at(under.object(), "Card", {150, 0}, {150, 36}, {0, 0, 1, 1});
    const Image frame = draw();
    int white_under_card = 0, white_beside = 0;
    for (int x = 12; x < 308; ++x) {  // the card starts at x = 160
        for (int y = 162; y < 194; ++y) {
            const Rgba8 c = at(frame, {float(x), float(y)});
            // The dark red strip and the blue card both fail this test, so white pixels can only
            // be letters.
            if (c.r > 200 && c.g > 200) (x >= 162 ? white_under_card : white_beside)++;
        }
    }
    EXPECT_GT(white_beside, 50) << "the label shows beside the card";
    EXPECT_EQ(white_under_card, 0) << "the card covers the label";
}

TEST_F(UiDraw, ReorderedBatchesDrawTheSamePictureAsHierarchyOrder) {
    // Overlapping frames, icons, plain and raw pictures and labels, nested at random.
    Random random(7);
    // The generator above has a fixed seed, so the same scene is built on each run and a
    // difference can be reproduced.
    Image picture(2, 2, {40, 200, 90, 255});
    std::vector<Object*> parents{canvas_object_};
    const char* const sprites[] = {"", "panel", "red", "halves", "icon_star"};
    for (int i = 0; i < 80; ++i) {
        // The upper end of an integer range is exclusive, which keeps the index inside the list;
        // the picks of sprite and kind below rely on the same.
        Object& parent = *parents[static_cast<std::size_t>(random.range(0, static_cast<int>(parents.size())))];
        const Vec2 min{random.range(-20.0f, 260.0f), random.range(-20.0f, 160.0f)};
        const Vec2 size{random.range(10.0f, 90.0f), random.range(10.0f, 60.0f)};
        // Many pieces are partly transparent, so drawing two overlapping ones in the wrong order
        // changes the blended color.
        const Vec4 color{random.value(), random.value(), random.value(), random.range(0.4f, 1.0f)};
        Object& o = add_rect_object(scene(), parent, "Piece", {0, 0}, {0, 0}, {0, 0}, min * 0.5f, size);
        switch (random.range(0, 3)) {
            case 0: {
                ui::Image& image = o.add_component<ui::Image>();
                image.sprite = sprites[random.range(0, 5)];
                image.color = color;
                break;
            }
            case 1: {
                RawImage& raw = o.add_component<RawImage>();
                raw.set_image(picture);
                raw.color = color;
                break;
            }
            default: {
                Text& text = o.add_component<Text>();
                text.text = "Wave " + std::to_string(i);
                text.font_size = random.range(10, 28);
                text.color = color;
            }
        }
        // Every fourth piece can take children, so later pieces nest to varying depths and
        // hierarchy order differs from a flat list.
        if (i % 4 == 0) parents.push_back(&o);
    }
    const Image batched = draw();
    // Copied now because the second draw() overwrites the count.
    const int batched_calls = draw_calls_;
    ui().set_reorder_batches(false);
    const Image plain = draw();
    EXPECT_LT(batched_calls, draw_calls_) << "reordering saves draw calls";
    int different = 0;
    for (int y = 0; y < kHeight; ++y) {
        // A channel may differ by 1 for rounding; anything more counts the pixel as different.
        for (int x = 0; x < kWidth; ++x) different += test::near_color(batched.at(x, y), plain.at(x, y), 1) ? 0 : 1;
    }
    EXPECT_EQ(different, 0) << "pixels that differ from drawing in hierarchy order";
}

TEST_F(UiDraw, RawImagesShowTheirPicture) {
    Object& o = add_rect_object(scene(), *canvas_object_, "Picture", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {100, 100});
    RawImage& raw = o.add_component<RawImage>();
    Image picture(8, 1, {255, 0, 0, 255});  // red left half, blue right half
    // Eight pixels are stretched over 100, so each covers 12.5 on screen: x = 110 falls in the
    // first one, red, and x = 190 in the last, blue.
    for (int x = 4; x < 8; ++x) picture.set(x, 0, {0, 0, 255, 255});
    raw.set_image(picture);
    Image frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {110, 100}), kRed));
    EXPECT_TRUE(test::near_color(at(frame, {190, 100}), kBlue));

    // The rect is in fractions of the picture: starting at 0.5 with width 0.5 takes pixels 4..7.
    // They now fill the whole image, so x = 120, in the red half before, is blue.
    raw.set_uv_rect({0.5f, 0, 0.5f, 1});  // only the right half of the picture
    frame = draw();
    EXPECT_TRUE(test::near_color(at(frame, {120, 100}), kBlue));
}

}  // namespace
}  // namespace rl
