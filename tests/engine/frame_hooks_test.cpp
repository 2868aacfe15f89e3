// Frame hooks: their order within a frame and at scene load, showing and hiding, enabling and
// disabling, destroying at the end of the frame, and exceptions thrown from hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

/// Notes each phase of the frame that belongs to a system, with the frame count it sees.
class JournalSystem : public EngineSystem {
public:
    explicit JournalSystem(Engine& engine) : engine_(engine) {}
    // The count is part of the entry because it changes within a frame: in the first one input
    // sees 0 and physics already sees 1.
    void input() override { HookJournal::note("input@" + std::to_string(engine_.time().frame_count())); }
    void physics_step(float) override { HookJournal::note("physics@" + std::to_string(engine_.time().frame_count())); }
    void pointer_events() override { HookJournal::note("pointer"); }
    void animate(float) override { HookJournal::note("animate"); }
    void audio(float) override { HookJournal::note("audio"); }
    void render() override { HookJournal::note("render"); }
    void scene_unloaded(Scene& scene) override { HookJournal::note("unloaded " + scene.name()); }

private:
    Engine& engine_;
};

// The routine reads its owner again after the wait, so the owner must still exist when it resumes.
// Even a wait of zero seconds suspends it: started in on_create, it goes on after the updates of
// the next frame.
Routine note_after_a_frame(const Component* owner) {
    co_await wait_seconds(0.0f);
    HookJournal::note(owner->object().name() + ".routine");
}

/// A recorder that also runs a routine and a delayed call in its first frame.
class FrameProbe : public HookRecorder {
public:
    void on_create() override {
        // The base version has to be called, or the on_create entry would be missing from the
        // journal.
        HookRecorder::on_create();
        start_routine("note", note_after_a_frame(this));
        // The call is made by name, so the string must match the one registered in reflect()
        // below.
        invoke("Ping", 0.0f);
    }
    void Ping() { note("Ping"); }
    static void reflect(Reflect<FrameProbe>& r) { r.method("Ping", &FrameProbe::Ping); }
};

/// Notes in on_create whether the object its reference names is already there.
class PeerCheck : public Component {
public:
    Ref<Object> peer;
    void on_create() override {
        // The reference is tested before it is followed, so an unresolved peer is noted as missing
        // instead of being dereferenced.
        HookJournal::note(object().name() + (peer && peer->get_component<HookRecorder>() ? ".peer ready" : ".peer missing"));
    }
    static void reflect(Reflect<PeerCheck>& r) { r.field("peer", &PeerCheck::peer); }
};

TEST(FrameHooks, RunInTheFrameOrder) {
    // Lets the scene file loaded later name this type. FrameProbe is added from code and does
    // without registration.
    register_types<HookRecorder>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.system<JournalSystem>();
    Scene& scene = engine.scenes().active_scene();
    scene.create_object("A").add_component<FrameProbe>();
    Object& doomed = scene.create_object("Doomed");
    doomed.add_component<HookRecorder>();
    // Adding a component to an active object runs on_create and on_enable at once, before any
    // frame.
    EXPECT_THAT(journal.take(), ElementsAre("A.on_create", "A.on_enable", "Doomed.on_create", "Doomed.on_enable"));

    // Both requests are made before the frame but wait for its end. Doomed therefore still goes
    // through all the frame's hooks, and the scene changes after render.
    engine.destroy(doomed);
    engine.scenes().load("next");
    engine.frame();

    // The routine and the delayed call come after the updates and before animate. At the end the
    // destroyed object goes first, then the old scene's remaining objects, then the unloaded
    // notice, and the new scene is created last.
    EXPECT_THAT(journal.take(),
                ElementsAre("input@0", "A.on_start", "Doomed.on_start", "physics@1", "pointer", "A.on_update",
                            "Doomed.on_update", "A.routine", "A.Ping", "animate", "A.on_late_update",
                            "Doomed.on_late_update", "audio", "A.on_gui", "Doomed.on_gui", "render",
                            "Doomed.on_disable", "Doomed.on_destroy", "A.on_disable", "A.on_destroy",
                            "unloaded untitled", "Next.on_create", "Next.on_enable"));
    engine.frame();
    // The new scene's on_start waits for the first frame after the load and comes before physics.
    EXPECT_THAT(journal.take(), ElementsAre("input@1", "Next.on_start", "physics@2", "pointer", "Next.on_update",
                                            "animate", "Next.on_late_update", "audio", "Next.on_gui", "render"));
}

