// Scene manager: loading by name or path, at once, at the end of the frame or in the
// background, and what hooks may do while scenes come and go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

using ::testing::HasSubstr;

TEST(SceneManager, LoadsAFileByNameOrPath) {
    register_types<HookRecorder>();
    const std::string full = (fixture_root() / "scenes/next.scene.json").string();
    // The same file by bare name, by full path and by path with folder and extension; each must
    // give a scene called "next", with folder and extension left out of the name.
    for (const std::string& name : {std::string("next"), full, std::string("scenes/next.scene.json")}) {
        SCOPED_TRACE(name);
        Engine engine(test_settings());
        Scene& scene = engine.scenes().load_now(name);
        EXPECT_EQ(&engine.scenes().active_scene(), &scene);
        EXPECT_EQ(scene.name(), "next");
        EXPECT_TRUE(std::filesystem::equivalent(scene.path(), full));
        EXPECT_NE(engine.find("Next"), nullptr);
    }
}

TEST(SceneManager, MissingFileIsReportedAndTheActiveSceneStays) {
    Engine engine(test_settings());
    engine.scenes().active_scene().create_object("Stays");
    try {
        engine.scenes().load_now("nowhere");
        FAIL() << "no error";
    } catch (const SceneLoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr("scenes/nowhere.scene.json: cannot be opened"));
    }
    EXPECT_NE(engine.find("Stays"), nullptr);

    const LogCapture log;
    // load puts the work off to the end of the frame, where this caller can no longer catch an
    // exception, so the failure goes to the log. Either way the old scene is kept.
    engine.scenes().load("nowhere");
    engine.frame();
    EXPECT_TRUE(log.contains("scene load failed: "));
    EXPECT_NE(engine.find("Stays"), nullptr);
}

TEST(SceneManager, LoadSwitchesAtTheEndOfTheFrame) {
    register_types<HookRecorder>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.scenes().active_scene().create_object("Old").add_component<HookRecorder>();
    engine.frame();
    // Drops the lines of creation and of the first frame, so that lines[0] below belongs to the
    // frame that switches.
    journal.take();

    engine.scenes().load("next");
    EXPECT_NE(engine.find("Old"), nullptr);
    engine.frame();
    const auto lines = journal.take();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Old.on_update");
    // The old object is disabled and destroyed before the new one is created, and in this frame
    // the new one is only created and enabled; its first update comes later.
    EXPECT_THAT(std::vector<std::string>(lines.end() - 4, lines.end()),
                ::testing::ElementsAre("Old.on_disable", "Old.on_destroy", "Next.on_create", "Next.on_enable"));
    EXPECT_EQ(engine.scenes().active_scene().name(), "next");

    engine.scenes().reload_active();
    engine.frame();
    const auto reloaded = journal.take();
    EXPECT_EQ(std::count(reloaded.begin(), reloaded.end(), "Next.on_destroy"), 1);
    EXPECT_EQ(std::count(reloaded.begin(), reloaded.end(), "Next.on_create"), 1);
}

TEST(SceneManager, TimeSinceLevelLoadStartsAgainWithEachScene) {
    register_types<HookRecorder>();
    Engine engine(test_settings());
    engine.run_frames(4);
    EXPECT_EQ(engine.time().time_since_level_load(), 0.5);
    // Frame 5 still belongs to the old scene, and the switch at its end sets the level clock to 0;
    // two frames later it shows 0.25. The game clock runs on: 7 × 0.125 = 0.875.
    engine.scenes().load("next");
    engine.frame();
    EXPECT_EQ(engine.time().time_since_level_load(), 0.0);
    engine.run_frames(2);
    EXPECT_EQ(engine.time().time_since_level_load(), 0.25);
    EXPECT_EQ(engine.time().time(), 0.875);
}

// Takes the load by value, so the suspended routine shares its ownership and the awaited object
// cannot vanish under it. This copy goes with the coroutine's frame, which the use count checked
// in the test below relies on.
Routine await_load(std::shared_ptr<SceneLoad> load, const Time* time, std::int64_t* done_at) {
    co_await *load;
    *done_at = time->frame_count();
}

