// What one changed caption costs a row of labels that share one size (a text-size group): the
// changed label and every neighbour that follows the group's new size are laid out again, over
// the two canvas passes it takes them all to settle. Rows of 4, 16 and 64 labels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/thread_clock.h"
#include "bench/ui/canvas_rig.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_size_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl {
namespace {

/// `count` best-fit labels in a grid of 120 x 40 rects, all in one group, set up as a scene load
/// does (the group's fields set before it is first enabled).
std::vector<Text*> build_row(Scene& scene, int count) {
    Object& root = scene.create_object("Canvas");
    root.add_component<Canvas>().scale_with_screen = false;
    Object& row = scene.create_object("Row", &root);
    row.set_active(false);
    TextSizeGroup& group = row.add_component<TextSizeGroup>();
    std::vector<Text*> labels;
    for (int i = 0; i < count; ++i) {
        Object& o = scene.create_object("Label", &root);
        UiRect& r = o.add_component<UiRect>();
        r.anchor_min = r.anchor_max = r.pivot = {0, 0};
        r.anchored_position = {10.0f + static_cast<float>(i % 10) * 126.0f, 10.0f + static_cast<float>(i / 10) * 46.0f};
        r.size_delta = {120, 40};
        Text& text = o.add_component<Text>();
        text.font = "bold";
        text.best_fit = true;
        text.min_size = 8;
        text.max_size = 32;
        text.alignment = "middle_center";
        text.text = "Level " + std::to_string(i + 1);
        labels.push_back(&text);
        group.labels.push_back(&text);
    }
    row.set_active(true);
    return labels;
}

void BM_GroupRefitsAfterOneCaptionChanges(benchmark::State& state) {
    bench::CanvasRig rig;
    if (!rig.gl.renderer) {
        state.SkipWithError(rig.gl.error.c_str());
        return;
    }
    Renderer& renderer = *rig.gl.renderer;
    Engine& engine = rig.engine;
    UiSystem& ui = rig.ui;
    const Viewport& view = rig.view;
    const std::vector<Text*> labels = build_row(engine.scenes().active_scene(), static_cast<int>(state.range(0)));
    const auto pass = [&]() {
        renderer.begin_overlay(view);
        ui.draw_overlay(renderer, view);
        renderer.end_overlay();
    };
    // Both captions' glyphs rasterised once, so only the layout is timed.
    labels.back()->set_text("Schwierigkeitsgrad");
    pass();
    pass();
    bool longer = false;
    double total_us = 0.0;
    for (auto _ : state) {
        labels.back()->set_text(longer ? "Schwierigkeitsgrad" : "Level " + std::to_string(labels.size()));
        longer = !longer;
        const double start = bench::thread_micros();
        pass();
        pass();
        total_us += bench::thread_micros() - start;
    }
    state.counters["labels"] = static_cast<double>(labels.size());
    state.counters["refit_us"] = total_us / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GroupRefitsAfterOneCaptionChanges)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl
