/*
 * Runs a state machine that picks the current animation state from named parameters. Parameters
 * and states are added first, then the transitions that refer to them by index. Setters go through
 * `write`, which marks the machine unsettled when a value changes; `update` moves the clocks and,
 * unless settled, tests the any-state transitions before those of the current state. A transition
 * that fires goes through `enter`, as do `play`, `crossfade` and `reset`, so clocks and fade state
 * are set in one place.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/log.h"

namespace rl {
namespace {

// The article is part of the text because the messages read like "is a bool, not an int".
const char* kind_name(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::integer: return "an int";
        case ParameterKind::floating: return "a float";
        case ParameterKind::boolean: return "a bool";
        case ParameterKind::trigger: return "a trigger";
    }
    return "?";
}

const char* mode_name(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::equals: return "equals";
        case ConditionMode::not_equals: return "not-equals";
        case ConditionMode::greater: return "greater";
        case ConditionMode::less: return "less";
        case ConditionMode::is_true: return "true";
        case ConditionMode::is_false: return "false";
        case ConditionMode::trigger: return "trigger";
    }
    return "?";
}

// Decides which tests a parameter kind accepts. A float has no equality test, and a trigger takes
// just its own mode, the one that makes `fire` clear it.
bool mode_fits(ConditionMode mode, ParameterKind kind) {
    switch (kind) {
        case ParameterKind::integer:
            return mode == ConditionMode::equals || mode == ConditionMode::not_equals ||
                   mode == ConditionMode::greater || mode == ConditionMode::less;
        case ParameterKind::floating: return mode == ConditionMode::greater || mode == ConditionMode::less;
        case ParameterKind::boolean: return mode == ConditionMode::is_true || mode == ConditionMode::is_false;
        case ParameterKind::trigger: return mode == ConditionMode::trigger;
    }
    return false;
}

const std::string& no_name() {
    // Static because callers receive a reference that must outlive the call.
    static const std::string empty;
    return empty;
}

}  // namespace

AnimatorController::AnimatorController(std::string owner) : owner_(std::move(owner)) {}

// --- building ---

ParameterId AnimatorController::add_parameter(std::string_view name, ParameterKind kind, float initial) {
    // The id of the first declaration is returned even if the second asks for another kind.
    if (const auto found = parameter_names_.find(name); found != parameter_names_.end()) {
        log::error("Animator \"" + owner_ + "\": parameter \"" + std::string(name) +
                   "\" is declared twice; the first one is kept");
        return ParameterId{found->second};
    }
    // A trigger starts unset whatever `initial` says.
    const double start = kind == ParameterKind::trigger ? 0.0 : initial;
    const int index = static_cast<int>(parameters_.size());
    // The start value is stored twice: one copy changes, the other is what `reset` restores.
    parameters_.push_back({std::string(name), kind, start, start});
    parameter_names_.emplace(std::string(name), index);
    return ParameterId{index};
}

StateId AnimatorController::add_state(std::string_view name, float length_seconds, bool looping, float speed) {
    if (const auto found = state_names_.find(name); found != state_names_.end()) {
        log::error("Animator \"" + owner_ + "\": state \"" + std::string(name) +
                   "\" is declared twice; the first one is kept");
        return StateId{found->second};
    }
    // The negated test also catches NaN. The length must be above zero because normalized times
    // divide by it.
    if (!(length_seconds > 0.0f)) {
        log::warning("Animator \"" + owner_ + "\": state \"" + std::string(name) +
                     "\" needs a clip length above 0 s; 1 s is used");
        length_seconds = 1.0f;
    }
    const int index = static_cast<int>(states_.size());
    states_.push_back({std::string(name), length_seconds, looping, speed});
    state_names_.emplace(std::string(name), index);
    // Keeps one transition list per state, at the same index as the state itself.
    transitions_by_state_.emplace_back();
    // The first state added becomes the start state and is entered at once, without a fade.
    if (index == 0) enter(StateId{0}, 0.0f);
    return StateId{index};
}

// Checks everything before changing anything, so a refused transition leaves the controller as it
// was. States and parameters must therefore be added before the transitions that use them.
bool AnimatorController::add_transition(Transition transition) {
    const auto state_ok = [&](StateId s) { return s.index >= 0 && s.index < state_count(); };
    // Built before the index check below; `state_name` gives an empty text for an unknown state,
    // so this does not read out of range.
    const std::string from = transition.from == kAnyState ? "any state" : "\"" + state_name(transition.from) + "\"";
    const std::string where = "Animator \"" + owner_ + "\": transition from " + from + " to \"" +
                              state_name(transition.to) + "\"";
    if ((transition.from != kAnyState && !state_ok(transition.from)) || !state_ok(transition.to)) {
        log::error("Animator \"" + owner_ + "\": a transition names a state that does not exist; it is left out");
        return false;
    }
    // The negated test refuses NaN along with negative values.
    if (transition.exit_time && !(*transition.exit_time >= 0.0f)) {
        log::error(where + " has a negative exit time; it is left out");
        return false;
    }
    for (const Condition& condition : transition.conditions) {
        if (!condition_fits(condition)) {
            // Tells a wrong test from a missing parameter, whose name could not be looked up for
            // the message.
            const bool known = condition.parameter.index >= 0 &&
                               condition.parameter.index < static_cast<int>(parameters_.size());
            const std::string what =
                known ? "condition \"" + parameters_[condition.parameter.index].name + "\" cannot test " +
                            mode_name(condition.mode) + " (it is " +
                            kind_name(parameters_[condition.parameter.index].kind) + ")"
                      : "a condition names a parameter that does not exist";
            log::error(where + ": " + what + "; it is left out");
            return false;
        }
    }
    const int index = static_cast<int>(transitions_.size());
    // The new transition may already be able to fire, so the next update has to test.
    settled_ = false;
    // The list is chosen before the transition is moved from, as it depends on `from`.
    auto& list = transition.from == kAnyState ? any_state_transitions_
                                               : transitions_by_state_[transition.from.index];
    transitions_.push_back(std::move(transition));
    // Indexes stay valid when the vector of transitions grows. Their order is the priority: what
    // was added first is tested first.
    list.push_back(index);
    return true;
}

bool AnimatorController::condition_fits(const Condition& condition) const {
    const int i = condition.parameter.index;
    if (i < 0 || i >= static_cast<int>(parameters_.size())) return false;
    return mode_fits(condition.mode, parameters_[i].kind);
}

ParameterId AnimatorController::parameter(std::string_view name) const {
    if (const auto found = parameter_names_.find(name); found != parameter_names_.end()) {
        return ParameterId{found->second};
    }
    warn_once(std::string(name), "Animator \"" + owner_ + "\": no parameter \"" + std::string(name) +
                                     "\"; the call is ignored");
    return {};
}

StateId AnimatorController::find_state(std::string_view name) const {
    const auto found = state_names_.find(name);
    return found == state_names_.end() ? StateId{} : StateId{found->second};
}

const std::string& AnimatorController::state_name(StateId state) const {
    if (state.index < 0 || state.index >= state_count()) return no_name();
    return states_[state.index].name;
}

float AnimatorController::state_length(StateId state) const {
    if (state.index < 0 || state.index >= state_count()) return 0.0f;
    return states_[state.index].length;
}

// --- parameters ---

void AnimatorController::warn_once(std::string key, const std::string& text) const {
    // `insert` reports true just for a new key, so a mistake repeated every frame logs once.
    if (warned_.insert(std::move(key)).second) log::warning(text);
}

// Returns null for a bad id or another kind; the getters turn that into 0 or false, and `write`
// does nothing.
const AnimatorController::Parameter* AnimatorController::checked(ParameterId id, ParameterKind kind) const {
    if (id.index < 0 || id.index >= static_cast<int>(parameters_.size())) return nullptr;
    const Parameter& p = parameters_[id.index];
    if (p.kind == kind) return &p;
    // The key joins the name and the requested kind, so each wrong kind gets its own warning,
    // apart from the one for an unknown name.
    warn_once(p.name + '\n' + kind_name(kind), "Animator \"" + owner_ + "\": parameter \"" + p.name + "\" is " +
                                                    kind_name(p.kind) + ", not " + kind_name(kind) +
                                                    "; the call is ignored");
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::checked(std::string_view name, ParameterKind kind) const {
    return checked(parameter(name), kind);
}

// Every kind is held as a double, which represents a 32-bit int exactly.
void AnimatorController::write(ParameterId id, ParameterKind kind, double value) {
    if (!checked(id, kind)) return;
    double& held = parameters_[id.index].value;
    // Writing the same value again, as callers may do every frame, keeps the machine settled and
    // the transition tests skipped.
    if (held != value) settled_ = false;
    held = value;
}

void AnimatorController::write(std::string_view name, ParameterKind kind, double value) {
    write(parameter(name), kind, value);
}

void AnimatorController::set_integer(std::string_view name, int value) { write(name, ParameterKind::integer, value); }
void AnimatorController::set_float(std::string_view name, float value) { write(name, ParameterKind::floating, value); }
void AnimatorController::set_bool(std::string_view name, bool value) { write(name, ParameterKind::boolean, value); }
// A trigger is held as 1 until a transition that tests it fires or it is reset; setting it twice
// before that counts once.
void AnimatorController::set_trigger(std::string_view name) { write(name, ParameterKind::trigger, 1.0); }
void AnimatorController::reset_trigger(std::string_view name) { write(name, ParameterKind::trigger, 0.0); }
void AnimatorController::set_integer(ParameterId id, int value) { write(id, ParameterKind::integer, value); }
void AnimatorController::set_float(ParameterId id, float value) { write(id, ParameterKind::floating, value); }
void AnimatorController::set_bool(ParameterId id, bool value) { write(id, ParameterKind::boolean, value); }
void AnimatorController::set_trigger(ParameterId id) { write(id, ParameterKind::trigger, 1.0); }
void AnimatorController::reset_trigger(ParameterId id) { write(id, ParameterKind::trigger, 0.0); }

int AnimatorController::get_integer(ParameterId id) const {
    const Parameter* p = checked(id, ParameterKind::integer);
    return p ? static_cast<int>(p->value) : 0;
}
float AnimatorController::get_float(ParameterId id) const {
    const Parameter* p = checked(id, ParameterKind::floating);
    return p ? static_cast<float>(p->value) : 0.0f;
}
bool AnimatorController::get_bool(ParameterId id) const {
    const Parameter* p = checked(id, ParameterKind::boolean);
    return p && p->value != 0.0;
}
bool AnimatorController::is_trigger_set(ParameterId id) const {
    const Parameter* p = checked(id, ParameterKind::trigger);
    return p && p->value != 0.0;
}
int AnimatorController::get_integer(std::string_view name) const { return get_integer(parameter(name)); }
float AnimatorController::get_float(std::string_view name) const { return get_float(parameter(name)); }
bool AnimatorController::get_bool(std::string_view name) const { return get_bool(parameter(name)); }
bool AnimatorController::is_trigger_set(std::string_view name) const { return is_trigger_set(parameter(name)); }

// --- running ---

void AnimatorController::update(float dt) {
    if (!enabled_ || states_.empty()) return;
    const float step = dt * speed_;
    // The window starts where the last update ended. Just after entry it starts at -1, so that a
    // looping state can still meet an exit time of 0: floor(-1 - 0) + 1 = 0, while a start of 0
    // would push it on to 1.
    window_start_ = just_entered_ ? -1.0f : normalized_time();
    just_entered_ = false;
    time_ += step * current_speed_;
    if (in_transition()) {
        // The state being left keeps playing at its own speed during a fade, while the fade clock
        // ignores the speed of both states.
        previous_state_time_ += step * states_[previous_.index].speed;
        fade_elapsed_ += step;
        if (fade_elapsed_ >= fade_duration_) {
            fade_duration_ = 0.0f;
            previous_ = {};
        }
    }
    // Conditions read only the parameters and the state; until one of them changes they give the
    // same answer, and an exit time cannot be met before the clip's clock reaches it.
    if (settled_ && normalized_time() < settled_until_) return;
    // At most one transition fires per update: the current state's own list is not tried once an
    // any-state transition has fired.
    const bool fired =
        try_transitions(any_state_transitions_) || try_transitions(transitions_by_state_[current_.index]);
    settled_ = !fired;
    // After a fruitless test, the earliest exit time is the next moment at which time alone can
    // change the answer.
    if (settled_) settled_until_ = first_exit_time();
}

// Infinity means no exit time applies, so the machine rests until a parameter or the state
// changes. Minus infinity means it never rests. With exit times 0.5 and 0.9 in a state that does
// not loop, testing resumes at 0.5.
float AnimatorController::first_exit_time() const {
    float first = std::numeric_limits<float>::infinity();
    const auto note = [&](int index) {
        if (const auto& exit = transitions_[index].exit_time) first = std::min(first, *exit);
    };
    std::ranges::for_each(any_state_transitions_, note);
    std::ranges::for_each(transitions_by_state_[current_.index], note);
    // A looping state meets its exit times again every loop: those are tested every frame.
    if (states_[current_.index].looping && first != std::numeric_limits<float>::infinity()) {
        return -std::numeric_limits<float>::infinity();
    }
    return first;
}

bool AnimatorController::try_transitions(const std::vector<int>& candidates) {
    for (const int index : candidates) {
        const Transition& transition = transitions_[index];
        if (can_fire(transition)) {
            fire(transition);
            // Stops here because firing has changed the current state, and the remaining
            // candidates belong to the old one.
            return true;
        }
    }
    return false;
}

bool AnimatorController::can_fire(const Transition& transition) const {
    // Without this, an any-state transition whose bool stays true would restart its own target on
    // every update.
    if (transition.from == kAnyState && transition.to == current_ && !transition.can_transition_to_self) {
        return false;
    }
    if (transition.exit_time && !exit_time_reached(transition)) return false;
    // With no conditions this is true, so such a transition fires at its exit time, or at the next
    // test if it has none.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const Condition& c) { return condition_holds(c); });
}

// Without looping, the exit time stays reached once passed. When looping, it counts just in the
// update that crosses it: with exit 0.75, a window from 1.7 to 1.8 gives next = 1.75 and passes;
// from 1.8 to 1.9 gives 2.75 and does not.
bool AnimatorController::exit_time_reached(const Transition& transition) const {
    const float exit = *transition.exit_time;
    const float now = normalized_time();
    if (!states_[current_.index].looping) return now >= exit;
    // A looping state passes its exit time once per loop: exit, exit + 1, exit + 2, ...
    const float next = exit + std::max(0.0f, std::floor(window_start_ - exit) + 1.0f);
    return next <= now;
}

bool AnimatorController::condition_holds(const Condition& condition) const {
    // The index needs no check here, since `add_transition` refused conditions with unknown
    // parameters.
    const double value = parameters_[condition.parameter.index].value;
    const double threshold = condition.threshold;
    switch (condition.mode) {
        case ConditionMode::equals: return value == threshold;
        case ConditionMode::not_equals: return value != threshold;
        case ConditionMode::greater: return value > threshold;
        case ConditionMode::less: return value < threshold;
        case ConditionMode::is_true:
        case ConditionMode::trigger: return value != 0.0;
        case ConditionMode::is_false: return value == 0.0;
    }
    return false;
}

void AnimatorController::fire(const Transition& transition) {
    for (const Condition& condition : transition.conditions) {
        // Triggers are used up by the transition that fires, not by one that was tested and
        // failed. Writing past `write` is fine for the settled flag because `enter` clears it.
        if (condition.mode == ConditionMode::trigger) parameters_[condition.parameter.index].value = 0.0;
    }
    enter(transition.to, transition.duration);
}

// A fade needs a positive duration and a state to leave. Entering during a fade replaces
// `previous_` with the state now being left, so the older one drops out at once.
void AnimatorController::enter(StateId state, float fade_seconds) {
    if (fade_seconds > 0.0f && current_.valid()) {
        // The outgoing state and its clock are saved before both are overwritten below.
        previous_ = current_;
        previous_state_time_ = time_;
        fade_duration_ = fade_seconds;
        fade_elapsed_ = 0.0f;
    } else {
        previous_ = {};
        fade_duration_ = 0.0f;
    }
    current_ = state;
    // Length and speed are copied so the per-frame code need not look up the state.
    current_length_ = states_[state.index].length;
    current_speed_ = states_[state.index].speed;
    time_ = 0.0f;
    just_entered_ = true;
    settled_ = false;
}

// An id out of range is ignored. A valid one starts its state from time 0, even if it is already
// current, and ends a running fade.
void AnimatorController::play(StateId state) {
    if (state.index >= 0 && state.index < state_count()) enter(state, 0.0f);
}

void AnimatorController::crossfade(StateId state, float seconds) {
    if (state.index >= 0 && state.index < state_count()) enter(state, seconds);
}

// Restores parameters and returns to the first state. The settled flag is cleared by `enter`.
void AnimatorController::reset() {
    for (Parameter& p : parameters_) p.value = p.initial;
    current_ = {};
    if (!states_.empty()) enter(StateId{0}, 0.0f);
}

// Not limited to 1: 3 s into a 2 s state gives 1.5, and for a looping state the whole part counts
// finished loops, which `exit_time_reached` relies on.
float AnimatorController::normalized_time() const {
    if (!current_.valid()) return 0.0f;
    return time_ / current_length_;
}

float AnimatorController::previous_normalized_time() const {
    if (!in_transition()) return 0.0f;
    return previous_state_time_ / states_[previous_.index].length;
}

// The share of the current state in the blend: 0.1 s into a 0.4 s fade gives 0.25, and without a
// fade it is 1.
float AnimatorController::fade_weight() const {
    if (!in_transition()) return 1.0f;
    return std::clamp(fade_elapsed_ / fade_duration_, 0.0f, 1.0f);
}

}  // namespace rl
