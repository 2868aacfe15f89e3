/*
 * Gives each test its own engine and settings store, with shortcuts that create objects, run
 * frames and set the time scale. The engine is built on the first call to engine(), after the
 * constructor has reset the statics, chosen silent sound and registered the component types.
 */
#pragma once
// A scene built in code for the interface motion: 60 frames a second, stored settings in
// memory, silent sound, the game's statics at their start values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_types.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

#include "tests/support/temp_folder.h"

namespace rl::test {

class MotionTest : public ::testing::Test {
protected:
    MotionTest() {
        reset_game_statics();
        AudioSystem::set_default_output(AudioOutput::silent);
        register_game_types();
    }
    ~MotionTest() override {
        // The engine goes first, so components being destroyed cannot touch the statics after
        // their reset.
        engine_.reset();
        reset_game_statics();
    }

    Engine& engine() {
        if (!engine_) {
            EngineSettings settings;
            settings.asset_root = assets.path();
            settings.fixed_frame_time = 1.0f / 60.0f;
            engine_ = std::make_unique<Engine>(settings);
            engine_->provide(*prefs_);
        }
        return *engine_;
    }
    Prefs& prefs() { return *prefs_; }
    Object& make(const std::string& name, Object* parent = nullptr) {
        return engine().scenes().active_scene().create_object(name, parent);
    }
    void frames(int count) { engine().run_frames(count); }
    void set_time_scale(float scale) { engine().time().set_time_scale(scale); }

    TempFolder assets;

private:
    // Declared before the engine, which is handed a reference to it, so it is destroyed after the
    // engine.
    std::unique_ptr<Prefs> prefs_ = Prefs::open_in_memory();
    std::unique_ptr<Engine> engine_;
};

}  // namespace rl::test
