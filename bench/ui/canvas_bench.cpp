// The canvas's cost per frame at 1280 x 720: 300 graphics (buttons with a frame, an icon and a
// label in a clipped scrolling grid, under a title bar), laid out, batched and drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/thread_clock.h"
#include "bench/ui/canvas_rig.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipper.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace rl {
namespace {

/// The viewport's clip, as a scroll view's mask gives it.
class GridMask : public Component, public Clipper {
public:
    bool clips() const override { return true; }
};

UiRect& add_rect(Scene& scene, Object& parent, const char* name, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot,
                 Vec2 position, Vec2 size_delta) {
    Object& o = scene.create_object(name, &parent);
    UiRect& r = o.add_component<UiRect>();
    r.anchor_min = anchor_min;
    r.anchor_max = anchor_max;
    r.pivot = pivot;
    r.anchored_position = position;
    r.size_delta = size_delta;
    return r;
}

/// 300 graphics: a bar and its title, a masked grid panel and 99 buttons of three graphics each.
std::vector<UiRect*> build_canvas(Scene& scene) {
    static const char* const icons[] = {"icon_rifle", "icon_coins", "icon_medal", "icon_first-aid-kit",
                                        "icon_grenade", "icon_padlock", "icon_trophy", "icon_shield"};
    std::vector<UiRect*> rects;
    Object& root = scene.create_object("Canvas");
    root.add_component<Canvas>();
    UiRect& bar = add_rect(scene, root, "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
    auto& bar_image = bar.object().add_component<ui::Image>();
    bar_image.sprite = "panel";
    bar_image.image_type = "sliced";
    UiRect& title = add_rect(scene, bar.object(), "Title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& title_text = title.object().add_component<Text>();
    title_text.text = "SELECT A LEVEL";
    title_text.font = "title";
    title_text.font_size = 56;
    title_text.alignment = "middle_center";
    UiRect& grid = add_rect(scene, root, "Grid", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-40, -120});
    grid.object().add_component<GridMask>();
    auto& grid_image = grid.object().add_component<ui::Image>();
    grid_image.sprite = "panel_dark";
    grid_image.image_type = "sliced";
    rects.insert(rects.end(), {&bar, &title, &grid});
    for (int i = 0; i < 99; ++i) {
        const Vec2 position{20.0f + static_cast<float>(i % 9) * 137.0f, -20.0f - static_cast<float>(i / 9) * 64.0f};
        UiRect& button = add_rect(scene, grid.object(), "Button", {0, 1}, {0, 1}, {0, 1}, position, {130, 56});
        auto& frame = button.object().add_component<ui::Image>();
        frame.sprite = "button";
        frame.image_type = "sliced";
        UiRect& icon = add_rect(scene, button.object(), "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {36, 36});
        icon.object().add_component<ui::Image>().sprite = icons[i % 8];
        UiRect& label = add_rect(scene, button.object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-52, 0});
        Text& text = label.object().add_component<Text>();
        text.text = "Level " + std::to_string(i + 1);
        text.font = "bold";
        text.font_size = 18;
        text.alignment = "middle_center";
        rects.insert(rects.end(), {&button, &icon, &label});
    }
    return rects;
}

void BM_CanvasFrame(benchmark::State& state) {
    bench::CanvasRig rig;
    if (!rig.gl.renderer) {
        state.SkipWithError(rig.gl.error.c_str());
        return;
    }
    Renderer& renderer = *rig.gl.renderer;
    Engine& engine = rig.engine;
    UiSystem& ui = rig.ui;
    const Viewport& view = rig.view;
    const std::vector<UiRect*> rects = build_canvas(engine.scenes().active_scene());
    CameraView camera;
    camera.clear = CameraClear::solid_color;

    // One frame: the canvas's own work (what is timed) and the driver drawing it.
    const auto frame = [&]() {
        renderer.begin_frame(camera, Lighting{}, view);
        renderer.end_frame();
        renderer.reset_stats();
        renderer.begin_overlay(view);
        const double start = bench::thread_micros();
        ui.draw_overlay(renderer, view);
        const double canvas_us = bench::thread_micros() - start;
        renderer.end_overlay();
        renderer.finish();
        return canvas_us;
    };
    frame();  // fonts and atlas loaded, glyphs rasterised
    // Medians, so a frame the machine preempted does not skew the figures.
    std::vector<double> idle_us, dirty_us;
    float shift = 1.0f;
    int draws = 0;
    for (auto _ : state) {
        idle_us.push_back(frame());
        draws = renderer.stats().draw_calls;
        for (UiRect* r : rects) r->set_anchored_position(r->anchored_position + Vec2(shift, 0.0f));
        shift = -shift;
        dirty_us.push_back(frame());
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double idle = median(idle_us), dirty = median(dirty_us);
    // The same idle pass back to back, with the caches warm (a real frame follows the driver's
    // rasterising, which leaves them cold).
    renderer.begin_overlay(view);
    ui.draw_overlay(renderer, view);
    const double warm_start = bench::thread_micros();
    constexpr int kWarm = 200;
    for (int i = 0; i < kWarm; ++i) {
        renderer.begin_overlay(view);
        ui.draw_overlay(renderer, view);
    }
    state.counters["idle_warm_us"] = (bench::thread_micros() - warm_start) / kWarm;
    renderer.end_overlay();
    state.counters["elements"] = 300;
    state.counters["draws"] = draws;
    state.counters["idle_us"] = idle;
    state.counters["dirty_us"] = dirty;
    state.counters["idle_per_dirty"] = dirty > 0.0 ? idle / dirty : 0.0;
    state.SetLabel(rig.gl.window->gl_description());
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl
