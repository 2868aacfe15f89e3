#pragma once
// Runs the game from parsed options: data folder, log file, stored settings, engine, scene.
#include <filesystem>

#include "app/app_options.h"
#include "platform/prefs/prefs.h"
#include "platform/render/renderer.h"

namespace rl {

/// The data folder: the option, else $XDG_DATA_HOME/ridgeline, else ~/.local/share/ridgeline.
std::filesystem::path data_folder(const AppOptions& options);

/// Shadows, anti-aliasing and normal maps, unless --low-graphics or the stored setting opt_low_graphics = 1 turns them off.
GraphicsQuality chosen_graphics(const AppOptions& options, const Prefs& prefs);

/// Returns the process exit status: 0 when the run ended normally, 1 when it could not start.
int run_game(const AppOptions& options);

}  // namespace rl
