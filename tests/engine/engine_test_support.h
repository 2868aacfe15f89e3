#pragma once
// Shared pieces of the engine tests: settings pointing at the fixtures, a temporary folder,
// and a journal that test components write their hooks into.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

#include "tests/support/temp_folder.h"

namespace rl::test {

inline std::filesystem::path fixture_root() { return RIDGELINE_SOURCE_ROOT "/tests/fixtures/engine"; }

/// Fixture assets and a frame time that sums exactly (1/8 s), so waits land on known frames.
inline EngineSettings test_settings(float frame_time = 0.125f) {
    EngineSettings settings;
    settings.asset_root = fixture_root();
    settings.fixed_frame_time = frame_time;
    return settings;
}


/// Collects "<object>.<event>" lines from the test components while it lives (one at a time).
class HookJournal {
public:
    HookJournal();
    ~HookJournal();
    HookJournal(const HookJournal&) = delete;
    HookJournal& operator=(const HookJournal&) = delete;

    static void note(std::string entry);
    /// Everything noted since the last take(), then forgets it.
    std::vector<std::string> take();

private:
    std::vector<std::string> entries_;
};

/// Notes every frame hook it receives as "<object name>.<hook>".
class HookRecorder : public Component {
public:
    void on_create() override { note("on_create"); }
    void on_enable() override { note("on_enable"); }
    void on_disable() override { note("on_disable"); }
    void on_start() override { note("on_start"); }
    void on_update() override { note("on_update"); }
    void on_late_update() override { note("on_late_update"); }
    void on_gui() override { note("on_gui"); }
    void on_destroy() override { note("on_destroy"); }

    static void reflect(Reflect<HookRecorder>&) {}

protected:
    void note(std::string_view event) const { HookJournal::note(object().name() + "." + std::string(event)); }
};

}  // namespace rl::test