TEST(FrameHooks, SceneLoadCreatesEveryObjectThenRunsCreateAndEnableInHierarchyOrder) {
    register_types<HookRecorder, PeerCheck>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.scenes().load_now("hooks");
    // The peer check on A passes before B has had its on_create, so references between objects are
    // already resolved when the first hook runs.
    EXPECT_THAT(journal.take(), ElementsAre("A.on_create", "A.on_enable", "A.peer ready", "B.on_create",
                                            "B.on_enable", "C.on_create", "C.on_enable", "D.on_create",
                                            "D.on_enable"));
    engine.frame();
    const Lines first_frame = journal.take();
    // The slice below takes five entries and would read past the end of a shorter list.
    ASSERT_GE(first_frame.size(), 5u);
    EXPECT_THAT(Lines(first_frame.begin(), first_frame.begin() + 5),
                ElementsAre("A.on_start", "B.on_start", "C.on_start", "D.on_start", "A.on_update"));
}

/// Recorders whose types declare an execution order, noting "<object>.<hook>" like the others
/// but with a prefix that tells them apart on the same object.
template <int Order>
class OrderedRecorder : public Component {
public:
    // Carries the template argument to the engine as a constant of the type. Lower values run
    // first, and types without one, such as HookRecorder, run between -5 and 5.
    static constexpr int execution_order = Order;
    void on_create() override { note("on_create"); }
    void on_enable() override { note("on_enable"); }
    void on_start() override { note("on_start"); }
    void on_update() override { note("on_update"); }

private:
    void note(std::string_view hook) const {
        HookJournal::note(object().name() + (Order < 0 ? ".early." : ".late.") + std::string(hook));
    }
};
// Named types, so that scene files can refer to them; the order is inherited from the base.
class EarlyRecorder : public OrderedRecorder<-5> {};
class LateRecorder : public OrderedRecorder<5> {};

/// The entries of `lines` that end with `hook`.
Lines of_hook(const Lines& lines, std::string_view hook) {
    Lines picked;
    for (const std::string& line : lines) {
        if (line.ends_with(hook)) picked.push_back(line);
    }
    return picked;
}

TEST(FrameHooks, EachHookRunsInTheTypesExecutionOrderThenInSceneOrder) {
    register_types<HookRecorder, EarlyRecorder, LateRecorder>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.scenes().load_now("order");
    // Execution order wins over scene order: the early recorder on E runs before the plain one on
    // P. Within one order the scene's order holds, P before E. Create and enable run as a pair for
    // one component before the next gets its turn.
    EXPECT_THAT(journal.take(), ElementsAre("P.early.on_create", "P.early.on_enable", "E.early.on_create",
                                            "E.early.on_enable", "P.on_create", "P.on_enable", "L.late.on_create",
                                            "L.late.on_enable"));
    engine.frame();
    const Lines frame = journal.take();
    EXPECT_THAT(of_hook(frame, "on_start"), ElementsAre("P.early.on_start", "E.early.on_start", "P.on_start", "L.late.on_start"));
    EXPECT_THAT(of_hook(frame, ".on_update"), ElementsAre("P.early.on_update", "E.early.on_update", "P.on_update", "L.late.on_update"));

    // A branch shown later keeps the order among its own components, and its components join
    // each hook's run at their type's place.
    engine.scenes().active_scene().find("Branch")->set_active(true);
    EXPECT_THAT(journal.take(), ElementsAre("BE.early.on_create", "BE.early.on_enable", "BL.late.on_create", "BL.late.on_enable"));
    engine.frame();
    // BE has the same order as P and E and joins after them in scene order; BL likewise follows L.
    // Neither is simply added at the end.
    EXPECT_THAT(of_hook(journal.take(), ".on_update"), ElementsAre("P.early.on_update", "E.early.on_update", "BE.early.on_update",
                                                                  "P.on_update", "L.late.on_update", "BL.late.on_update"));
}

