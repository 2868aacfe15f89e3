#pragma once
// A hidden window with an offscreen target of a given size, for the benchmarks that draw.
#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace rl::bench {

struct Offscreen {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;  ///< why there is no renderer, when there is none

    Offscreen(int width, int height) {
        log::set_stderr(false);
        WindowSettings settings;
        settings.mode = WindowMode::offscreen;
        settings.width = 64;
        settings.height = 64;
        window = Window::open(settings, error);
        if (window) renderer = Renderer::create(error);
        if (renderer) renderer->use_target(renderer->create_target(width, height));
    }
};

}  // namespace rl::bench
