#pragma once
// The window's last size, kept between runs in "window.json" in the data folder. It belongs to
// this desktop rather than to the player's progress, so it stays out of the stored settings.
#include <filesystem>
#include <optional>

#include "app/app_options.h"

namespace rl {

inline constexpr WindowSize kDefaultWindow{1280, 720};
inline constexpr const char* kWindowFile = "window.json";

/// The size remembered in the data folder; empty when there is none. A broken file, or one with
/// a size the game does not take, is ignored with a warning naming it.
std::optional<WindowSize> load_window_size(const std::filesystem::path& data_folder);
/// Remembers the size, replacing the file whole; false when the size is not one the game takes
/// or (with a warning) when the file cannot be written.
bool save_window_size(const std::filesystem::path& data_folder, WindowSize size);
/// --window first, then the remembered size, then the default.
WindowSize chosen_window_size(const AppOptions& options, std::optional<WindowSize> remembered);

}  // namespace rl
