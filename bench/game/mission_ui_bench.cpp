// One mission frame with 30 soldiers in their routines: what the in-play panel costs (its
// displays' late updates, the radar with a blip per soldier among them, and the canvas laid out,
// batched and drawn offscreen at 1280 x 720) against the same frame's soldier logic (the frame
// without the crowd, the physics step and the displays).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/phase_marks.h"
#include "bench/game/soldier_field.h"
#include "bench/offscreen.h"
#include "game/mission/RadarHandler.h"
#include "game/mission/health_bar_controller.h"
#include "game/mission/hit_marker.h"
#include "game/mission/radar_screen.h"
#include "game/mission/scope_overlay.h"
#include "game/mission/soldiers_left_counter.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace rl::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSoldiers = 30;
// At 60 frames a second this is 2 s of play, run before the timed loop so that the start-up work
// stays out of the averages.
constexpr int kWarmUpFrames = 120;

/// Notes when the late updates reach its execution order: a pair brackets the displays' work.
template <int Order>
class LateMark : public Component {
public:
    static constexpr int execution_order = Order;
    // Overwritten every frame, so the time must be read after one engine.frame() and before the
    // next.
    void on_late_update() override { at = Clock::now(); }
    Clock::time_point at;
};

/// The in-play panel as the mission lays it out, built in code on the field's player.
class PlayPanel {
public:
    // The order matters: canvas_ is set before the add_ methods, which hang their objects on it,
    // and RadarHandler comes last because it needs the radar_ that add_radar fills in.
    PlayPanel(Scene& scene, Object& player) : scene_(scene) {
        Object& canvas = scene.create_object("Canvas");
        canvas.set_tag("HudCanvas");
        Canvas& c = canvas.add_component<Canvas>();
        // The positions and sizes in this class are in units of this 1280 by 800 reference, not in
        // the 1280 by 720 pixels of the target.
        c.reference_resolution = {1280, 800};
        canvas_ = &canvas;
        add_radar(player);
        add_health();
        add_counters();
        add_buttons();
        add_aim_marks();
        canvas.add_component<RadarHandler>().Radar = radar_;
    }
    RadarScreen& radar() { return *radar_->get_component<RadarScreen>(); }

private:
    // Both anchors sit on one point, so `size` is the full size and `position` an offset from that
    // point, with y upwards. Anchor {0, 1} with {200, -40} therefore means 200 right of and 40
    // below the parent's top left corner.
    Object& rect(Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        Object& o = scene_.create_object(name, &parent);
        UiRect& r = o.add_component<UiRect>();
        r.anchor_min = r.anchor_max = anchor;
        r.anchored_position = position;
        r.size_delta = size;
        return o;
    }
    ui::Image& picture(Object& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position, Vec2 size) {
        ui::Image& image = rect(parent, name, anchor, position, size).add_component<ui::Image>();
        image.sprite = sprite;
        return image;
    }
    Text& words(Object& parent, const char* name, const std::string& value, Vec2 anchor, Vec2 position, Vec2 size) {
        Text& text = rect(parent, name, anchor, position, size).add_component<Text>();
        text.text = value;
        text.font = "bold";
        text.font_size = 28;
        return text;
    }
    void add_radar(Object& player) {
        radar_ = &rect(*canvas_, "Radar", {0, 1}, {110, -286}, {180, 180});
        picture(*radar_, "Face", "round", {0.5f, 0.5f}, {0, 0}, {180, 180});
        picture(*radar_, "RangeRing", "round", {0.5f, 0.5f}, {0, 0}, {122, 122});
        picture(*radar_, "RangeRingInside", "round", {0.5f, 0.5f}, {0, 0}, {118, 118});
        picture(*radar_, "Across", "", {0.5f, 0.5f}, {0, 0}, {164, 2});
        picture(*radar_, "Along", "", {0.5f, 0.5f}, {0, 0}, {2, 164});
        picture(*radar_, "View", "round", {0.5f, 0.5f}, {0, 0}, {12, 12});
        Text& north = words(*radar_, "North", "N", {0.5f, 0.5f}, {0, 0}, {24, 24});
        Object& blip = picture(*radar_, "Blip", "round", {0.5f, 0.5f}, {0, 0}, {12, 12}).object();
        // This one is only the pattern handed over as blip_template; switched off, it does not
        // show as a blip of its own.
        blip.set_active(false);
        RadarScreen& screen = radar_->add_component<RadarScreen>();
        screen.blip_template = &blip;
        screen.north = &north.object();
        screen.player = &player;
    }
    void add_health() {
        Object& bar = picture(*canvas_, "Bar", "bar_bg", {0, 1}, {200, -40}, {240, 30}).object();
        ui::Image& fill = picture(bar, "Fill", "bar_fill", {0.5f, 0.5f}, {0, 0}, {234, 24});
        fill.image_type = "filled";
        bar.add_component<health_bar_controller>().fg_object = &fill.object();
        picture(*canvas_, "Heart", "icon_heart-plus", {0, 1}, {44, -40}, {46, 46});
        words(*canvas_, "Health", "100", {0, 1}, {360, -40}, {70, 46});
    }
    void add_counters() {
        const char* const icons[] = {"icon_death-skull", "icon_headshot"};
        for (int i = 0; i < 2; ++i) {
            // The two rows lie 52 apart, at y -110 and -162, and each icon is 42 high, which
            // leaves 10 between them.
            const float y = -110.0f - 52.0f * static_cast<float>(i);
            picture(*canvas_, "Icon", icons[i], {0, 1}, {44, y}, {42, 42});
            words(*canvas_, "Count", "0", {0, 1}, {120, y}, {100, 46});
        }
        Object& left = rect(*canvas_, "SoldiersLeft", {0.5f, 1}, {0, -150}, {300, 40});
        picture(left, "Icon", "icon_brodie-helmet", {0.5f, 0.5f}, {-118, 0}, {34, 34});
        words(left, "Label", "Soldiers left", {0.5f, 0.5f}, {-10, 0}, {180, 40});
        left.add_component<SoldiersLeftCounter>().count_text = &words(left, "Count", "0", {0.5f, 0.5f}, {110, 0}, {60, 40});
    }
    void add_buttons() {
        const char* const icons[] = {"icon_bomber", "icon_first-aid-kit", "icon_crosshair", "icon_pause-button"};
        // Two pairs of buttons, each 110 wide: the centre pair is 144 apart, leaving a gap of 34,
        // and the right pair 120 apart, leaving 10.
        const float xs[] = {-72.0f, 72.0f, 420.0f, 540.0f};
        for (int i = 0; i < 4; ++i) {
            Object& button = picture(*canvas_, "Button", "button", {0.5f, 1}, {xs[i], -70}, {110, 100}).object();
            button.get_component<ui::Image>()->image_type = "sliced";
            picture(button, "Icon", icons[i], {0.5f, 0.5f}, {0, 10}, {54, 54});
            // Every button carries the same words, since only the cost of laying out and drawing
            // them counts here. The size replaces the 28 that words() sets.
            words(button, "Label", "Air strike", {0.5f, 0}, {0, 16}, {110, 22}).font_size = 15;
        }
        for (int i = 0; i < 6; ++i) {
            // The six bullets run from x -90 to 80 in steps of 34, so pictures 32 wide stand 2
            // apart.
            picture(*canvas_, "Bullet", "icon_bullets", {0.5f, 0}, {-90.0f + 34.0f * static_cast<float>(i), 40}, {32, 40});
        }
    }
    void add_aim_marks() {
        picture(*canvas_, "Crosshair", "icon_crosshair", {0.5f, 0.5f}, {0, 0}, {48, 48});
        Object& marks = rect(*canvas_, "HitMarks", {0.5f, 0.5f}, {0, 0}, {60, 60});
        Object& hit = picture(marks, "Hit", "", {0.5f, 0.5f}, {0, 0}, {4, 15}).object();
        hit.set_active(false);
        marks.add_component<HitMarker>().hit_mark = &hit;
        Object& scope = rect(*canvas_, "ScopeView", {0.5f, 0.5f}, {0, 0}, {1280, 800});
        Object& lens = rect(scope, "Lens", {0.5f, 0.5f}, {0, 0}, {1280, 800});
        // The lens is as large as the whole reference screen, so left on it would add a
        // full-screen picture to every frame's canvas cost.
        lens.set_active(false);
        scope.add_component<ScopeOverlay>().vignette = &lens.add_component<RawImage>();
    }

