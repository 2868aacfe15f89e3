#pragma once
// Image: a sprite of the atlas (or a plain colour) drawn simple, sliced as a 9-patch frame, or
// filled part way (horizontal, vertical or radial 360) for bars and timers.
#include <string>

#include "platform/ui/graphic.h"

namespace rl::ui {

// In rl::ui because rl::Image is the picture in memory.
class Image : public Graphic {
public:
    /// A name in the sprite atlas; empty: plain colour.
    std::string sprite;
    /// "simple", "sliced" or "filled".
    std::string image_type = "simple";
    /// "horizontal", "vertical" or "radial360".
    std::string fill_method = "horizontal";
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fill_origin = 0;
    float fill_amount = 1.0f;  ///< 0..1
    bool fill_clockwise = true;
    /// Fits the sprite's proportions inside the rect (simple and filled).
    bool preserve_aspect = false;

    void set_sprite(std::string name);
    void set_fill_amount(float amount);
    void set_color(Vec4 c) { Graphic::set_color(c); }

    static void reflect(Reflect<Image>& r);

protected:
    void build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) override;
    bool content_changed() const override;
    void content_built() override;

private:
    struct Built {
        std::string sprite, image_type, fill_method;
        int fill_origin = 0;
        float fill_amount = 0.0f;
        bool fill_clockwise = true, preserve_aspect = false;
    };
    Built current() const;
    Built built_;
};

}  // namespace rl::ui
