// Interface layout without a renderer: canvas scaling, rect anchoring, change detection and
// hit testing.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "tests/ui/ui_test_support.h"

namespace rl {
namespace {

using test::add_rect_object;

// Builds canvases and rects in code, then compares the resulting pixel rects, layout pass counts
// and hit lists with figures worked out by hand. The fixture starts from a 1280 x 800 screen,
// where the canvas scale is 1, so units and pixels agree until a test changes the screen. Pixel
// rects count from the bottom-left corner with y upwards. Some tests call layout() after a change
// and others query straight away, and that difference is part of what they check. The last test
// reads its interface from a scene file instead.
class UiLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ui().set_screen_size({1280, 800});
        canvas_object_ = &scene().create_object("Canvas");
        canvas_ = &canvas_object_->add_component<Canvas>();
    }
    Scene& scene() { return engine_.scenes().active_scene(); }
    UiSystem& ui() { return engine_.system<UiSystem>(); }
    /// A plain-colour image filling a rect at `min` of `size` (screen pixels at scale 1).
    ui::Image& image_at(Object& parent, const char* name, Vec2 min, Vec2 size) {
        // Zero anchors and a zero pivot pin the rect's bottom-left corner to its parent's, so min
        // is a plain offset and size is the whole size.
        Object& o = add_rect_object(scene(), parent, name, {0, 0}, {0, 0}, {0, 0}, min, size);
        return o.add_component<ui::Image>();
    }

    Engine engine_;
    // Both pointers refer to things owned by the engine's scene and are set in SetUp.
    Object* canvas_object_ = nullptr;
    Canvas* canvas_ = nullptr;
};

// The hundredth of a pixel absorbs the rounding of the tabulated scales: six decimals times 210
// units is off by about 0.0001.
void expect_rect(const PixelRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

struct ScreenCase {
    const char* name;
    Vec2 screen;
    float match;
    float scale;
};

TEST_F(UiLayout, CanvasScalesFromTheReferenceAndCornersStayInPlace) {
    // A match of 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean. For
    // 800 x 600 the ratios are 0.625 and 0.75, and the square root of their product is 0.684653.
    const ScreenCase cases[] = {
        {"reference 1280x800", {1280, 800}, 0.5f, 1.0f},
        {"800x600", {800, 600}, 0.5f, 0.684653f},
        {"1280x720", {1280, 720}, 0.5f, 0.948683f},
        {"1920x1080", {1920, 1080}, 0.5f, 1.423025f},
        {"high-DPI 2560x1600", {2560, 1600}, 0.5f, 2.0f},
        {"1920x1080 by width", {1920, 1080}, 0.0f, 1.5f},
        {"1920x1080 by height", {1920, 1080}, 1.0f, 1.35f},
    };
    // 200 x 50, 10 units in from the top-right corner.
    UiRect& corner = *add_rect_object(scene(), *canvas_object_, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10},
                                     {200, 50}).get_component<UiRect>();
    for (const ScreenCase& c : cases) {
        ui().set_screen_size(c.screen);
        canvas_->match_width_or_height = c.match;
        // Read before layout(), so the factor has to follow the new screen size and match without
        // a pass.
        EXPECT_NEAR(canvas_->scale_factor(), c.scale, 1e-4f) << c.name;
        ui().layout();
        const float s = c.scale;
        // The left edge is the 10 unit margin plus the width of 200 from the right, the bottom
        // edge 10 plus 50 from the top. At 2560 x 1600 with scale 2 that gives 2140, 1480, 400 x
        // 100.
        expect_rect(corner.screen_rect(), c.screen.x - 210 * s, c.screen.y - 60 * s, 200 * s, 50 * s, c.name);
    }
    // The last case left a factor of 1.35, so a result of 1 shows that the screen size no longer
    // counts.
    canvas_->scale_with_screen = false;
    EXPECT_FLOAT_EQ(canvas_->scale_factor(), 1.0f) << "constant pixel size";
}

struct AnchorCase {
    const char* name;
    Vec2 anchor_min, anchor_max, pivot, position, size_delta;
    PixelRect expected;
};

