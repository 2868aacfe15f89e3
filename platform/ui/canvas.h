#pragma once
// Canvas: the root of an interface, drawn over the 3D view after it. Its graphics are laid out
// in canvas units, which scale with the screen from a reference resolution, so one layout
// reads the same on any screen size and pixel density.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace rl {

template <class T>
class Reflect;

class Canvas : public Component {
public:
    Canvas();
    /// "overlay" (over the frame), "camera" (the same, used while a camera-space panel shows)
    /// or "world"; all three are drawn over the frame.
    std::string render_mode = "overlay";
    /// Canvases draw in this order, lowest first; equal orders keep the order they appeared in.
    int sorting_order = 0;
    /// The screen size the layout was made for, in pixels.
    Vec2 reference_resolution{1280.0f, 800.0f};
    /// 0: scale with the width, 1: with the height, in between: a logarithmic blend of both.
    float match_width_or_height = 0.5f;
    /// False: one canvas unit is one screen pixel.
    bool scale_with_screen = true;

    /// Screen pixels per canvas unit.
    float scale_factor() const;
    /// The canvas in its own units (screen pixels / scale_factor).
    Vec2 size() const;
    /// The screen size it is laid out for, in pixels.
    Vec2 screen_size() const;

    void set_sorting_order(int order);
    void set_render_mode(std::string mode);

    void on_enable() override;
    void on_disable() override;

    static void reflect(Reflect<Canvas>& r);
    /// The scale factor of a canvas with these settings on a screen of this size.
    static float scale_for(Vec2 screen, Vec2 reference, float match, bool scale_with_screen);
};

}  // namespace rl