TEST(FrameHooks, HiddenObjectIsCreatedWhenFirstShownAndOnlyEnabledAfterwards) {
    register_types<HookRecorder, PeerCheck>();
    Engine engine(test_settings());
    HookJournal journal;
    engine.scenes().load_now("hooks");
    engine.frame();
    // The path lookup also finds an object that is hidden.
    Object& hidden = *engine.scenes().active_scene().find("A/Hidden");
    // Drops the entries of the load and the first frame, so the next check sees just what showing
    // the object causes.
    journal.take();

    hidden.set_active(true);
    // The first showing creates and enables the object and its child inside set_active(), without
    // waiting for a frame.
    EXPECT_THAT(journal.take(),
                ElementsAre("Hidden.on_create", "Hidden.on_enable", "HiddenChild.on_create", "HiddenChild.on_enable"));
    engine.frame();
    const Lines frame = journal.take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Hidden.on_start"), 1);
    // Late arrivals are started before the frame's first update, even ahead of the update of A,
    // which has run since the load.
    EXPECT_LT(std::find(frame.begin(), frame.end(), "HiddenChild.on_start"), std::find(frame.begin(), frame.end(), "A.on_update"));

    hidden.set_active(false);
    EXPECT_THAT(journal.take(), ElementsAre("Hidden.on_disable", "HiddenChild.on_disable"));
    engine.frame();
    // The search for "Hidden" also matches HiddenChild, so this covers both objects.
    for (const std::string& line : journal.take()) EXPECT_EQ(line.find("Hidden"), std::string::npos) << line;

    hidden.set_active(true);
    EXPECT_THAT(journal.take(), ElementsAre("Hidden.on_enable", "HiddenChild.on_enable"));
}

TEST(FrameHooks, DisabledComponentGetsDisableAndEnableButNoSecondCreateOrStart) {
    Engine engine(test_settings());
    HookJournal journal;
    Object& object = engine.scenes().active_scene().create_object("B");
    auto& recorder = object.add_component<HookRecorder>();
    engine.frame();
    journal.take();

    // Disabling works on the component alone and its object stays active, yet the result is the
    // same: one on_disable and no more frame hooks.
    recorder.set_enabled(false);
    EXPECT_FALSE(recorder.is_active_and_enabled());
    engine.frame();
    EXPECT_THAT(journal.take(), ElementsAre("B.on_disable"));

    recorder.set_enabled(true);
    engine.frame();
    // on_start is missing here because it already ran in the first frame.
    EXPECT_THAT(journal.take(), ElementsAre("B.on_enable", "B.on_update", "B.on_late_update", "B.on_gui"));
}

TEST(FrameHooks, ComponentAddedDisabledIsCreatedAndStartsOnlyOnceEnabled) {
    Engine engine(test_settings());
    HookJournal journal;
    Object& object = engine.scenes().active_scene().create_object("Late");
    // The object is hidden first because adding a component to an active one would create and
    // enable it at once, before set_enabled(false) could have an effect.
    object.set_active(false);
    auto& recorder = object.add_component<HookRecorder>();
    recorder.set_enabled(false);
    object.set_active(true);
    engine.frame();
    // Showing the object creates even a disabled component; on_enable and on_start wait until it
    // is enabled.
    EXPECT_THAT(journal.take(), ElementsAre("Late.on_create"));

    recorder.set_enabled(true);
    engine.frame();
    EXPECT_THAT(journal.take(), ElementsAre("Late.on_enable", "Late.on_start", "Late.on_update", "Late.on_late_update", "Late.on_gui"));
}

/// Destroys its target during on_update and notes in on_late_update whether it is still there.
class Destroyer : public Component {
public:
    Ref<Object> target;
    // Follows the reference on each update, so the target has to be there whenever this runs; the
    // test below runs a single frame.
    void on_update() override { engine().destroy(*target); }
    void on_late_update() override { HookJournal::note(target ? "target still there" : "target gone"); }
};

TEST(FrameHooks, DestroyTakesEffectAtTheEndOfTheFrame) {
    Engine engine(test_settings());
    HookJournal journal;
    Scene& scene = engine.scenes().active_scene();
    Object& parent = scene.create_object("Parent");
    parent.add_component<HookRecorder>();
    Object& kid = scene.create_object("Kid", &parent);
    // References are taken before the frame because the objects behind the plain C++ references
    // are gone after it, while a Ref can still be asked.
    const Ref<HookRecorder> kid_recorder = kid.add_component<HookRecorder>();
    scene.create_object("Killer").add_component<Destroyer>().target = parent;
    const Ref<Object> parent_ref = parent, kid_ref = kid;
    journal.take();

    engine.frame();
    const Lines frame = journal.take();
    EXPECT_NE(std::find(frame.begin(), frame.end(), "target still there"), frame.end());
    // Destroying the parent takes its child along, although only the parent was named. Each object
    // is disabled and destroyed before the next one's turn.
    EXPECT_THAT(Lines(frame.end() - 4, frame.end()),
                ElementsAre("Parent.on_disable", "Parent.on_destroy", "Kid.on_disable", "Kid.on_destroy"));
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(kid_ref);
    EXPECT_FALSE(kid_recorder);
    // A Ref to a destroyed object is false but remembers that it once pointed somewhere. Using it
    // throws MissingReference instead of touching freed memory.
    EXPECT_TRUE(parent_ref.was_set());
    EXPECT_EQ(engine.find("Parent"), nullptr);
    EXPECT_EQ(engine.find("Parent/Kid"), nullptr);
    EXPECT_THROW(parent_ref->name(), MissingReference);
}

