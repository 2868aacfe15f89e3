/*
 * Binds interface events to component methods by name and runs them. read turns each array entry
 * into a UiCall and hands its object paths to the load context, whose callbacks fill in target and
 * argument; check then reports a call that no component of the target would take. invoke uses the
 * same matching rule, takes, so load-time checking and running agree while the target's components
 * stay the same. copy carries the calls over to a clone and redirects their object references.
 */
#include "platform/ui/ui_event.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {
namespace {

// An empty component name accepts every type; otherwise it must equal the type's own name. The
// method must exist either way, and call_on relies on that when it uses the looked-up method.
bool takes(const UiCall& call, const Component& c) {
    return (call.component.empty() || c.type().name == call.component) && c.type().method(call.method_id) != nullptr;
}

std::string component_names(const Object& o) {
    std::string names;
    for (const auto& c : o.components()) names += (names.empty() ? "" : ", ") + c->type().name;
    return names.empty() ? "none" : names;
}

void call_on(Component& c, const UiCall& call, const Value& argument) {
    const MethodInfo* method = c.type().method(call.method_id);
    // An object outside an engine has no guard to run under: the method is called directly, and
    // whatever it throws reaches the caller of invoke.
    if (Engine* engine = c.object().engine()) {
        engine->guarded(c, call.method.c_str(), [&] { method->call(c, argument); });
    } else {
        method->call(c, argument);
    }
}

// Plain values are returned at once. An object path returns none, and set_object stores the object
// when the path is resolved.
Value read_argument(const SceneNode& n, LoadContext& c, std::function<void(Object*)> set_object) {
    // The object must hold that one key: {"object": "A", "x": 1} has size 2 and is refused.
    const bool object_path = n.kind() == SceneNode::Kind::object && n.size() == 1 && n.has("object");
    if (n.kind() == SceneNode::Kind::array || (n.kind() == SceneNode::Kind::object && !object_path)) {
        c.fail(std::string("an argument must be true, false, a number, a string or {\"object\": path}, found ") + n.kind_name());
    }
    switch (n.kind()) {
        case SceneNode::Kind::boolean: return Value(n.as_bool());
        case SceneNode::Kind::number: return n.is_integer() ? Value(static_cast<int>(n.as_integer())) : Value(n.as_number());
        case SceneNode::Kind::string: return Value(n.as_string());
        case SceneNode::Kind::object:
            c.resolve_object(n["object"], [set = std::move(set_object)](Object* o) { set(o); return std::string(); });
            return {};
        default: return {};
    }
}

}  // namespace

void UiEvent::invoke(const Value& value) const {
    // Copies: a call may rebind this very event (a button that swaps its own listener).
    const std::vector<UiCall> calls = calls_;
    const std::vector<Listener> listeners = listeners_;
    for (const UiCall& call : calls) {
        Object* target = call.target.get();
        if (target == nullptr) continue;  // its object was destroyed: nothing to call
        // The call's own argument wins; the event's value only fills in for none.
        const Value& argument = call.argument.is_none() ? value : call.argument;
        const auto& components = target->components();
        // The size is read again each round and no iterator is held, so a called method may add a
        // component to the target.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (takes(call, c)) call_on(c, call, argument);
        }
    }
    // Listeners get the event's value, never a call's argument. As they were copied first, one
    // that a call removes still runs this time.
    for (const Listener& listener : listeners) listener(value);
}

void UiEvent::add_call(UiCall call) {
    // takes looks methods up by id alone, so the id is derived here and the caller needs to set
    // only the name.
    call.method_id = NameId(call.method);
    calls_.push_back(std::move(call));
}

void UiEvent::remove_all_listeners() {
    calls_.clear();
    listeners_.clear();
}

std::string UiEvent::check(const UiCall& call) {
    const Object* target = call.target.get();
    // No complaint about a missing target, since invoke skips such a call.
    if (target == nullptr) return {};
    for (const auto& c : target->components()) {
        if (takes(call, *c)) return {};
    }
    // For a call without a component name on an object without components, the message reads:
    // object 'Canvas/Menu' has no component with a method 'play' (its components: none).
    const std::string where = call.component.empty() ? "no component" : "no " + call.component + " component";
    return "object '" + target->path() + "' has " + where + " with a method '" + call.method +
           "' (its components: " + component_names(*target) + ")";
}

void FieldCodec<UiEvent>::read(UiEvent& v, const SceneNode& n, LoadContext& c) {
    if (n.kind() != SceneNode::Kind::array) c.fail(std::string("expected an array of calls, found ") + n.kind_name());
    v.calls_.clear();
    // Sized once before the loop: the callbacks below keep a reference to v and an index, so the
    // event must stay in place with its entries until its paths are resolved.
    v.calls_.resize(n.size());
    for (std::size_t i = 0; i < n.size(); ++i) {
        c.push_field(index_field(i));
        const SceneNode entry = n[i];
        if (entry.kind() != SceneNode::Kind::object || !entry.has("target") || !entry.has("method")) {
            c.fail("a call needs a \"target\" (an object path) and a \"method\" (a method name)");
        }
        // Refusing unknown keys turns a misspelt "arguments" into an error instead of a call that
        // quietly passes the event's value.
        for (const std::string& key : entry.keys()) {
            if (key != "target" && key != "method" && key != "argument" && key != "component") {
                c.fail("unknown key '" + key + "' of a call (known: target, method, argument, component)");
            }
        }
        UiCall& call = v.calls_[i];
        if (entry["method"].kind() != SceneNode::Kind::string) c.fail("\"method\" must be a method name");
        call.method = entry["method"].as_string();
        call.method_id = NameId(call.method);
        if (entry.has("component")) {
            if (entry["component"].kind() != SceneNode::Kind::string || !TypeRegistry::find(entry["component"].as_string())) {
                c.fail("\"component\" must name a known component type");
            }
            call.component = entry["component"].as_string();
        }
        if (entry.has("argument")) {
            call.argument = read_argument(entry["argument"], c, [&v, i](Object* o) { v.calls_[i].argument = Value(o); });
        }
        // Comes after method, method_id and component are set, because the callback runs check,
        // which reads all three.
        c.resolve_object(entry["target"], [&v, i](Object* o) {
            v.calls_[i].target = o;
            return UiEvent::check(v.calls_[i]);
        });
        c.pop_field();
    }
}

void FieldCodec<UiEvent>::copy(UiEvent& to, const UiEvent& from, const CloneMap& map) {
    to.calls_ = from.calls_;
    for (UiCall& call : to.calls_) {
        // The plain copy still refers to the objects of the source, so target and object arguments
        // both go through the clone map. method_id needs no new lookup, as the name is unchanged.
        call.target = map.map(call.target.get());
        if (call.argument.kind() == Value::Kind::object) call.argument = Value(map.map(call.argument.as_object()));
    }
}

}  // namespace rl
