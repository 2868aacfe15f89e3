// Calls bound in a scene to interface events: read from the scene file, checked against the
// target's methods, invoked by name with their argument, copied with instantiate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_event.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Loads small scenes whose Play object carries an event with a list of bound calls, fires that
// event, and reads back what the target recorded. scene_with builds the JSON, load writes it to a
// temporary folder and loads it, and menu() and play() find the two ends again by path. The
// handlers append a string to heard, so one list shows which methods ran, in what order and with
// what argument. The parameterised tests push malformed calls through the same load and check the
// text of the error.
class Menu : public Component {
public:
    std::vector<std::string> heard;
    void open() { heard.push_back("open"); }
    void set_level(int level) { heard.push_back("level " + std::to_string(level)); }
    void set_volume(float volume) { heard.push_back("volume " + std::to_string(volume)); }
    // A null label is recorded as "caption none" instead of being dereferenced.
    void caption(Object* label) { heard.push_back("caption " + (label ? label->name() : std::string("none"))); }
    // Throws before anything reaches heard, so a call to it leaves its trace in the log instead.
    void fail() { throw std::runtime_error("broken handler"); }
    static void reflect(Reflect<Menu>& r) {
        // These strings are what "method" in the scene JSON is matched against, so renaming one
        // breaks the bindings in the tests below.
        r.method("open", &Menu::open)
            .method("set_level", &Menu::set_level)
            .method("set_volume", &Menu::set_volume)
            .method("caption", &Menu::caption)
            .method("fail", &Menu::fail);
    }
};

class Clicker : public Component {
public:
    UiEvent on_click;
    static void reflect(Reflect<Clicker>& r) { r.field("on_click", &Clicker::on_click); }
};

// Both arguments are pasted in as raw JSON. calls must be a complete value, and play_extra, which
// lands in front of the Clicker in the same array, must be empty or end with a comma, as in
// {"type": "Menu"}, with its trailing comma.
std::string scene_with(const std::string& calls, const std::string& play_extra = "") {
    return R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Menu", "components": [{"type": "Menu"}]},
            {"name": "Label"},
            {"name": "Play", "components": [)" + play_extra + R"({"type": "Clicker", "on_click": )" + calls + R"(}]}]}]})";
}

class UiEventTest : public ::testing::Test {
protected:
    UiEventTest() {
        // The scenes name Menu and Clicker by type, so both must be registered before a load.
        register_types<Menu, Clicker>();
        settings_.asset_root = folder_.path();
        engine_ = std::make_unique<Engine>(settings_);
    }
    // The file name is fixed because the error tests look for "ui.scene.json" in the message.
    Scene& load(const std::string& calls, const std::string& play_extra = "") {
        return engine_->scenes().load_now(folder_.write("ui.scene.json", scene_with(calls, play_extra)).string());
    }
    // Looks the object up afresh and dereferences the result unchecked, so a scene must have
    // loaded first.
    Menu& menu() { return *engine_->find("Canvas/Menu")->get_component<Menu>(); }
    Clicker& play() { return *engine_->find("Canvas/Play")->get_component<Clicker>(); }

    // Members are destroyed in reverse order, so the engine goes before the folder it reads its
    // assets from.
    TempFolder folder_;
    EngineSettings settings_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(UiEventTest, BoundCallsReachTheirMethodsWithTheirArguments) {
    load(R"([{"target": "Canvas/Menu", "method": "open"},
             {"target": "Canvas/Menu", "method": "set_level", "argument": 7},
             {"target": "Canvas/Menu", "method": "caption", "argument": {"object": "Canvas/Label"}},
             {"target": "Canvas/Menu", "method": "set_volume"}])");
    // set_volume has no "argument" in the scene, so it receives the 0.5 given here, which
    // std::to_string prints with six decimals. The fixed 7 and the Label object win over the
    // invoked value.
    play().on_click.invoke(0.5f);
    EXPECT_THAT(menu().heard, ElementsAre("open", "level 7", "caption Label", "volume 0.500000"));
}