TEST(FrameHooks, DestroyingAComponentLeavesItsObject) {
    Engine engine(test_settings());
    HookJournal journal;
    Object& object = engine.scenes().active_scene().create_object("Keeper");
    HookRecorder& recorder = object.add_component<HookRecorder>();
    const Ref<HookRecorder> ref = recorder;
    engine.frame();
    journal.take();

    engine.destroy(recorder);
    // The request alone changes nothing yet; the component lives on until the end of the next
    // frame.
    EXPECT_TRUE(ref);
    engine.frame();
    const Lines frame = journal.take();
    EXPECT_THAT(Lines(frame.end() - 2, frame.end()), ElementsAre("Keeper.on_disable", "Keeper.on_destroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.get_component<HookRecorder>(), nullptr);
    EXPECT_TRUE(object.components().empty());
    // One more frame shows that the engine has dropped the component from its hook lists too.
    engine.frame();
    EXPECT_TRUE(journal.take().empty());
}

/// Throws from the hook its field names.
class Thrower : public Component {
public:
    std::string hook;
    void on_create() override { throw_if("on_create"); }
    void on_enable() override { throw_if("on_enable"); }
    void on_start() override { throw_if("on_start"); }
    void on_update() override { throw_if("on_update"); }
    void on_late_update() override { throw_if("on_late_update"); }
    void on_gui() override { throw_if("on_gui"); }
    void on_disable() override { throw_if("on_disable"); }
    void on_destroy() override { throw_if("on_destroy"); }

private:
    void throw_if(const char* name) const {
        // The hook's name goes into the message, so the log line can be traced to the very throw
        // the case asked for.
        if (hook == name) throw std::runtime_error("boom in " + hook);
    }
};

TEST(FrameHooks, ExceptionFromAHookIsLoggedWithObjectAndComponentAndTheFrameGoesOn) {
    const struct {
        const char* hook;
        // Hooks that run once throw once, and those that run in each frame throw three times. A
        // count of 1 for on_update would mean the component was dropped after its first exception.
        int times;  // over three frames
    } cases[] = {{"on_create", 1}, {"on_enable", 1},      {"on_start", 1},   {"on_update", 3},
                 {"on_gui", 3},    {"on_late_update", 3}, {"on_disable", 1}, {"on_destroy", 1}};
    for (const auto& [hook, times] : cases) {
        SCOPED_TRACE(hook);
        // Capture, engine and journal are new for each case, so log counts don't add up across
        // hooks.
        const LogCapture log;
        Engine engine(test_settings());
        HookJournal journal;
        Scene& scene = engine.scenes().active_scene();
        Object& parent = scene.create_object("Parent");
        Object& bomb = scene.create_object("Bomb", &parent);
        // Hidden while it is put together, because the field must be set before on_create and
        // on_enable run.
        bomb.set_active(false);
        bomb.add_component<Thrower>().hook = hook;
        // Sits on the same object behind the thrower, to show that an exception doesn't keep the
        // next component from its hooks.
        bomb.add_component<HookRecorder>();
        bomb.set_active(true);
        // Two frames here and one after the destroy request make three updates, since a doomed
        // object still runs its last frame.
        engine.run_frames(2);
        engine.destroy(bomb);
        engine.frame();

        EXPECT_EQ(log.count(std::string("exception in ") + hook + " of Thrower on 'Parent/Bomb': boom in " + hook), times);
        const Lines lines = journal.take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bomb.on_update"), 3);
        // Even when on_disable or on_destroy throws, the teardown is carried through to the
        // recorder, the object's last component.
        EXPECT_EQ(lines.back(), "Bomb.on_destroy");
    }
}

}  // namespace
}  // namespace rl::test
