#pragma once
// Component: the unit of game behaviour, attached to a scene object and driven by frame hooks.
#include <string_view>
#include <vector>

#include "platform/engine/live_table.h"
#include "platform/engine/name_id.h"
#include "platform/engine/routine.h"
#include "platform/engine/type_info.h"
#include "platform/engine/value.h"

namespace rl {

class Engine;
class Object;
class Random;
class Time;
class Transform;

enum class Receiver { optional, required };

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // ---- frame hooks (see the engine's frame order) ----
    virtual void on_create() {}       ///< once, the first time the object is active
    virtual void on_enable() {}       ///< each time it becomes enabled and active
    virtual void on_disable() {}      ///< each time it stops being so
    virtual void on_start() {}        ///< once, before its first on_update
    virtual void on_update() {}       ///< every frame
    virtual void on_late_update() {}  ///< after every on_update of the frame
    virtual void on_gui() {}          ///< every immediate-mode interface pass
    virtual void on_destroy() {}      ///< when destroyed or its scene is unloaded

    Object& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled, on an object active in the hierarchy of a running scene.
    bool is_active_and_enabled() const { return on_; }

    /// The engine running this component's scene; throws when the object is in no scene.
    Engine& engine() const;
    const Time& time() const;
    Random& random() const;

    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;

    /// Calls one of this component's own reflected methods by name after `seconds` of game time.
    void invoke(std::string_view method, float seconds);
    void cancel_invoke(std::string_view method = {});
    bool is_invoking(std::string_view method = {}) const;

    RoutineHandle start_routine(std::string_view name, Routine routine);
    RoutineHandle start_routine(NameId name, Routine routine);
    void stop_routine(std::string_view name);
    void stop_all_routines();

    /// Named message to this component's object.
    bool send_message(std::string_view name, const Value& argument = {}, Receiver receiver = Receiver::optional) const;

protected:
    /// The frame passes visit only the hooks a type overrides; this keeps a component out of them
    /// all (a base that overrides on_update for some of its kinds). Call it in the constructor.
    void skip_frame_hooks() { frame_hooks_ = false; }

private:
    friend class Object;
    friend class Engine;
    friend class Scene;
    friend class RoutineScheduler;

    void activate();     // the object became active in a running scene
    void deactivate();   // it stopped being so
    void start_if_due(); // runs on_start once
    void tear_down();    // destroy: on_disable, on_destroy, routines

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_{};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool on_ = false;
    bool destroyed_ = false;
    bool frame_hooks_ = true;
    int hook_index_[kFrameHookCount] = {-1, -1, -1};  // places in the scene's per-hook lists
    RoutineRecord* routines_ = nullptr;  // the routines it owns, newest first: stopping one looks at these only
};

}  // namespace rl
