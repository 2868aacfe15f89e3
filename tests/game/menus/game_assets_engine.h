#pragma once
// An engine on the game's own assets and scenes, for the tests that load the real menus and
// mission: the game's types, its statics fresh (and reset again after), silent sound and stored
// settings in memory.
#include <memory>

#include "game/game_types.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl::test {

struct GameAssetsEngine {
    GameAssetsEngine() {
        reset_game_statics();
        AudioSystem::set_default_output(AudioOutput::silent);
        register_game_types();
        EngineSettings settings;
        settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        engine = std::make_unique<Engine>(settings);
        engine->provide(*prefs);
    }
    ~GameAssetsEngine() {
        engine.reset();
        reset_game_statics();
    }
    GameAssetsEngine(const GameAssetsEngine&) = delete;
    GameAssetsEngine& operator=(const GameAssetsEngine&) = delete;

    std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
    std::unique_ptr<Engine> engine;
};

}  // namespace rl::test
