// The controls table from the fuzzer, read by the desktop controls as the game reads it and
// fed one frame of held keys; a broken table may only be logged.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/engine/json_document.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/kit/control_state.h"
#include "platform/kit/desktop_controls.h"

namespace {

// State shared by all inputs of one process; the engine lives until the process ends.
struct Rig {
    std::filesystem::path folder;
    rl::Engine* engine = nullptr;
};

// The first call builds the engine and the player, and later calls return the same rig, so an
// input pays only for its own table.
Rig& rig() {
    static Rig made = [] {
        rl::log::set_stderr(false);
        Rig r;
        // The process id keeps fuzzers running side by side out of each other's files.
        r.folder = std::filesystem::temp_directory_path() / ("rl-fuzz-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(r.folder);
        rl::EngineSettings settings;
        settings.asset_root = r.folder;
        r.engine = new rl::Engine(settings);
        rl::register_types<rl::DesktopControls, rl::ControlState>();
        rl::Object& player = r.engine->scenes().active_scene().create_object("Player");
        player.set_tag("Player");
        player.add_component<rl::ControlState>();
        // Pressed once and not released here, so the bindings of each input meet keys that are
        // already held.
        for (const char* key : {"w", "mouse left", "mouse right", "space"}) r.engine->system<rl::InputSystem>().inject_key(key, true);
        return r;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rig& r = rig();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Reads the values directly first. A text that does not parse still goes on to the controls
    // below.
    if (auto doc = rl::JsonDocument::parse(text, "fuzz.json", error)) {
        const rl::SceneNode root = doc->root();
        if (root.kind() == rl::SceneNode::Kind::object)
            for (const std::string& key : root.keys()) (void)root[key].text();
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine runs.
    std::ofstream(r.folder / "bindings.json", std::ios::binary | std::ios::trunc) << text;
    rl::Object& holder = r.engine->scenes().active_scene().create_object("Controls");
    holder.add_component<rl::DesktopControls>().bindings_file = "bindings.json";
    r.engine->system<rl::InputSystem>().inject_mouse_delta({7.0f, -3.0f});
    r.engine->frame();
    // The engine is reused, so the holder is removed and a frame run without it; otherwise
    // controls from earlier inputs would pile up.
    r.engine->destroy(holder);
    r.engine->frame();
    return 0;
}
