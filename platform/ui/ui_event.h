#pragma once
// UiEvent: what a button click, a toggle or a slider change calls. The scene binds a list of
// calls, each a method by name on a target object's components with at most one argument:
//   "on_click": [{"target": "Canvas/Menu", "method": "play_btn_presssed"},
//                {"target": "Canvas/Menu", "method": "music_clicked", "argument": {"object": "Canvas/Music/Label"}}]
// An argument is true/false, a number, a string or {"object": path}; a call without one gets the
// event's own value (a slider's value, a toggle's state). Code may add listeners at run time.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/name_id.h"
#include "platform/engine/reflect.h"
#include "platform/engine/value.h"

namespace rl {

/// One call bound in the scene.
struct UiCall {
    Ref<Object> target;
    std::string component;  ///< a type name to call only that component; empty: every one with the method
    std::string method;
    Value argument;         ///< none: the event's own value is passed
    NameId method_id;       ///< `method`, interned
};

class UiEvent {
public:
    using Listener = std::function<void(const Value&)>;

    /// Runs every bound call, then every listener. `value` is the event's own value.
    void invoke(const Value& value = {}) const;

    void add_call(UiCall call);
    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Forgets every call and listener, those bound in the scene included.
    void remove_all_listeners();
    const std::vector<UiCall>& calls() const { return calls_; }
    std::size_t listener_count() const { return calls_.size() + listeners_.size(); }

    /// Why `call` cannot run on its target (no such method, no such component), or empty.
    static std::string check(const UiCall& call);

private:
    friend struct FieldCodec<UiEvent>;
    std::vector<UiCall> calls_;
    std::vector<Listener> listeners_;
};

/// A UiEvent field: an array of calls. Run-time listeners are not copied by instantiate.
template <>
struct FieldCodec<UiEvent> {
    static void read(UiEvent& v, const SceneNode& n, LoadContext& c);
    static void copy(UiEvent& to, const UiEvent& from, const CloneMap& map);
};

}  // namespace rl