TEST_F(UiLayout, AnchorsPivotAndSizePlaceTheRect) {
    // The size is the anchor span plus size_delta: "stretched with margins" gives 1280 - 40 by 800
    // - 20, centred at 20, 10. For "offset pivot" the anchor is 640, 400, the position moves the
    // pivot to 650, 400, and as the pivot is the top-left corner the bottom edge is 400 - 20 =
    // 380.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 350, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 780}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50}, {1070, 740, 200, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 640, 800}},
        {"offset pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 0}, {50, 20}, {650, 380, 50, 20}},
    };
    for (const AnchorCase& c : cases) {
        Object& o = add_rect_object(scene(), *canvas_object_, c.name, c.anchor_min, c.anchor_max, c.pivot, c.position,
                                    c.size_delta);
        const PixelRect& e = c.expected;
        // No layout() comes first: asking a newly made rect for its place must already give the
        // right answer.
        expect_rect(o.get_component<UiRect>()->screen_rect(), e.x, e.y, e.width, e.height, c.name);
    }
    UiRect& stretched = *add_rect_object(scene(), *canvas_object_, "Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                         {0, 0}).get_component<UiRect>();
    // The anchors span the full 1280 x 800, so writing 300 x 100 as size_delta would give 1580 x
    // 900; set_size means the final size. The rect stays centred, at 640 - 150 and 400 - 50.
    stretched.set_size({300, 100});
    expect_rect(stretched.screen_rect(), 490, 350, 300, 100, "set_size whatever the anchors");
}

TEST_F(UiLayout, ChildrenFollowTheirParentsScaleAndRotationExactly) {
    Object& parent = add_rect_object(scene(), *canvas_object_, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0, 0}, {100, 100});
    UiRect& child = *add_rect_object(scene(), parent, "Child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20})
                         .get_component<UiRect>();
    // The parent covers 590 to 690 by 350 to 450, and the child's size_delta of -20 leaves a
    // margin of 10 on all sides.
    expect_rect(child.screen_rect(), 600, 360, 80, 80, "inside the parent's rect");

    parent.transform().set_local_scale({2, 2, 1});
    ui().layout();
    // The child's corner lies 40 from the pivot at 640, 400; doubled to 80 it lands on 560, 320.
    expect_rect(child.screen_rect(), 560, 320, 160, 160, "scaled about the parent's pivot");

    // The scale goes back to 1 first, so the next figures show the rotation alone.
    parent.transform().set_local_scale({1, 1, 1});
    parent.transform().set_local_euler_angles({0, 0, 45});
    ui().layout();
    // The 80 unit square turned by 45 degrees reaches about 56.57 from its centre along both axes,
    // and screen_rect reports the upright box around it.
    const float half_diagonal = 40.0f * std::sqrt(2.0f);
    expect_rect(child.screen_rect(), 640 - half_diagonal, 400 - half_diagonal, 2 * half_diagonal, 2 * half_diagonal,
                "bounds of the turned square");
    // A point is inside the diamond when its x and y distances from 640, 400 add up to at most
    // 56.57. Here they are 50 and 0; for the next point they are 45 and 45, which fits the box but
    // not the diamond.
    EXPECT_TRUE(child.contains_screen_point({690, 400})) << "inside the diamond";
    EXPECT_FALSE(child.contains_screen_point({685, 445})) << "inside the bounds but outside the diamond";
}

TEST_F(UiLayout, LaysOutOnlyWhenSomethingChanged) {
    UiRect& rect = *add_rect_object(scene(), *canvas_object_, "Rect", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50})
                        .get_component<UiRect>();
    // Settles the changes made by creating the rect, so that the count read next is a steady
    // baseline.
    ui().layout();
    const std::uint64_t passes = ui().layout_count();
    ui().layout();
    ui().layout();
    EXPECT_EQ(ui().layout_count(), passes) << "nothing changed";

    rect.anchored_position = {30, 10};  // a plain field write is found at the next pass
    ui().layout();
    EXPECT_EQ(ui().layout_count(), passes + 1);
    expect_rect(rect.screen_rect(), 30, 10, 50, 50, "moved by the field");

    rect.object().transform().set_local_position({5, 0, 0});
    ui().layout();
    // The Transform's position is added to anchored_position rather than replacing it: 30 + 5 =
    // 35.
    expect_rect(rect.screen_rect(), 35, 10, 50, 50, "moved by its Transform");

    rect.set_size_delta({80, 20});  // a setter is seen by the very next query
    // The 5 from the Transform survives the resize, and no layout() stands between setter and
    // query.
    expect_rect(rect.screen_rect(), 35, 10, 80, 20, "resized by the setter");

    ui().set_screen_size({2560, 1600});
    ui().layout();
    // The canvas scale is now 2, which doubles position and size alike, the Transform's offset
    // included.
    expect_rect(rect.screen_rect(), 70, 20, 160, 40, "the screen grew");
}

