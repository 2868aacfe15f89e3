/*
 * Reads and writes the window's size as a small JSON object and picks the size to open with.
 * Loading and saving apply the same window_size_allowed test, so a size that load would turn away
 * is never written. Every failed load gives an empty result, which chosen_window_size turns into
 * the default.
 */
#include "app/window_memory.h"

#include <cmath>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/engine/json_document.h"
#include "platform/engine/log.h"

namespace rl {
namespace {

void ignored(const std::filesystem::path& file, const std::string& why) {
    log::warning(file.string() + ": " + why + "; the window opens at its usual size and the file is rewritten on quit");
}

/// A whole number of the member `key`, or nothing.
std::optional<int> whole_member(const SceneNode& root, const char* key) {
    if (!root.has(key) || root[key].kind() != SceneNode::Kind::number) return std::nullopt;
    const double value = root[key].as_number();
    // Converting a double that an int cannot hold is undefined, so the range is checked before the
    // cast. 1280.0 passes; 1280.5 differs from its floor, 1280, and is refused.
    if (!std::isfinite(value) || value != std::floor(value) || std::abs(value) > 1e6) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<WindowSize> load_window_size(const std::filesystem::path& data_folder) {
    const std::filesystem::path file = data_folder / kWindowFile;
    std::error_code missing;
    // With an error_code, exists() returns false instead of throwing, so a folder that cannot be
    // examined counts as no remembered size, without a warning.
    if (!std::filesystem::exists(file, missing)) return std::nullopt;
    std::string error;
    const auto doc = JsonDocument::load(file, error);
    if (!doc) {
        log::warning(error + "; the window opens at its usual size and the file is rewritten on quit");
        return std::nullopt;
    }
    const SceneNode root = doc->root();
    if (root.kind() != SceneNode::Kind::object) {
        ignored(file, "must hold one object with \"width\" and \"height\"");
        return std::nullopt;
    }
    const std::optional<int> width = whole_member(root, "width");
    const std::optional<int> height = whole_member(root, "height");
    if (!width || !height) {
        ignored(file, "\"width\" and \"height\" must be whole numbers");
        return std::nullopt;
    }
    const WindowSize size{*width, *height};
    if (!window_size_allowed(size)) {
        ignored(file, "the size " + std::to_string(size.width) + "x" + std::to_string(size.height) + " is outside " +
                          std::to_string(kSmallestWindow.width) + "x" + std::to_string(kSmallestWindow.height) + " to " +
                          std::to_string(kLargestWindow.width) + "x" + std::to_string(kLargestWindow.height));
        return std::nullopt;
    }
    return size;
}

bool save_window_size(const std::filesystem::path& data_folder, WindowSize size) {
    if (!window_size_allowed(size)) return false;  // squeezed by the desktop: keep the last good size
    const std::filesystem::path file = data_folder / kWindowFile;
    // Kept in the same folder as the real file, because a rename cannot be relied on across file
    // systems.
    const std::filesystem::path fresh = data_folder / (std::string(kWindowFile) + ".new");
    {
        // The inner block closes the stream before the rename, as some systems refuse to rename an
        // open file.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << "{ \"width\": " << size.width << ", \"height\": " << size.height << " }\n";
        // The flush brings out write errors such as a full disk while the old file is still
        // untouched. A failed open is caught here too, since the stream stays in its failed state.
        if (!out.flush()) {
            log::warning("cannot write " + fresh.string() + "; the window size is not remembered");
            return false;
        }
    }
    // A rename replaces the old file whole: a crash leaves the old size or the new, never half.
    std::error_code error;
    std::filesystem::rename(fresh, file, error);
    if (error) {
        log::warning("cannot replace " + file.string() + " (" + error.message() + "); the window size is not remembered");
        return false;
    }
    return true;
}

WindowSize chosen_window_size(const AppOptions& options, std::optional<WindowSize> remembered) {
    if (options.window) return *options.window;
    return remembered.value_or(kDefaultWindow);
}

}  // namespace rl
