// Timed routines: what each awaitable waits for, nesting, and every way a routine ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;

/// Sets its flag when the routine frame holding it is destroyed.
struct Sentinel {
    bool* destroyed;
    // As a local of a routine it is destroyed when the body ends, when an exception unwinds it, or
    // when the coroutine's frame is destroyed while suspended, so one flag serves for all three.
    ~Sentinel() { *destroyed = true; }
};

class RoutineHost : public Component {
public:
    int steps = 0;
    void Ping() { ++pings; }
    int pings = 0;
    static void reflect(Reflect<RoutineHost>& r) { r.method("Ping", &RoutineHost::Ping); }
};

// Members initialise in the order declared, and object and host are both made from engine, so
// engine must stay first. A test that destroys the object or the component must not use these
// references afterwards.
struct Fixture {
    Engine engine{test_settings()};
    Object& object = engine.scenes().active_scene().create_object("Host");
    RoutineHost& host = object.add_component<RoutineHost>();
};

// The wait is made by the running routine, not by the caller. make_wait is taken by value so that
// the coroutine keeps its own copy; time and resumed_at are plain pointers and must outlive the
// wait.
Routine note_resume_frame(std::function<WaitAwaiter()> make_wait, const Time* time, std::int64_t* resumed_at) {
    co_await make_wait();
    *resumed_at = time->frame_count();
}

