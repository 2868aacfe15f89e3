// The automation commands. Each reads its arguments from the command's JSON object and either
// answers at once or returns a RunningCommand that answers after some frames.
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "app/automation.h"
#include "app/automation_probe.h"
#include "app/scene_frames.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"

namespace rl {
namespace {

using nlohmann::json;

// The CommandError thrown by these argument readers becomes the "error" text of the answer. The
// key is looked for first because operator[] on a const json needs it to exist.
std::string text_arg(const json& c, const char* name) {
    if (!c.contains(name) || !c[name].is_string()) throw CommandError(std::string("needs \"") + name + "\" (a string)");
    return c[name].get<std::string>();
}

// Takes whole and fractional numbers, 3 as well as 3.5, but not a number written as a string.
double number_arg(const json& c, const char* name) {
    if (!c.contains(name) || !c[name].is_number()) throw CommandError(std::string("needs \"") + name + "\" (a number)");
    return c[name].get<double>();
}

Vec2 point_arg(const json& c, const char* name) {
    // The size is checked before the elements are touched; a third coordinate is refused, not
    // dropped.
    if (!c.contains(name) || !c[name].is_array() || c[name].size() != 2 || !c[name][0].is_number() || !c[name][1].is_number()) {
        throw CommandError(std::string("needs \"") + name + "\" as [x, y] in pixels from the bottom-left corner");
    }
    return {c[name][0].get<float>(), c[name][1].get<float>()};
}

/// An object of the running scenes by path (or name), shown or hidden.
Object& object_arg(Engine& engine, const json& c) {
    const std::string path = text_arg(c, "path");
    if (Object* found = find_any_object(engine, path)) return *found;
    throw CommandError("no object '" + path + "' in the running scenes (\"dump\" lists them)");
}

// The order of the tests matters: is_number is also true for integers, so these are picked out
// first. 3 arrives as an int, 3.0 as a float, and null as an empty Value. Arrays and objects are
// refused.
Value value_arg(const json& v) {
    if (v.is_boolean()) return Value(v.get<bool>());
    if (v.is_number_integer()) return Value(v.get<int>());
    if (v.is_number()) return Value(v.get<float>());
    if (v.is_string()) return Value(v.get<std::string>());
    if (v.is_null()) return Value();
    throw CommandError("\"arg\" must be a boolean, a number, a string or null");
}

/// A field's value, or null when it cannot be shown.
json field_value(const FieldInfo& field, const void* self) {
    if (!field.write) return nullptr;
    // The writer gives JSON text, which is parsed back so that it nests in the answer as a value.
    // Text that does not parse becomes null instead of an exception.
    json value = json::parse(field.write(self), nullptr, false);
    return value.is_discarded() ? json() : value;
}

// ---- running commands ----

/// Runs `frames` frames, or until `seconds` of real time have passed.
class Wait : public RunningCommand {
public:
    // A frame count of 0 or more selects counting frames; -1 selects the clock. The end time is
    // fixed here, so slow frames do not push it back.
    Wait(long long frames, double seconds, double start) : frames_(frames), until_(start + seconds) {}
    json after_frame(Engine& engine) override {
        ++done_;
        // The clock is first looked at after a frame, so even a wait of 0 seconds takes one. The
        // small slack keeps rounding in the clock from costing an extra frame when it falls a hair
        // short of the end.
        const bool over = frames_ >= 0 ? done_ >= frames_ : engine.time().realtime_since_startup() >= until_ - 1e-9;
        return over ? json{{"ok", true}, {"frames", done_}} : json();
    }

private:
    long long frames_;
    double until_;
    long long done_ = 0;
};

/// Shown, in a scene that has run a whole frame: started, updated and laid out.
bool shown_in_a_running_scene(Engine& engine, const std::string& path) {
    const Object* o = find_any_object(engine, path);
    return o != nullptr && o->active_in_hierarchy() && engine.system<SceneFrames>().full_frames() > 0;
}

// Looks for the object after each frame until it shows or the deadline passes. A time-out is
// returned as an answer with "ok" false, not thrown, because start_command has long returned by
// then.
class WaitShown : public RunningCommand {
public:
    WaitShown(std::string path, double deadline) : path_(std::move(path)), deadline_(deadline) {}
    json after_frame(Engine& engine) override {
        ++frames_;
        // Tested before the deadline, so an object that appears in the very last frame still
        // counts as shown.
        if (shown_in_a_running_scene(engine, path_)) return {{"ok", true}, {"frames", frames_}};
        // The empty value is null, which tells Automation that the command goes on.
        if (engine.time().realtime_since_startup() < deadline_) return {};
        return {{"ok", false}, {"error", "'" + path_ + "' was not shown within the time-out"}, {"frames", frames_}};
    }

private:
    std::string path_;
    double deadline_;
    long long frames_ = 0;
};

/// The left mouse button (or a finger) at points of a path: down at the first, moved along,
/// up at the last.
class PointerStroke : public RunningCommand {
public:
    /// `finger` < 0: the mouse.
    PointerStroke(std::vector<Vec2> points, int finger) : points_(std::move(points)), finger_(finger) {}
    // Uses one frame for each point and one more for the release. A tap has one point: down in the
    // first frame, up in the second, answered with 2 frames. A drag over 11 points takes 12.
    void before_frame(Engine& engine) override {
        InputSystem& input = engine.system<InputSystem>();
        // The release step lies one past the last point, so the index is held there. The path must
        // not be empty, or size() - 1 would wrap round; tap passes one point and drag at least
        // two.
        const std::size_t i = std::min(step_, points_.size() - 1);
        if (finger_ >= 0) {
            const TouchPhase phase = step_ == 0 ? TouchPhase::began : step_ < points_.size() ? TouchPhase::moved : TouchPhase::ended;
            input.inject_touch(finger_, phase, points_[i]);
            return;
        }
        input.inject_mouse_position(points_[i]);
        // Down while the step still has a point of its own, up on the extra step, at the place of
        // the last point.
        input.inject_key("mouse left", step_ < points_.size());
    }
    json after_frame(Engine&) override {
        return ++step_ > points_.size() ? json{{"ok", true}, {"frames", step_}} : json();
    }

private:
    std::vector<Vec2> points_;
    int finger_;
    std::size_t step_ = 0;
};

// Returns -1 when no finger is named, which PointerStroke takes as the mouse. A value of the wrong
// kind throws a json exception that Automation::handle_line turns into an error answer.
int finger_arg(const json& c) {
    if (!c.contains("finger")) return -1;
    const int finger = c["finger"].get<int>();
    if (finger < 0 || finger > 9) throw CommandError("\"finger\" must be 0 to 9");
    return finger;
}

// Holds the key down for the first frame and lets it go before the second, so press and release
// fall into different frames. The answer comes after both.
class KeyPress : public RunningCommand {
public:
    explicit KeyPress(std::string key) : key_(std::move(key)) {}
    void before_frame(Engine& engine) override { engine.system<InputSystem>().inject_key(key_, frame_ == 0); }
    json after_frame(Engine&) override { return ++frame_ == 2 ? json{{"ok", true}} : json(); }

private:
    std::string key_;
    int frame_ = 0;
};

/// Something injected before one frame, answered after it.
class OneFrame : public RunningCommand {
public:
    explicit OneFrame(std::function<void(InputSystem&)> inject) : inject_(std::move(inject)) {}
    void before_frame(Engine& engine) override {
        if (inject_) inject_(engine.system<InputSystem>());
        // Cleared after use, so the injection cannot happen twice.
        inject_ = nullptr;
    }
    json after_frame(Engine&) override { return json{{"ok", true}}; }

private:
    std::function<void(InputSystem&)> inject_;
};

// Asks for the picture before the frame and looks for the file after it. The file's existence is
// the sign of success, so the screenshot command removes an old one beforehand.
class Screenshot : public RunningCommand {
public:
    explicit Screenshot(std::filesystem::path file) : file_(std::move(file)) {}
    void before_frame(Engine& engine) override { engine.system<RenderSystem>().request_screenshot(file_); }
    json after_frame(Engine&) override {
        if (std::filesystem::exists(file_)) return {{"ok", true}, {"file", file_.string()}};
        return {{"ok", false}, {"error", "the screenshot " + file_.string() + " could not be written (see the log)"}};
    }

private:
    std::filesystem::path file_;
};

// ---- commands ----

CommandStart dump(Engine& engine, const json& c) {
    // Both arguments may be left out: "under" is then empty and "all" false.
    const std::string under = c.value("under", std::string());
    // A null second member marks the command as finished, with the first member as its answer.
    return {{{"objects", describe_objects(engine, under, c.value("all", false))}}, nullptr};
}

CommandStart press(Engine& engine, const json& c) {
    Object& target = object_arg(engine, c);
    // press_object gives the reason for a refusal as text; an empty text means the press went
    // through.
    const std::string refused = press_object(engine, target);
    if (!refused.empty()) throw CommandError("cannot press '" + target.path() + "': " + refused);
    return {{{"pressed", target.path()}}, nullptr};
}

CommandStart tap(Engine&, const json& c) {
    const Vec2 at(static_cast<float>(number_arg(c, "x")), static_cast<float>(number_arg(c, "y")));
    // A single point makes the shortest stroke, down and up at the same place.
    return {{}, std::make_unique<PointerStroke>(std::vector<Vec2>{at}, finger_arg(c))};
}

CommandStart drag(Engine&, const json& c) {
    const Vec2 from = point_arg(c, "from");
    const Vec2 to = point_arg(c, "to");
    const int steps = c.value("frames", 10);
    // The lower limit keeps the division below from dividing by zero; the upper one bounds the
    // list of points.
    if (steps < 1 || steps > 10000) throw CommandError("\"frames\" must be 1 to 10000");
    std::vector<Vec2> points;
    // Both ends are included, so steps + 1 points come out: with 10 frames from [0, 0] to [100, 0]
    // they are 0, 10, 20 and so on to 100, 11 in all.
    for (int i = 0; i <= steps; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    return {{}, std::make_unique<PointerStroke>(std::move(points), finger_arg(c))};
}

CommandStart key(Engine& engine, const json& c) {
    const std::string name = text_arg(c, "key");
    // With "hold" the key changes at once and no release follows from here; a later command with
    // "hold" false gives it. Without "hold" the key is pressed and let go over two frames.
    if (c.contains("hold")) {
        engine.system<InputSystem>().inject_key(name, c["hold"].get<bool>());
        return {{{"key", name}, {"held", c["hold"].get<bool>()}}, nullptr};
    }
    return {{}, std::make_unique<KeyPress>(name)};
}

CommandStart mouse(Engine&, const json& c) {
    const Vec2 by(static_cast<float>(number_arg(c, "dx")), static_cast<float>(number_arg(c, "dy")));
    // Written as a negated test so that a value that is not a number fails it as well.
    if (!(std::abs(by.x) <= 100000.0f && std::abs(by.y) <= 100000.0f)) throw CommandError("\"dx\" and \"dy\" must be -100000 to 100000 pixels");
    return {{}, std::make_unique<OneFrame>([by](InputSystem& input) { input.inject_mouse_delta(by); })};
}

CommandStart focus(Engine&, const json& c) {
    if (!c.contains("lost") || !c["lost"].is_boolean()) throw CommandError("needs \"lost\" (true: the window loses the focus)");
    // Only the loss of focus is injected; "lost" false is answered at once and changes nothing.
    if (!c["lost"].get<bool>()) return {{{"lost", false}}, nullptr};
    return {{}, std::make_unique<OneFrame>([](InputSystem& input) { input.inject_focus_lost(); })};
}

CommandStart wait(Engine& engine, const json& c) {
    // "frames" takes precedence when "seconds" is given too. 0 frames is answered at once, without
    // a frame passing.
    if (c.contains("frames")) {
        const long long frames = c["frames"].get<long long>();
        if (frames < 0) throw CommandError("\"frames\" must not be negative");
        if (frames == 0) return {{{"frames", 0}}, nullptr};
        return {{}, std::make_unique<Wait>(frames, 0.0, 0.0)};
    }
    const double seconds = number_arg(c, "seconds");
    // The negated form refuses NaN along with negative numbers.
    if (!(seconds >= 0.0)) throw CommandError("\"seconds\" must not be negative");
    return {{}, std::make_unique<Wait>(-1, seconds, engine.time().realtime_since_startup())};
}

CommandStart wait_shown(Engine& engine, const json& c) {
    const std::string path = text_arg(c, "path");
    // An object already on show is answered with 0 frames, before a deadline is worked out.
    if (shown_in_a_running_scene(engine, path)) return {{{"frames", 0}}, nullptr};
    // The time-out is in seconds of real time, 10 when left out: a command started at 5.0 gives up
    // after the first frame that ends at 15.0 or later.
    const double timeout = c.value("timeout", 10.0);
    return {{}, std::make_unique<WaitShown>(path, engine.time().realtime_since_startup() + timeout)};
}

CommandStart get(Engine& engine, const json& c) {
    Object& target = object_arg(engine, c);
    const std::string type = text_arg(c, "component");
    Component* component = target.find_component(type);
    if (component == nullptr) throw CommandError("'" + target.path() + "' has no " + type + " component");
    const TypeInfo& info = component->type();
    // The address the field writers read from; field_value hands it to them untyped.
    const void* self = info.self(component);
    if (!c.contains("field")) {
        json fields = json::object();
        // Fields that cannot be shown still appear, as null, so the caller sees that they exist.
        for (const FieldInfo& f : info.fields) fields[f.name] = field_value(f, self);
        return {{{"fields", fields}}, nullptr};
    }
    const std::string name = text_arg(c, "field");
    const FieldInfo* field = info.field(name);
    if (field == nullptr) {
        // The names are collected so that the error lists what could have been asked for.
        std::string known;
        for (const FieldInfo& f : info.fields) known += (known.empty() ? "" : ", ") + f.name;
        throw CommandError(type + " has no field '" + name + "' (fields: " + (known.empty() ? "none" : known) + ")");
    }
    return {{{"value", field_value(*field, self)}}, nullptr};
}

CommandStart call(Engine& engine, const json& c) {
    Object& target = object_arg(engine, c);
    const std::string method = text_arg(c, "method");
    // A missing "arg" and a null one are the same here: both pass an empty Value.
    const bool received = target.send_message(method, value_arg(c.value("arg", json())));
    if (!received) throw CommandError("no component of '" + target.path() + "' (shown) has a method '" + method + "'");
    return {{{"called", method}}, nullptr};
}

CommandStart setting(Engine& engine, const json& c) {
    const std::string key = text_arg(c, "key");
    const std::optional<PrefValue> value = engine.service<Prefs>().value(key);
    // A key that is not stored is no error: the value is null and "kind" is left out.
    if (!value) return {{{"key", key}, {"value", nullptr}}, nullptr};
    // Indexed by the alternative the PrefValue variant holds, so the names must keep the order of
    // its types; a new type there needs a name here.
    static const char* const kinds[] = {"int", "float", "string"};
    json v = std::visit([](const auto& x) { return json(x); }, *value);
    return {{{"key", key}, {"kind", kinds[value->index()]}, {"value", v}}, nullptr};
}

CommandStart screenshot(Engine& engine, const json& c) {
    if (!engine.system<RenderSystem>().attached()) throw CommandError("screenshots need a window (run without --headless)");
    std::filesystem::path file = text_arg(c, "file");
    std::error_code ignored;
    // A picture left from an earlier run would otherwise pass for the new one in
    // Screenshot::after_frame. The error_code form keeps a failed removal from throwing.
    std::filesystem::remove(file, ignored);
    return {{}, std::make_unique<Screenshot>(std::move(file))};
}

// Has nothing of its own to say: Automation::answer attaches the waiting events to whatever answer
// goes out, so an empty one is enough to fetch them.
CommandStart events(Engine&, const json&) { return {json::object(), nullptr}; }

using Handler = CommandStart (*)(Engine&, const json&);

// Built on the first call and kept. A new command needs an entry here; "quit" has none because
// Automation handles it before start_command is reached.
const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table{
        {"dump", dump},       {"press", press},         {"tap", tap},   {"drag", drag},     {"key", key},
        {"wait", wait},       {"wait_shown", wait_shown}, {"get", get}, {"call", call},     {"setting", setting},
        {"screenshot", screenshot}, {"events", events}, {"mouse", mouse}, {"focus", focus}};
    return table;
}

}  // namespace

CommandStart start_command(Engine& engine, const json& command) {
    const std::string name = command.value("cmd", std::string());
    const auto found = handlers().find(name);
    if (found == handlers().end()) {
        // Each name is followed by a comma and a space, so the "quit" added at the end completes
        // the list. The map keeps the others in alphabetical order.
        std::string known;
        for (const auto& [n, h] : handlers()) known += n + ", ";
        throw CommandError((name.empty() ? std::string("no \"cmd\"") : "unknown command '" + name + "'") + " (commands: " +
                           known + "quit)");
    }
    // What the handler throws passes through to Automation::handle_line, which makes the error
    // answer.
    return found->second(engine, command);
}

}  // namespace rl