TEST_F(UiLayout, HitTestsFindTheTopMostTargetsFirst) {
    ui::Image& below = image_at(*canvas_object_, "Below", {100, 100}, {200, 200});
    ui::Image& above = image_at(*canvas_object_, "Above", {150, 150}, {200, 200});
    const Vec2 both{200, 200};
    // Below covers 100 to 300 on both axes and Above 150 to 350, so 200, 200 lies in both. The
    // later sibling is drawn on top and comes first.
    EXPECT_EQ(ui().graphics_at(both), (std::vector<Graphic*>{&above, &below}));
    EXPECT_EQ(ui().graphics_at({120, 120}), (std::vector<Graphic*>{&below}));
    EXPECT_TRUE(ui().graphics_at({50, 50}).empty());

    above.raycast_target = false;
    EXPECT_EQ(ui().graphics_at(both), (std::vector<Graphic*>{&below}));
    above.raycast_target = true;

    // A canvas made earlier but sorted higher covers both.
    Object& popup = scene().create_object("Popup");
    popup.add_component<Canvas>().set_sorting_order(5);
    ui::Image& cover = image_at(popup, "Cover", {0, 0}, {400, 400});
    EXPECT_EQ(ui().graphics_at(both), (std::vector<Graphic*>{&cover, &above, &below}));

    popup.get_component<Canvas>()->sorting_order = -1;  // a plain field write reorders too
    // Sorting order ranks the canvases first, and order within a canvas decides among their own
    // graphics, so Cover drops behind both images.
    EXPECT_EQ(ui().graphics_at(both), (std::vector<Graphic*>{&above, &below, &cover}));

    // Two different switches are tried: an inactive object hides Cover, and a disabled component
    // hides Below while its object stays active.
    cover.object().set_active(false);
    below.set_enabled(false);
    EXPECT_EQ(ui().graphics_at(both), (std::vector<Graphic*>{&above})) << "hidden and disabled graphics are not hit";
}

TEST_F(UiLayout, MasksKeepHitsInsideTheirRect) {
    Object& viewport = add_rect_object(scene(), *canvas_object_, "Viewport", {0, 0}, {0, 0}, {0, 0}, {100, 100},
                                       {100, 100});
    test::TestMask& mask = viewport.add_component<test::TestMask>();
    // The viewport covers x 100 to 200 and the item 150 to 250, so x 170 is in both and x 230 is
    // in the item alone.
    ui::Image& item = image_at(viewport, "Item", {50, 0}, {100, 100});  // half outside the viewport
    EXPECT_EQ(ui().graphics_at({170, 150}), (std::vector<Graphic*>{&item})) << "the inside half";
    EXPECT_TRUE(ui().graphics_at({230, 150}).empty()) << "the clipped half";
    // Stops the test before the optional is dereferenced. The clip is the mask's whole rect, not
    // its overlap with the item, which would start at x 150.
    ASSERT_TRUE(item.clip().has_value()) << "known without drawing";
    expect_rect(*item.clip(), 100, 100, 100, 100, "the viewport's rect");

    mask.set_enabled(false);
    EXPECT_EQ(ui().graphics_at({230, 150}), (std::vector<Graphic*>{&item})) << "a disabled mask clips nothing";
    // Taken after the hit test, so a pass which that query may have run is already counted.
    const std::uint64_t passes = ui().layout_count();
    ui().layout();
    EXPECT_EQ(ui().layout_count(), passes) << "a switched-off mask is no change in itself";
    mask.set_enabled(true);
    EXPECT_TRUE(ui().graphics_at({230, 150}).empty()) << "switched on again";

    Object& later = add_rect_object(scene(), *canvas_object_, "Later", {0, 0}, {0, 0}, {0, 0}, {400, 100}, {100, 100});
    test::TestMask& off_at_first = later.add_component<test::TestMask>();
    // Switched off before any layout or query has seen it, unlike the first mask, which was on at
    // its first layout. Wide reaches from x 400 to 700 and Later ends at 500, so x 650 tells
    // clipped from unclipped.
    off_at_first.set_enabled(false);
    ui::Image& wide = image_at(later, "Wide", {0, 0}, {300, 100});
    EXPECT_EQ(ui().graphics_at({650, 150}), (std::vector<Graphic*>{&wide})) << "a mask off from the start";
    off_at_first.set_enabled(true);
    EXPECT_TRUE(ui().graphics_at({650, 150}).empty()) << "a mask switched on after its first layout";
}

TEST_F(UiLayout, SceneFilesConfigureTheInterface) {
    // Registration comes before the load, because the file refers to component types by name.
    register_ui_types();
    register_types<Camera>();
    Scene& loaded = engine_.scenes().load_now(test::ui_fixture("test_canvas.scene.json").string());
    // Searched in the loaded scene, not through canvas_object_, which belongs to the scene the
    // fixture set up.
    const Object* title = loaded.find("Canvas/TopBar/Title");
    ASSERT_NE(title, nullptr);
    const Text* text = title->get_component<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font, "title");
    EXPECT_EQ(text->alignment, "middle_center");
    const Object* bar = loaded.find("Canvas/Health/Fill");
    ASSERT_NE(bar, nullptr);
    const ui::Image* fill = bar->get_component<ui::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->image_type, "filled");
    // The fill amount is a property of the image, separate from the rect, whose upper anchor is
    // expected at its parent's far corner.
    EXPECT_FLOAT_EQ(fill->fill_amount, 0.7f);
    EXPECT_EQ(bar->get_component<UiRect>()->anchor_max, Vec2(1, 1));
}

}  // namespace
}  // namespace rl