    Scene& scene_;
    Object* canvas_ = nullptr;
    Object* radar_ = nullptr;
};

void BM_MissionUiFrame(benchmark::State& state) {
    // Declared before the field, so it is destroyed after the engine whose canvas is drawn with
    // it.
    Offscreen gl(kWidth, kHeight);
    if (!gl.renderer) {
        // SkipWithError only marks the run as skipped; the return is what keeps the code below
        // from using a missing renderer.
        state.SkipWithError(gl.error.c_str());
        return;
    }
    Renderer& renderer = *gl.renderer;
    SoldierField field;
    Engine& engine = field.engine();
    const PhysicsAndCrowdMarks phases(engine);
    field.build(kSoldiers);
    Scene& scene = engine.scenes().active_scene();
    // PlayPanel takes a reference, so this must come after build() and relies on an object tagged
    // Player being there.
    Object* player = engine.find_with_tag("Player");
    PlayPanel panel(scene, *player);
    Object& marks = scene.create_object("Marks");
    // 900 is the only whole number between the two orders, so the gap between the marks holds the
    // late updates at that order. A display given another order would drop out of displays_us and
    // be counted as soldier logic instead.
    auto& displays_from = marks.add_component<LateMark<899>>();
    auto& displays_to = marks.add_component<LateMark<901>>();
    UiSystem& ui = engine.system<UiSystem>();
    // Matches the viewport below, so the canvas is laid out for the same size it is drawn at, from
    // the warm-up onwards.
    ui.set_screen_size({kWidth, kHeight});
    const Viewport view{0, 0, kWidth, kHeight};
    CameraView camera;
    camera.clear = CameraClear::solid_color;
    engine.run_frames(kWarmUpFrames);

    double frame_total = 0.0, crowd_total = 0.0, physics_total = 0.0, displays_total = 0.0, canvas_total = 0.0;
    int blips = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.frame();
        frame_total += micros(Clock::now() - start);
        // The phase times and the marks describe the frame just run, so they are added up before
        // the next one replaces them.
        crowd_total += phases.crowd_us();
        physics_total += phases.physics_us();
        displays_total += micros(displays_to.at - displays_from.at);
        // Begun and ended with no drawing between, so the canvas is the only thing drawn by this
        // loop. This happens before canvas_start and stays out of canvas_us.
        renderer.begin_frame(camera, Lighting{}, view);
        renderer.end_frame();
        renderer.begin_overlay(view);
        const Clock::time_point canvas_start = Clock::now();
        ui.draw_overlay(renderer, view);
        // Read before end_overlay() and finish(), so canvas_us covers the draw_overlay call alone.
        // The benchmark's own time per iteration spans the whole loop body and is therefore larger
        // than the counters' sum.
        canvas_total += micros(Clock::now() - canvas_start);
        renderer.end_overlay();
        renderer.finish();
        blips = panel.radar().shown_blips();
    }
    const double n = static_cast<double>(state.iterations());
    const double ui_us = (displays_total + canvas_total) / n;
    // What is left of engine.frame() once the other phases are taken out. The canvas is not
    // subtracted because it is timed after the frame. With averages of 1000 for the frame, 300
    // crowd, 200 physics, 100 displays and 50 canvas, soldiers_us is 400, ui_us is 150 and their
    // ratio 0.375.
    const double soldiers_us = (frame_total - crowd_total - physics_total - displays_total) / n;
    state.counters["ui_us"] = ui_us;
    state.counters["displays_us"] = displays_total / n;
    state.counters["canvas_us"] = canvas_total / n;
    state.counters["soldiers_us"] = soldiers_us;
    // The soldiers' share is a difference of measured times, so a zero or negative result reports
    // a ratio of 0 rather than a meaningless one.
    state.counters["ui_per_soldiers"] = soldiers_us > 0.0 ? ui_us / soldiers_us : 0.0;
    // The count after the last frame, not an average; it shows how many blips the radar had at the
    // end.
    state.counters["blips"] = blips;
    state.SetLabel(gl.window->gl_description());
}

// 600 frames: 10 s of play with the soldiers closing in and firing, every one on the radar.
BENCHMARK(BM_MissionUiFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl::bench