Routine await_load_until(std::shared_ptr<SceneLoad> load, const Time* time, std::int64_t* done_at) {
    const auto loaded = [load] { return load->is_done(); };  // a local: see wait_until
    co_await wait_until(loaded);
    *done_at = time->frame_count();
}

TEST(SceneManager, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    register_types<HookRecorder>();
    Engine engine(test_settings());
    Object& keeper = engine.scenes().active_scene().create_object("Keeper");
    auto& owner = keeper.add_component<HookRecorder>();
    // The routines belong to a component of Keeper, and routines end when their owner is
    // destroyed; unless it is carried over the switch, neither wait could finish.
    engine.keep_across_loads(keeper);
    engine.scenes().active_scene().create_object("Old");

    const std::shared_ptr<SceneLoad> load = engine.scenes().load_async("next");
    load->allow_scene_activation = false;
    std::int64_t done_at = -1, done_until_at = -1;
    owner.start_routine("await", await_load(load, &engine.time(), &done_at));
    owner.start_routine("await until", await_load_until(load, &engine.time(), &done_until_at));
    EXPECT_LT(load->progress(), 0.9f);
    engine.run_frames(3);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->is_done());
    EXPECT_TRUE(engine.scenes().loading()) << "held back, still on its way";
    EXPECT_NE(engine.find("Old"), nullptr);
    EXPECT_EQ(engine.find("Next"), nullptr);

    load->allow_scene_activation = true;
    engine.frame();  // frame 4 switches at its end
    EXPECT_TRUE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.find("Old"), nullptr);
    EXPECT_NE(engine.find("Next"), nullptr);
    EXPECT_EQ(engine.scenes().active_scene().name(), "next");
    EXPECT_TRUE(load->error().empty());
    EXPECT_FALSE(engine.scenes().loading());
    engine.frame();
    // The switch comes at the end of frame 4, after that frame's routines, so both kinds of wait
    // see it in frame 5.
    EXPECT_EQ(done_at, 5);
    EXPECT_EQ(done_until_at, 5);
    EXPECT_EQ(load.use_count(), 1) << "the finished waits let go of the load";
}

TEST(SceneManager, BackgroundLoadOfABrokenSceneEndsWithItsError) {
    Engine engine(test_settings());
    engine.scenes().active_scene().create_object("Stays");
    const LogCapture log;
    // A background load does not throw to its caller: the error is kept in the load, which then
    // counts as done, and is logged as well.
    const auto load = engine.scenes().load_async("nowhere");
    engine.run_frames(2);
    EXPECT_TRUE(load->is_done());
    EXPECT_THAT(load->error(), HasSubstr("nowhere.scene.json: cannot be opened"));
    EXPECT_TRUE(log.contains("scene load failed: "));
    EXPECT_NE(engine.find("Stays"), nullptr);
}

/// A scene of `rows` roots of ten objects each; a broken field at root `broken` (none when -1).
std::string large_scene(int rows, int broken = -1) {
    std::string text = R"({"objects": [)";
    for (int r = 0; r < rows; ++r) {
        text += std::string(r ? "," : "") + R"({"name": "Row)" + std::to_string(r) + R"(", "children": [)";
        for (int c = 0; c < 9; ++c) text += std::string(c ? "," : "") + R"({"name": "Cell)" + std::to_string(c) + R"("})";
        text += "]";
        // Still valid JSON: 99 only breaks the rule that a layer is 0 to 31, so the error names
        // this root and is not one of parsing.
        if (r == broken) text += R"(, "layer": 99)";
        text += "}";
    }
    return text + "]}";
}

TEST(SceneManager, ALargeBackgroundLoadMakesItsObjectsOverSeveralFramesWhileFramesGoOn) {
    const TempFolder folder;
    const std::string file = (folder.path() / "large.scene.json").string();
    // The stream is a temporary, so the file is written out and closed by the end of this line,
    // before the load opens it.
    std::ofstream(file) << large_scene(100);
    Engine engine(test_settings());
    engine.scenes().active_scene().create_object("Old");
    const auto load = engine.scenes().load_async(file);
    // Keeps the scene from switching, so the loop can collect progress up to 0.9; its limit of 100
    // frames only stops a load that hangs.
    load->allow_scene_activation = false;
    std::vector<float> progress;
    for (int frame = 0; frame < 100 && load->progress() < 0.9f; ++frame) {
        engine.frame();
        progress.push_back(load->progress());
    }
    ASSERT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_GE(progress.size(), 5u) << "a thousand objects are not made in one frame";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(engine.find("Old"), nullptr) << "the old scene plays on meanwhile";
    load->allow_scene_activation = true;
    engine.frame();
    EXPECT_EQ(engine.scenes().active_scene().name(), "large");
    EXPECT_NE(engine.find("Row99/Cell8"), nullptr);
    EXPECT_EQ(engine.find("Old"), nullptr);
}

