#pragma once
// The scope's view while zoomed: black all round a round lens with a post reticle, the plain
// crosshair and the rifle in the hands hidden. The picture is drawn to the screen's proportions
// when first shown and again when they change.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/kit/scope_aim.h"
#include "platform/render/image.h"
#include "platform/ui/raw_image.h"

namespace rl {

class ScopeOverlay : public Component {
public:
    // A display: after everything that moves, shoots and counts in the frame.
    static constexpr int execution_order = 900;

    Ref<ScopeAim> scope;                     ///< unset: on the object tagged "Player"
    Ref<RawImage> vignette;                  ///< covers the screen; shown (with its object) while zoomed
    std::vector<Ref<Object>> hide_while_zoomed;
    Ref<Object> view_model;                  ///< its renderers are off while zoomed
    float lens_radius = 0.46f;               ///< share of the screen height
    int picture_height = 360;                ///< pixels of the drawn picture

    void on_start() override;
    void on_late_update() override;
    /// Shows or hides the scope's view at once to match the scope, as each frame does.
    void refresh();

    bool shown() const { return shown_; }
    /// The scope picture for a screen of this width / height.
    static rl::Image draw_lens(int width, int height, float lens_radius);

    static void reflect(Reflect<ScopeOverlay>& r);

private:
    void show(bool zoomed);
    void fit_picture();

    bool shown_ = false;
    float drawn_aspect_ = 0.0f;
};

}  // namespace rl
