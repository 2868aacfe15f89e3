#include "app/game_window.h"

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/event_system.h"

namespace rl {

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, WindowSize size, bool fullscreen, std::string& error) {
    std::unique_ptr<GameWindow> made(new GameWindow(engine));
    WindowSettings settings;
    settings.width = size.width;
    settings.height = size.height;
    settings.fullscreen = fullscreen;
    made->windowed_size_ = size;
    made->window_ = Window::open(settings, error);
    if (!made->window_) return nullptr;
    made->remember_size();
    made->renderer_ = Renderer::create(error);
    if (!made->renderer_) return nullptr;
    engine.system<RenderSystem>().attach(made->renderer_.get(), {});
    made->update_viewport();
    engine.system<InputSystem>().set_reading_events(true);
    return made;
}

GameWindow::GameWindow(Engine& engine) : engine_(engine) {}

GameWindow::~GameWindow() {
    if (RenderSystem* render = engine_.find_system<RenderSystem>()) render->attach(nullptr, {});
    if (InputSystem* input = engine_.find_system<InputSystem>()) input->set_reading_events(false);
    renderer_.reset();
    window_.reset();
}

void GameWindow::update_viewport() {
    const PixelSize size = window_->drawable_size();
    engine_.system<RenderSystem>().set_viewport({0, 0, size.width, size.height});
}

void GameWindow::remember_size() {
    if (window_->fullscreen()) return;
    const PixelSize size = window_->size();
    if (size.width > 0 && size.height > 0) windowed_size_ = {size.width, size.height};
}

void GameWindow::set_fullscreen(bool fullscreen) {
    if (window_->fullscreen() == fullscreen) return;
    window_->set_fullscreen(fullscreen);
    update_viewport();
}

void GameWindow::set_vsync(bool on) { window_->set_vsync(on); }  // a refusal is logged by the window

bool GameWindow::vsync_refused() const { return window_->vsync_refused(); }

void GameWindow::set_frame_rate_cap(int frames_per_second) { window_->set_target_frame_rate(frames_per_second); }
void GameWindow::keep_screen_awake(bool awake) { window_->keep_screen_awake(awake); }

void GameWindow::present() {
    window_->present();
    InputSystem& input = engine_.system<InputSystem>();
    if (input.resized()) {
        update_viewport();
        remember_size();
    }
    if (input.key_down("f11")) {
        window_->toggle_fullscreen();
        update_viewport();
        // Kept like the settings panel's switch, so the next start opens the same way.
        options::kFullscreen.write(engine_.service<Prefs>(), window_->fullscreen() ? 1.0f : 0.0f);
    }
    // Escape is a panel's back button first; with none showing it quits, but never out of a
    // mission (a player in the scene): its start panel and training show no back button, and
    // a mission is left through the pause panel rather than lost to a stray key. Nor while the
    // loading panel brings the next scene in.
    if (input.key_down("escape") && escape_quits()) engine_.application().quit();
}

bool GameWindow::escape_quits() const {
    // Looked up only on the frame Escape goes down: finding the player searches the scene.
    const EventSystem* events = engine_.find_system<EventSystem>();
    if (events && (events->went_back() || events->keys_taken())) return false;
    return engine_.find_with_tag("Player") == nullptr && !engine_.scenes().loading();
}

}  // namespace rl