TEST(SceneManager, ABrokenObjectLateInABackgroundLoadEndsItWithTheObjectNamed) {
    const TempFolder folder;
    const std::string file = (folder.path() / "broken.scene.json").string();
    // Row50 comes after 50 good roots, 500 objects in all, so the error is met well into the work;
    // what was made by then must not displace the active scene.
    std::ofstream(file) << large_scene(60, 50);
    Engine engine(test_settings());
    engine.scenes().active_scene().create_object("Stays");
    const LogCapture log;
    const auto load = engine.scenes().load_async(file);
    engine.run_frames(20);
    EXPECT_TRUE(load->is_done());
    EXPECT_THAT(load->error(), HasSubstr("object 'Row50'"));
    EXPECT_THAT(load->error(), HasSubstr("'layer' must be a whole number from 0 to 31"));
    EXPECT_NE(engine.find("Stays"), nullptr);
}

/// Loads another scene at once from its own hook, then goes on using itself.
class LoadsFromUpdate : public Component {
public:
    int updates = 0;
    void on_update() override {
        // Replaces the scene this component lives in while its own method is running. The
        // increment afterwards writes to the component, so its memory must last until the method
        // has returned.
        engine().scenes().load_now("next");
        ++updates;
    }
};

TEST(SceneManager, LoadNowFromAHookFinishesTheFrameSafely) {
    register_types<HookRecorder>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.scenes().active_scene().create_object("Loader").add_component<LoadsFromUpdate>();
    engine.scenes().active_scene().create_object("After").add_component<HookRecorder>();
    Object& kept = engine.scenes().active_scene().create_object("Kept");
    kept.add_component<HookRecorder>();
    engine.keep_across_loads(kept);
    journal.take();

    engine.frame();
    const auto lines = journal.take();
    // After's scene goes before its turn comes, so it gets its on_destroy but no update. Kept was
    // carried over and goes through the rest of the frame, with one update and one late update.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "After.on_update"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "After.on_destroy"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Kept.on_update"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Kept.on_late_update"), 1);
    EXPECT_EQ(engine.scenes().active_scene().name(), "next");
    EXPECT_EQ(engine.find("Loader"), nullptr);
    engine.frame();
    EXPECT_NE(engine.find("Next"), nullptr);
}

/// Reaches into the engine from on_destroy, as game code does when a scene goes away.
class UsesEngineOnDestroy : public Component {
public:
    void on_destroy() override {
        engine().find("Anything");
        engine().find_with_tag("Player");
        // The active scene may be the very one being torn down; an object made in it now must go
        // again without its hooks running.
        Object& spawned = engine().scenes().active_scene().create_object("Spawned");
        spawned.add_component<HookRecorder>();
        start_routine("late", Routine());
    }
};

TEST(SceneManager, OnDestroyMayUseTheEngineWhileAScenePassesOrTheEngineEnds) {
    register_types<HookRecorder>();
    // Outlives the engine in the block below, so hooks run by the engine's destructor are recorded
    // as well.
    HookJournal journal;
    {
        Engine engine(test_settings());
        engine.scenes().active_scene().create_object("User").add_component<UsesEngineOnDestroy>();
        // User is destroyed by the scene change, and Kept, in the persistent scene, only when the
        // engine ends, so the same hook is tried at both moments.
        engine.scenes().persistent_scene().create_object("Kept").add_component<UsesEngineOnDestroy>();
        engine.scenes().load_now("next");
        EXPECT_EQ(engine.find("Spawned"), nullptr) << "made by a scene on its way out";
        engine.frame();
    }
    for (const std::string& line : journal.take()) EXPECT_EQ(line.find("Spawned.on_"), std::string::npos) << line;
}

}  // namespace
}  // namespace rl::test
