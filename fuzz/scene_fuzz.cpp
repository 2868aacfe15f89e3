// Scene and prefab text from the fuzzer, loaded with every game component registered; the
// only acceptable failure is a SceneLoadError.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/game_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"

namespace {

// Built on the first input and kept for the whole process, with the game types registered before
// any scene is loaded.
rl::Engine& engine() {
    static rl::Engine* made = [] {
        rl::log::set_stderr(false);
        rl::EngineSettings settings;
        settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        auto* e = new rl::Engine(settings);
        rl::register_game_types();
        return e;
    }();
    return *made;
}

// One file per process, replaced by each input.
const std::filesystem::path& prefab_file() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rl-fuzz-" + std::to_string(::getpid()) + ".prefab.json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rl::Engine& e = engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // A scene local to this block, so objects from one input do not reach the next.
        rl::Scene scene(e, "fuzz", "fuzz.scene.json");
        rl::SceneLoader(e.prefabs()).load_scene_text(text, "fuzz.scene.json", scene);
    } catch (const rl::SceneLoadError&) {
    }
    // The same text is tried as a prefab even when it failed as a scene, which is why the two
    // loads have separate try blocks.
    std::ofstream(prefab_file(), std::ios::binary | std::ios::trunc) << text;
    try {
        // A new library for each input, because the path stays the same while the content changes.
        rl::PrefabLibrary prefabs(e.settings().asset_root);
        prefabs.get(prefab_file().string());
    } catch (const rl::SceneLoadError&) {
    }
    return 0;
}
