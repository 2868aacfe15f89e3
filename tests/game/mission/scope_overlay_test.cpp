// The scope's view: while the scope is zoomed the lens picture shows and the crosshair and the
// rifle in the hands are hidden; the picture is black outside the lens, clear inside it, with
// the reticle's hairs and posts.
#include "game/mission/scope_overlay.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

// Builds a small canvas around the player rig and checks the scope overlay in two ways. The first
// test zooms the rig's scope in and out, runs a frame after each change, and reads what the
// overlay switched on or off. The second calls draw_lens directly and samples the alpha of single
// pixels, so it does not depend on the zoom state.
class ScopeOverlayTest : public PlayerRig {
protected:
    ScopeOverlayTest() {
        build();
        // Stands in for the rifle's mesh on the weapon's object; the overlay reaches it through
        // view_model, set to gun below.
        hands = &weapon(0).object().add_component<MeshRenderer>();
        Object& canvas = scene().create_object("Canvas");
        canvas.add_component<Canvas>();
        Object& holder = scene().create_object("ScopeView", &canvas);
        holder.add_component<UiRect>().set_anchor_max({1.0f, 1.0f});
        Object& lens_object = scene().create_object("Lens", &holder);
        UiRect& area = lens_object.add_component<UiRect>();
        area.anchor_min = {0.0f, 0.0f};
        area.anchor_max = {1.0f, 1.0f};
        area.size_delta = {0.0f, 0.0f};
        lens = &lens_object.add_component<RawImage>();
        crosshair = &scene().create_object("Crosshair", &canvas);
        overlay = &holder.add_component<ScopeOverlay>();
        overlay->vignette = lens;
        overlay->hide_while_zoomed = {crosshair};
        overlay->view_model = gun;
        // The overlay needs a frame to apply the unzoomed state; the first test expects the lens
        // hidden before any zoom.
        frames(1);
    }
    MeshRenderer* hands = nullptr;
    RawImage* lens = nullptr;
    Object* crosshair = nullptr;
    ScopeOverlay* overlay = nullptr;
};

TEST_F(ScopeOverlayTest, ShowsTheLensOnlyWhileZoomed) {
    EXPECT_FALSE(lens->object().active_self());
    EXPECT_TRUE(crosshair->active_self());

    scope->zoom_in();
    frames(1);
    EXPECT_TRUE(lens->object().active_self());
    EXPECT_FALSE(crosshair->active_self());
    // The rifle is hidden by disabling its renderer, while the crosshair's whole object is made
    // inactive.
    EXPECT_FALSE(hands->enabled());
    ASSERT_NE(lens->image(), nullptr);
    EXPECT_EQ(lens->image()->height, overlay->picture_height);

    scope->leave_zoom();
    frames(1);
    EXPECT_FALSE(lens->object().active_self());
    EXPECT_TRUE(crosshair->active_self());
    EXPECT_TRUE(hands->enabled());
}

TEST_F(ScopeOverlayTest, TheLensPictureIsBlackOutsideAndClearInsideWithItsReticle) {
    const int w = 640, h = 360;
    const Image picture = ScopeOverlay::draw_lens(w, h, 0.46f);
    // The last argument of draw_lens is the lens radius as a share of the height: 0.46 * 360 is
    // 165.6 pixels.
    const float r = 0.46f * h;
    const auto alpha = [&](float x, float y) {  // in lens radii from the centre, y up
        // Image rows run downwards, so y is subtracted: (0, 0.5) lands on pixel (320, 97), above
        // the centre.
        return picture.at(static_cast<int>(w / 2 + x * r), static_cast<int>(h / 2 - y * r)).a;
    };
    EXPECT_EQ(picture.at(0, 0).a, 255) << "a corner";
    EXPECT_EQ(alpha(1.05f, 0.2f), 255) << "just outside the rim";
    EXPECT_EQ(alpha(0.4f, 0.4f), 0) << "clear glass between the hairs";
    EXPECT_GT(alpha(0.0f, 0.5f), 200) << "the upper hair";
    EXPECT_GT(alpha(-0.6f, 0.0f), 200) << "the left post";
    EXPECT_GT(alpha(0.0f, -0.6f), 200) << "the bottom post";
}

}  // namespace
}  // namespace rl::test