TEST(Routines, EachWaitResumesOnItsFrame) {
    const struct {
        const char* name;
        std::function<WaitAwaiter()> wait;
        // At 1/8 s a frame, 0.5 s is 4 frames and 0.25 s is 2. Zero and negative waits give 1, not
        // 0: even a wait already over holds its routine until the next frame. Eighths are exact in
        // floating point, so rounding shifts nothing.
        std::int64_t frame;  // frames are 1/8 s
    } cases[] = {
        {"wait_seconds(0.5)", [] { return wait_seconds(0.5f); }, 4},
        {"wait_seconds(0) waits a frame", [] { return wait_seconds(0.0f); }, 1},
        {"negative seconds wait a frame", [] { return wait_seconds(-3.0f); }, 1},
        {"wait_realtime(0.25)", [] { return wait_realtime(0.25f); }, 2},
        {"next_frame", [] { return next_frame(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::int64_t resumed_at = -1;
        f.host.start_routine("wait", note_resume_frame(c.wait, &f.engine.time(), &resumed_at));
        // Stops at the resume, or after 6 frames, which is past the longest expected wait of 4; a
        // wait that never resumes leaves -1 and fails the comparison instead of looping for ever.
        for (int i = 0; i < 6 && resumed_at < 0; ++i) f.engine.frame();
        EXPECT_EQ(resumed_at, c.frame);
    }
}

Routine count_forever(int* count, std::function<WaitAwaiter()> make_wait) {
    for (;;) {
        co_await make_wait();
        ++*count;
    }
}

TEST(Routines, GameTimeStandsStillAtTimeScaleZeroAndRealTimeGoesOn) {
    Fixture f;
    int game = 0, real = 0;
    f.host.start_routine("game", count_forever(&game, [] { return wait_seconds(0.25f); }));
    f.host.start_routine("real", count_forever(&real, [] { return wait_realtime(0.25f); }));
    // A delayed call follows the same game clock as wait_seconds, so it too must stay at zero
    // below and fire once the scale is restored.
    f.host.invoke("Ping", 0.25f);
    f.engine.time().set_time_scale(0.0f);
    // Eight frames are 8 × 0.125 = 1.0 s of real time, which holds four waits of 0.25 s; at scale
    // 0 game time gains nothing, so neither game timer comes due.
    f.engine.run_frames(8);

    EXPECT_EQ(game, 0);
    EXPECT_EQ(f.host.pings, 0);
    EXPECT_EQ(real, 4);
    EXPECT_EQ(f.engine.time().delta_time(), 0.0f);
    EXPECT_EQ(f.engine.time().unscaled_delta_time(), 0.125f);
    EXPECT_EQ(f.engine.time().time(), 0.0);
    EXPECT_EQ(f.engine.time().realtime_since_startup(), 1.0);

    f.engine.time().set_time_scale(1.0f);
    f.engine.run_frames(2);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(f.host.pings, 1);
}

Routine child_routine(std::vector<std::string>* log, const Time* time) {
    log->push_back("child begins at " + std::to_string(time->frame_count()));
    co_await wait_seconds(0.25f);
    log->push_back("child ends at " + std::to_string(time->frame_count()));
}

// Never suspends. The co_return is what makes the function a coroutine at all, as it has no
// co_await.
Routine instant_routine(std::vector<std::string>* log) {
    log->push_back("instant");
    co_return;
}

// Awaits children in two ways. Through start_routine the child is a routine of the host with its
// own name, and the parent waits on its handle; awaited directly, it runs nested as part of the
// parent.
Routine parent_routine(RoutineHost* host, std::vector<std::string>* log, const Time* time) {
    co_await host->start_routine("child", child_routine(log, time));
    log->push_back("parent after named child at " + std::to_string(time->frame_count()));
    co_await child_routine(log, time);
    log->push_back("parent after nested child at " + std::to_string(time->frame_count()));
    co_await instant_routine(log);
    co_await host->start_routine("instant", instant_routine(log));
    log->push_back("parent done at " + std::to_string(time->frame_count()));
}

TEST(Routines, ParentWaitsForNamedAndNestedChildren) {
    Fixture f;
    std::vector<std::string> log;
    const RoutineHandle parent = f.host.start_routine("parent", parent_routine(&f.host, &log, &f.engine.time()));
    f.engine.run_frames(5);
    // The first child begins at 0, before any frame has run: start_routine runs a body at once up
    // to its first wait. Each 0.25 s takes 2 frames, and the parent goes on in the frame its child
    // ends. The instant children add no frame, so the parent is done at 4.
    EXPECT_THAT(log, ElementsAre("child begins at 0", "child ends at 2", "parent after named child at 2",
                                 "child begins at 2", "child ends at 4", "parent after nested child at 4", "instant",
                                 "instant", "parent done at 4"));
    EXPECT_FALSE(parent.running());
    EXPECT_EQ(f.engine.routines().count(), 0);
}

Routine wait_for_flag(const bool* flag, int* checks, bool* done) {
    // The condition is called again frame after frame, so it captures a pointer and reads the flag
    // afresh; a copy of the flag would stay false.
    co_await wait_until([flag, checks] {
        ++*checks;
        return *flag;
    });
    *done = true;
}

TEST(Routines, WaitUntilTestsItsConditionOnceAFrame) {
    Fixture f;
    bool flag = false, done = false;
    int checks = 0;
    f.host.start_routine("until", wait_for_flag(&flag, &checks, &done));
    f.engine.run_frames(3);
    // Three frames give three checks, so none is made when the wait begins. The fourth finds the
    // flag set and resumes the routine in the same frame.
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(done);
    flag = true;
    f.engine.frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 4);
}

Routine guarded_loop(bool* destroyed, int* count) {
    const Sentinel sentinel{destroyed};
    for (;;) {
        co_await wait_seconds(0.0f);
        ++*count;
    }
}

// Must be started under the name "loop", so that the stop hits the routine that is running it. The
// body goes on after the stop and ends at its second wait, so the second increment is not reached.
Routine stops_itself(RoutineHost* host, bool* destroyed, int* count) {
    const Sentinel sentinel{destroyed};
    co_await next_frame();
    host->stop_routine("loop");
    ++*count;  // runs on to its next wait
    co_await next_frame();
    ++*count;
}

TEST(Routines, EndWhenStoppedDeactivatedOrDestroyedAndTheirLocalsGo) {
    const struct {
        const char* name;
        std::function<void(Fixture&)> act;
        bool ends;
        // One frame runs before the act and two after. A routine ended at once has count 1, one
        // left alone 3, and one whose owner is destroyed 2, as it still gets the frame at whose
        // end the destruction takes effect.
        int count;  // steps made over three frames
    } cases[] = {
        {"stop by name", [](Fixture& f) { f.host.stop_routine("loop"); }, true, 1},
        {"stop by another name", [](Fixture& f) { f.host.stop_routine("other"); }, false, 3},
        {"stop all", [](Fixture& f) { f.host.stop_all_routines(); }, true, 1},
        {"object deactivated", [](Fixture& f) { f.object.set_active(false); }, true, 1},
        {"parent deactivated",
         [](Fixture& f) {
             Object& parent = f.engine.scenes().active_scene().create_object("Parent");
             f.object.set_parent(&parent);
             parent.set_active(false);
         },
         true, 1},
        {"component disabled", [](Fixture& f) { f.host.set_enabled(false); }, false, 3},
        // Destroying takes effect at the end of the frame, after that frame's routines.
        {"object destroyed", [](Fixture& f) { f.engine.destroy(f.object); }, true, 2},
        {"component destroyed", [](Fixture& f) { f.engine.destroy(f.host); }, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        bool destroyed = false;
        int count = 0;
        f.host.start_routine("loop", guarded_loop(&destroyed, &count));
        // The object may be gone after the act, so what follows goes through this Ref, which tests
        // false once its object is destroyed.
        const Ref<Object> alive = f.object;
        f.engine.frame();
        c.act(f);
        f.engine.run_frames(2);
        EXPECT_EQ(destroyed, c.ends);
        EXPECT_EQ(count, c.count);
        if (c.ends) {
            if (alive) alive->set_active(true);
            f.engine.run_frames(2);
            EXPECT_EQ(count, c.count) << "a routine that ended came back";
        }
    }
}

TEST(Routines, RoutineStoppingItselfByNameEndsAtItsNextWait) {
    Fixture f;
    bool destroyed = false;
    int count = 0;
    const RoutineHandle handle = f.host.start_routine("loop", stops_itself(&f.host, &destroyed, &count));
    f.engine.run_frames(3);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(f.engine.routines().count(), 0);
}

TEST(Routines, StopByNameEndsEveryRoutineOfThatNameOfThatOwnerOnly) {
    Fixture f;
    auto& other = f.engine.scenes().active_scene().create_object("Other").add_component<RoutineHost>();
    bool first = false, second = false, kept = false, others = false;
    int count = 0;
    f.host.start_routine("loop", guarded_loop(&first, &count));
    const RoutineHandle stopped = f.host.start_routine("loop", guarded_loop(&second, &count));
    f.host.start_routine("keep", guarded_loop(&kept, &count));
    other.start_routine("loop", guarded_loop(&others, &count));
    f.engine.frame();
    f.host.stop_routine("loop");
    // No frame runs between the stop and these checks: stopping a suspended routine destroys its
    // frame at once.
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(others);
    EXPECT_EQ(f.engine.routines().count(f.host), 1);

    bool fresh = false;
    const RoutineHandle next = f.host.start_routine("loop", guarded_loop(&fresh, &count));
    EXPECT_FALSE(stopped.running()) << "the handle of a stopped routine found the one started after it";
    EXPECT_TRUE(next.running());
    EXPECT_EQ(f.engine.routines().count(), 3);
}

// name is taken by value: the routine outlives the call that started it, and a reference to the
// caller's temporary string would dangle after the first wait.
Routine note_each_wake(std::string name, std::function<WaitAwaiter()> make_wait, std::vector<std::string>* log) {
    for (int i = 0; i < 2; ++i) {
        co_await make_wait();
        log->push_back(name);
    }
}

TEST(Routines, RoutinesDueTogetherResumeGameTimeFirstThenEachFrameInTheOrderTheyWaited) {
    Fixture f;
    auto& other = f.engine.scenes().active_scene().create_object("Other").add_component<RoutineHost>();
    std::vector<std::string> log;
    const auto frame = [] { return next_frame(); };
    const auto eighth = [] { return wait_seconds(0.125f); };  // one frame
    // The two kinds of wait are started alternately, so plain start order would give f1, g1, f2,
    // g2. The expected g1, g2, f1, f2 shows game time going first, with the order of waiting kept
    // within each kind.
    f.host.start_routine("f1", note_each_wake("f1", frame, &log));
    other.start_routine("g1", note_each_wake("g1", eighth, &log));
    f.host.start_routine("f2", note_each_wake("f2", frame, &log));
    other.start_routine("g2", note_each_wake("g2", eighth, &log));
    f.engine.run_frames(2);
    EXPECT_THAT(log, ElementsAre("g1", "g2", "f1", "f2", "g1", "g2", "f1", "f2"));
}

Routine outer_with_nested(bool* nested_destroyed, int* count) {
    // The nested routine is a temporary living in this coroutine's frame for as long as the wait
    // lasts, so destroying the outer frame destroys it too.
    co_await guarded_loop(nested_destroyed, count);
}

TEST(Routines, StoppingAParentEndsItsNestedRoutineButNotANamedOne) {
    Fixture f;
    bool nested_destroyed = false, named_destroyed = false;
    int nested_count = 0, named_count = 0;
    f.host.start_routine("outer", outer_with_nested(&nested_destroyed, &nested_count));
    f.host.start_routine("named", guarded_loop(&named_destroyed, &named_count));
    f.engine.frame();
    f.host.stop_routine("outer");
    f.engine.run_frames(2);
    EXPECT_TRUE(nested_destroyed);
    EXPECT_EQ(nested_count, 1);
    EXPECT_FALSE(named_destroyed);
    EXPECT_EQ(named_count, 3);
    EXPECT_EQ(f.engine.routines().count(), 1);
}

Routine await_named(RoutineHost* host, bool* child_destroyed, int* child_count, bool* parent_done) {
    co_await host->start_routine("child", guarded_loop(child_destroyed, child_count));
    *parent_done = true;
}

TEST(Routines, StoppedChildLetsItsWaitingParentGoOn) {
    Fixture f;
    bool child_destroyed = false, parent_done = false;
    int child_count = 0;
    f.host.start_routine("parent", await_named(&f.host, &child_destroyed, &child_count, &parent_done));
    f.engine.frame();
    f.host.stop_routine("child");
    EXPECT_TRUE(child_destroyed);
    f.engine.frame();
    EXPECT_TRUE(parent_done);
    EXPECT_EQ(f.engine.routines().count(), 0);
}

Routine note_frame_after(float seconds, const Time* time, std::int64_t* resumed_at) {
    co_await wait_seconds(seconds);
    *resumed_at = time->frame_count();
}

/// Starts a routine with a wait already over, on the frame its field names.
class LateStarter : public Component {
public:
    std::int64_t on_frame = 2;
    std::int64_t resumed_at = -1;
    void on_update() override {
        // Equality starts the routine just once, as the frame count moves on. The wait of -1 s is
        // over before it begins, yet must hold until frame 3.
        if (time().frame_count() == on_frame) start_routine("late", note_frame_after(-1.0f, &time(), &resumed_at));
    }
};

TEST(Routines, WaitStartedThisFrameDoesNotHoldBackRoutinesDueNow) {
    Fixture f;
    std::int64_t due_at = -1;
    f.host.start_routine("due", note_frame_after(0.25f, &f.engine.time(), &due_at));
    auto& late = f.object.add_component<LateStarter>();
    // Both waits are over in frame 2: due after 2 × 0.125 s, and late from its very start. Only
    // due may resume then; late began in this frame and must be passed over without stopping the
    // others.
    f.engine.run_frames(3);
    EXPECT_EQ(due_at, 2);
    EXPECT_EQ(late.resumed_at, 3);
}

/// Notes its late update, to show that the frame went on.
class LateNoter : public Component {
public:
    int late_updates = 0;
    void on_late_update() override { ++late_updates; }
};

Routine until_throws(bool* destroyed) {
    const Sentinel sentinel{destroyed};
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no condition. The exception arises in the condition, not in the routine's own body.
    co_await wait_until([]() -> bool { throw std::runtime_error("no target"); });
}

TEST(Routines, ConditionThatThrowsEndsItsRoutineAndTheFrameGoesOn) {
    Fixture f;
    const LogCapture log;
    auto& noter = f.object.add_component<LateNoter>();
    bool destroyed = false;
    f.host.start_routine("Aim", until_throws(&destroyed));
    f.engine.run_frames(2);
    EXPECT_EQ(noter.late_updates, 2);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(log.contains("routine Aim of RoutineHost on 'Host' stopped: no target"));
    EXPECT_EQ(f.engine.routines().count(), 0);
}

// Throws after a wait, so the exception comes out while the engine is resuming the routine within
// a frame, not inside start_routine.
Routine throws_after_a_frame() {
    co_await next_frame();
    throw std::runtime_error("jammed");
}

TEST(Routines, ExceptionEndsTheRoutineWithALogLine) {
    Fixture f;
    const LogCapture log;
    f.host.start_routine("Reload", throws_after_a_frame());
    f.engine.run_frames(2);
    EXPECT_TRUE(log.contains("routine Reload of RoutineHost on 'Host' stopped: jammed"));
    EXPECT_EQ(f.engine.routines().count(), 0);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    Fixture f;
    const LogCapture log;
    f.object.set_active(false);
    bool destroyed = false;
    int count = 0;
    const RoutineHandle handle = f.host.start_routine("loop", guarded_loop(&destroyed, &count));
    EXPECT_FALSE(handle.running());
    f.engine.run_frames(2);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.contains("Coroutine loop couldn't be started because the object 'Host' is inactive"));
}

}  // namespace
}  // namespace rl::test
