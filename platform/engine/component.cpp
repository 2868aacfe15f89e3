/*
 * Takes a component through its life: activate() calls on_create once and then on_enable,
 * start_if_due() calls on_start once, deactivate() and set_enabled() switch it off and on, and
 * tear_down() ends it. on_ goes together with the scene's list of running components, so the two
 * change side by side. created_, on_ and started_ are set before their hook runs, so a hook that
 * leads back here does not run twice. Hooks are called through the engine's guarded().
 */
#include "platform/engine/component.h"

#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace rl {

Component::Component() : handle_(LiveTable::add(this)) {}

Component::~Component() {
    // Routines hold this component's frame; they must not outlive it.
    if (Engine* engine = Engine::current()) engine->routines().stop_all(*this);
    // tear_down() removes the handle as well; this covers a component destroyed without it.
    LiveTable::remove(handle_);
}

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const {
    // The object's own engine comes first; the current one serves a component with no object, or
    // whose object has no engine.
    Engine* e = object_ ? object_->engine() : nullptr;
    if (e == nullptr) e = Engine::current();
    if (e == nullptr) throw std::logic_error("component " + type_->name + " is not in a running engine");
    return *e;
}

const Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }

void Component::activate() {
    if (destroyed_) return;
    Engine& e = engine();
    if (!created_) {
        created_ = true;
        e.guarded(*this, "on_create", [this] { on_create(); });
        // on_create may have destroyed this component or deactivated its object, and on_enable
        // must not follow then. A disabled component still gets on_create, but stops at the next
        // check.
        if (destroyed_ || !object_->active_in_hierarchy()) return;
    }
    if (enabled_ && !on_) {
        on_ = true;
        object_->scene()->add_running(*this);
        e.guarded(*this, "on_enable", [this] { on_enable(); });
    }
}

// created_ and started_ stay set, so a later activate() brings on_enable again but neither
// on_create nor a second on_start.
void Component::deactivate() {
    if (on_) {
        on_ = false;
        object_->scene()->remove_running(*this);
        engine().guarded(*this, "on_disable", [this] { on_disable(); });
    }
    // Routines end when their object is deactivated, not when the component is disabled.
    if (Engine* e = Engine::current()) e->routines().stop_all(*this);
}

void Component::set_enabled(bool enabled) {
    if (destroyed_ || enabled == enabled_) return;
    enabled_ = enabled;
    Scene* scene = object_->scene();
    // Outside a running scene, before on_create or under an inactive object, only the wish is
    // stored; activate() reads enabled_ later.
    if (scene == nullptr || !scene->running() || !created_ || !object_->active_in_hierarchy()) return;
    if (enabled && !on_) {
        on_ = true;
        scene->add_running(*this);
        engine().guarded(*this, "on_enable", [this] { on_enable(); });
    } else if (!enabled && on_) {
        on_ = false;
        scene->remove_running(*this);
        engine().guarded(*this, "on_disable", [this] { on_disable(); });
    }
}

void Component::start_if_due() {
    // A component switched off before its start stays due and gets on_start once it is on again.
    if (!on_ || started_ || destroyed_) return;
    started_ = true;
    engine().guarded(*this, "on_start", [this] { on_start(); });
}

// The order is on_disable, routines stopped, on_destroy, then marked destroyed. on_disable runs
// only if the component was on and on_destroy only if on_create was called, so each closes a hook
// that really ran. A second call returns at once.
void Component::tear_down() {
    if (destroyed_) return;
    if (on_) {
        on_ = false;
        object_->scene()->remove_running(*this);
        engine().guarded(*this, "on_disable", [this] { on_disable(); });
    }
    if (Engine* e = Engine::current()) e->routines().stop_all(*this);
    if (created_) engine().guarded(*this, "on_destroy", [this] { on_destroy(); });
    destroyed_ = true;
    LiveTable::remove(handle_);
}

// The routine calls from here on go through engine(), so they throw std::logic_error when no
// engine is found. The text becomes a NameId each time, so cancel_invoke() and is_invoking() need
// the same text given here.
void Component::invoke(std::string_view method, float seconds) {
    engine().routines().invoke(*this, NameId(method), seconds);
}

void Component::cancel_invoke(std::string_view method) {
    engine().routines().cancel_invokes(*this, NameId(method));
}

bool Component::is_invoking(std::string_view method) const {
    return engine().routines().is_invoking(*this, NameId(method));
}

RoutineHandle Component::start_routine(std::string_view name, Routine routine) {
    return start_routine(NameId(name), std::move(routine));
}

RoutineHandle Component::start_routine(NameId name, Routine routine) {
    return engine().routines().start(*this, name, std::move(routine));
}

void Component::stop_routine(std::string_view name) { engine().routines().stop(*this, NameId(name)); }

void Component::stop_all_routines() { engine().routines().stop_all(*this); }

bool Component::send_message(std::string_view name, const Value& argument, Receiver receiver) const {
    return object_->send_message(NameId(name), argument, receiver);
}

}  // namespace rl