TEST_F(UiEventTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    load(R"([{"target": "Canvas/Menu", "method": "fail"}, {"target": "Canvas/Menu", "method": "open"}])");
    // Created after the load and before the invoke, so the message it finds comes from the failing
    // call.
    LogCapture log;
    play().on_click.invoke();
    EXPECT_TRUE(log.contains("broken handler"));
    EXPECT_THAT(menu().heard, ElementsAre("open"));
}

TEST_F(UiEventTest, ListenersRunAfterTheBoundCallsAndCanReplaceThemAll) {
    load(R"([{"target": "Canvas/Menu", "method": "open"}])");
    std::vector<std::string> order;
    play().on_click.add_listener([&](const Value&) { order.push_back("listener"); });
    play().on_click.invoke();
    EXPECT_THAT(menu().heard, ElementsAre("open"));
    EXPECT_THAT(order, ElementsAre("listener"));

    // Drops the calls bound in the scene as well as the listener added in code.
    play().on_click.remove_all_listeners();
    play().on_click.add_listener([&](const Value&) { order.push_back("replacement"); });
    play().on_click.invoke();
    // Still the single "open" from the first invoke; a second entry would mean the bound call had
    // survived the removal.
    EXPECT_THAT(menu().heard, ElementsAre("open"));
    EXPECT_THAT(order, ElementsAre("listener", "replacement"));
}

TEST_F(UiEventTest, ACopyCallsIntoItsOwnTreeAndKeepsOutsideTargets) {
    // Play gets a Menu of its own here, so the first call targets the object about to be copied
    // and the second one outside it.
    load(R"([{"target": "Canvas/Play", "method": "open"}, {"target": "Canvas/Menu", "method": "open"}])", R"({"type": "Menu"}, )");
    Object& play_object = *engine_->find("Canvas/Play");
    Object& copy = engine_->instantiate(play_object);
    const auto& calls = copy.get_component<Clicker>()->on_click.calls();
    ASSERT_EQ(calls.size(), 2u);
    // A target inside the copied tree is redirected to its counterpart in the copy, while the Menu
    // outside stays the same object.
    EXPECT_EQ(calls[0].target.get(), &copy);
    EXPECT_EQ(calls[1].target.get(), &menu().object());
}

struct BrokenBinding {
    const char* name;
    const char* calls;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenBinding; failures then show the case name.
void PrintTo(const BrokenBinding& b, std::ostream* os) { *os << b.name; }

class UiEventErrors : public UiEventTest, public ::testing::WithParamInterface<BrokenBinding> {};

TEST_P(UiEventErrors, NameTheFileTheObjectAndTheCall) {
    try {
        load(GetParam().calls);
        FAIL() << "the scene loaded";
    } catch (const SceneLoadError& e) {
        // The index is the call's position in the list, and the cases hold one call apiece, hence
        // [0].
        EXPECT_THAT(e.what(), HasSubstr("ui.scene.json: object 'Canvas/Play', component Clicker, field 'on_click[0]'"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().problem));
    }
}

// The lambda turns name into part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scene, UiEventErrors,
    ::testing::Values(
        BrokenBinding{"UnknownMethod", R"([{"target": "Canvas/Menu", "method": "opne"}])",
                      "object 'Canvas/Menu' has no component with a method 'opne' (its components: Menu)"},
        BrokenBinding{"UnknownTarget", R"([{"target": "Canvas/Menus", "method": "open"}])",
                      "reference 'Canvas/Menus' does not resolve"},
        BrokenBinding{"WrongComponent", R"([{"target": "Canvas/Menu", "component": "Clicker", "method": "open"}])",
                      "has no Clicker component with a method 'open'"},
        BrokenBinding{"NoMethod", R"([{"target": "Canvas/Menu"}])", "a call needs a \"target\""},
        BrokenBinding{"UnknownKey", R"([{"target": "Canvas/Menu", "method": "open", "arg": 1}])", "unknown key 'arg'"},
        BrokenBinding{"ArrayArgument", R"([{"target": "Canvas/Menu", "method": "open", "argument": [1]}])",
                      "an argument must be"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl
