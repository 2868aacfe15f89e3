#pragma once
// An animator's logic: named parameters, states with clip lengths, and the transitions
// between them. No pose is computed here; SoldierPose and the renderer read the state.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rl {

enum class ParameterKind { integer, floating, boolean, trigger };

/// Handle of a parameter, valid for the controller that made it.
struct ParameterId {
    int index = -1;
    bool valid() const { return index >= 0; }
    bool operator==(const ParameterId&) const = default;
};

/// Handle of a state, valid for the controller that made it.
struct StateId {
    int index = -1;
    bool valid() const { return index >= 0; }
    bool operator==(const StateId&) const = default;
};

/// Stands for every state as the source of a transition.
inline constexpr StateId kAnyState{-2};

enum class ConditionMode {
    equals,      ///< int parameter == threshold
    not_equals,  ///< int parameter != threshold
    greater,     ///< int or float parameter > threshold
    less,        ///< int or float parameter < threshold
    is_true,     ///< bool parameter
    is_false,    ///< bool parameter
    trigger,     ///< trigger parameter is set (consumed when the transition fires)
};

struct Condition {
    ParameterId parameter;
    ConditionMode mode = ConditionMode::is_true;
    float threshold = 0.0f;
};

struct Transition {
    StateId from = kAnyState;  ///< kAnyState unless set
    StateId to;
    /// All must hold. A transition with no conditions and no exit time fires at once.
    std::vector<Condition> conditions;
    /// Normalised time of `from` after which the transition may fire (0.9 = 90 % of the clip).
    /// On a looping state it comes round again each loop.
    std::optional<float> exit_time{};
    /// Cross-fade time in seconds; 0 switches at once.
    float duration = 0.0f;
    /// Only for kAnyState transitions: may re-enter the state it is already in.
    bool can_transition_to_self = false;
};

class AnimatorController {
public:
    /// `owner` names the animator in warnings (e.g. the object's path).
    explicit AnimatorController(std::string owner = "animator");

    // --- building (names are interned here, once) ---
    ParameterId add_parameter(std::string_view name, ParameterKind kind, float initial = 0.0f);
    /// The first state added is the default state. Length in seconds, > 0 (else 1 s is used).
    StateId add_state(std::string_view name, float length_seconds, bool looping, float speed = 1.0f);
    /// Checks that the states exist and every condition fits its parameter's kind; a bad
    /// transition is logged as an error naming the states and is not added.
    bool add_transition(Transition transition);

    /// Handle by name; an unknown name logs a warning once and gives an invalid handle.
    ParameterId parameter(std::string_view name) const;
    /// Handle by name without a warning; invalid when there is none.
    StateId find_state(std::string_view name) const;
    const std::string& state_name(StateId state) const;
    float state_length(StateId state) const;

    // --- parameters: unknown names or the wrong kind log a warning once and are ignored ---
    void set_integer(std::string_view name, int value);
    void set_float(std::string_view name, float value);
    void set_bool(std::string_view name, bool value);
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    int get_integer(std::string_view name) const;
    float get_float(std::string_view name) const;
    bool get_bool(std::string_view name) const;
    /// True while a trigger is set and not yet consumed by a transition.
    bool is_trigger_set(std::string_view name) const;

    void set_integer(ParameterId id, int value);
    void set_float(ParameterId id, float value);
    void set_bool(ParameterId id, bool value);
    void set_trigger(ParameterId id);
    void reset_trigger(ParameterId id);
    int get_integer(ParameterId id) const;
    float get_float(ParameterId id) const;
    bool get_bool(ParameterId id) const;
    bool is_trigger_set(ParameterId id) const;

    // --- running ---
    /// Advances the state's time by dt × speed and fires at most one transition.
    /// Nothing happens while disabled.
    void update(float dt);
    /// Switches to `state` at once, from its start.
    void play(StateId state);
    /// Fades from the current state into `state` over `seconds`.
    void crossfade(StateId state, float seconds);
    /// Back to the default state at time 0, every parameter at its initial value.
    void reset();

    /// The state being entered counts as current as soon as a transition fires.
    StateId current_state() const { return current_; }
    const std::string& current_state_name() const { return state_name(current_); }
    bool is_in_state(StateId state) const { return current_ == state; }
    /// Seconds of clip time spent in the current state (scaled by the speeds).
    float state_time() const { return time_; }
    /// state_time / length: 1 at the end of one play; keeps growing (loops or past the end).
    float normalized_time() const;

    /// A cross-fade is running from previous_state() into current_state().
    bool in_transition() const { return fade_duration_ > 0.0f; }
    StateId previous_state() const { return previous_; }
    float previous_normalized_time() const;
    /// Weight of the current state, 0..1 (1 when no fade runs).
    float fade_weight() const;

    float speed() const { return speed_; }
    /// Playback speed of the whole animator (1 = normal, 0 = frozen but transitions still run).
    void set_speed(float speed) { speed_ = speed; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    int state_count() const { return static_cast<int>(states_.size()); }
    const std::string& owner() const { return owner_; }

private:
    struct Parameter {
        std::string name;
        ParameterKind kind;
        double initial;
        double value;  // ints and bools live here too; a double holds every int exactly
    };
    struct State {
        std::string name;
        float length;
        bool looping;
        float speed;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    const Parameter* checked(ParameterId id, ParameterKind kind) const;
    const Parameter* checked(std::string_view name, ParameterKind kind) const;
    void write(ParameterId id, ParameterKind kind, double value);
    void write(std::string_view name, ParameterKind kind, double value);
    void warn_once(std::string key, const std::string& text) const;
    bool condition_fits(const Condition& condition) const;
    bool condition_holds(const Condition& condition) const;
    bool exit_time_reached(const Transition& transition) const;
    bool can_fire(const Transition& transition) const;
    void fire(const Transition& transition);
    void enter(StateId state, float fade_seconds);
    bool try_transitions(const std::vector<int>& candidates);
    /// The earliest normalised time at which a transition open from the current state can meet
    /// its exit time: infinite without one, minus infinite on a looping state.
    float first_exit_time() const;

    std::string owner_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> any_state_transitions_;
    std::vector<std::vector<int>> transitions_by_state_;
    NameMap parameter_names_;
    NameMap state_names_;
    mutable std::unordered_set<std::string> warned_;  // so each fault is logged once

    StateId current_;
    float current_length_ = 1.0f;  // the current state's, kept here for the per-frame advance
    float current_speed_ = 1.0f;
    float time_ = 0.0f;
    float window_start_ = -1.0f;  // normalised time before the last advance (exit times)
    bool just_entered_ = true;
    bool settled_ = false;  // the last test fired nothing and nothing it reads has changed since
    float settled_until_ = 0.0f;  // normalised time from which an exit time may let one fire
    StateId previous_;
    float previous_state_time_ = 0.0f;
    float fade_duration_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    float speed_ = 1.0f;
    bool enabled_ = true;
};

}  // namespace rl
