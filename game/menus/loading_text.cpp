/*
 * Loads a scene in the background while animating dots, a percentage and a bar. start_loading runs
 * load_scene as a routine, which passes the progress to show_progress once a frame until that
 * releases the scene switch and sets loaded. on_update moves the dots separately and leaves them
 * still after that.
 */
#include "game/menus/loading_text.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"

namespace rl {
namespace {
constexpr float kHeldProgress = 0.9f;  // where a background load waits while its switch is held
}

void loading_text::on_enable() {
    loaded = false;
    for (const Ref<Object>& obj : objs) {
        if (Object* o = obj.get()) o->set_active(false);
    }
}

void loading_text::on_update() {
    ++looper;
    // The dots move on every 8th frame, cycling through one, two and three.
    if (looper <= kDotFrames) return;
    ++changer;
    looper = 0;
    if (loaded) return;
    static constexpr const char* kDots[] = {" ...", " .", " .."};
    if (Text* dots = loading_string.get()) dots->set_text(kDots[changer % 3]);
}

void loading_text::start_loading(std::string scene_name) {
    start_routine("load_scene", load_scene(std::move(scene_name)));
}

void loading_text::start_loading_loaded() {
    Scene& active = engine().scenes().active_scene();
    start_loading(active.path().empty() ? active.name() : active.path());
}

Routine loading_text::load_scene(std::string scene_name) {
    co_await next_frame();
    const std::shared_ptr<SceneLoad> load = engine().scenes().load_async(scene_name);
    // Held before the routine first yields, so the scene cannot switch before show_progress allows
    // it.
    load->allow_scene_activation = false;
    while (!load->is_done() && !loaded) {
        show_progress(load->progress(), *load);
        co_await next_frame();
    }
}

void loading_text::show_progress(float progress, SceneLoad& load) {
    set_fill(progress);
    // Scaled so that the held point reads as complete: a progress of 0.45 shows 50%.
    const int percent = static_cast<int>(std::clamp(progress / kHeldProgress, 0.0f, 1.0f) * 100.0f);
    if (progress != kHeldProgress) {
        set_label((std::to_string(percent) + "%").c_str());
    } else if (counter >= kHeldFrames) {
        loaded = true;
        set_label("Done");
        set_fill(1.0f);
        load.allow_scene_activation = true;
    } else {
        set_fill(0.98f);
        ++counter;
        set_label("99%");
    }
}

void loading_text::set_label(const char* text) const {
    if (Text* label = percentage_loaded.get()) label->set_text(text);
}

void loading_text::set_fill(float amount) const {
    if (ui::Image* bar = loading_bar.get()) bar->set_fill_amount(amount);
}

}  // namespace rl
