#pragma once
// What the canvas benchmarks stand on: an offscreen target and an engine whose canvas lays out
// for a 1280 x 720 screen, with the game's own fonts and pictures.
#include <filesystem>

#include "bench/offscreen.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace rl::bench {

struct CanvasRig {
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    Offscreen gl{kWidth, kHeight};
    Engine engine{settings()};
    UiSystem& ui = engine.system<UiSystem>();
    const Viewport view{0, 0, kWidth, kHeight};

    CanvasRig() { ui.set_screen_size({kWidth, kHeight}); }

    static EngineSettings settings() {
        EngineSettings s;
        s.asset_root = std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "assets";
        return s;
    }
};

}  // namespace rl::bench
