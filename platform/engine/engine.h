#pragma once
// Engine: owns time, random, scenes, routines and the systems, and runs a frame in the order:
// input → time → pending on_starts → physics → pointer events → on_update → routines and delayed
// calls → agents and animators → on_late_update → audio → on_gui → render → destroys → scene switch.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/services.h"
#include "platform/engine/time.h"

namespace rl {

struct EngineSettings {
    std::filesystem::path asset_root = "assets";
    std::filesystem::path data_dir{};        ///< empty: nothing is written
    float fixed_frame_time = 1.0f / 60.0f;   ///< headless frames
    std::uint32_t seed = 5489u;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (one at a time), or nullptr.
    static Engine* current();

    const EngineSettings& settings() const { return settings_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Application& application() { return application_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    PrefabLibrary& prefabs() { return *prefabs_; }

    // ---- outside services ----
    Services& services() { return services_; }
    /// Installs the one T (owned by the engine, or borrowed when given by reference).
    template <class T>
    T& provide(std::unique_ptr<T> service) { return services_.provide<T>(std::move(service)); }
    template <class T>
    T& provide(T& service) { return services_.provide<T>(service); }
    /// The installed T, or its fallback (see Services::get).
    template <class T>
    T& service() { return services_.get<T>(); }

    /// One frame of the fixed frame time.
    void frame() { frame(settings_.fixed_frame_time); }
    /// One frame that lasted `real_seconds`.
    void frame(float real_seconds);
    void run_frames(int count);
    /// True while frame() runs.
    bool in_frame() const { return in_frame_; }

    // ---- objects ----
    /// Copies `original` (and its children) into the active scene at this pose.
    Object& instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
    Object& instantiate(const Object& original, Object* parent = nullptr);
    /// Destroyed at the end of the frame.
    void destroy(Object& object);
    void destroy(Component& component);
    void keep_across_loads(Object& object);

    /// The first active object with this tag, or nullptr.
    Object* find_with_tag(std::string_view tag);
    std::vector<Object*> find_objects_with_tag(std::string_view tag);
    /// An active object by name, or by path when the text holds a '/'.
    Object* find(std::string_view name_or_path);
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false);
    /// The first component of type T in scene order; stops at the first match.
    template <class T>
    T* find_object_of_type(bool include_inactive = false);

    // ---- systems ----
    /// The system of type S, made on first use as S(Engine&).
    template <class S>
    S& system();
    template <class S>
    S* find_system();

    /// Runs a hook, logging an exception with the object and component instead of stopping.
    template <class F>
    void guarded(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            report_exception(component, hook, e.what());
        } catch (...) {
            report_exception(component, hook, "unknown exception");
        }
    }
    void report_exception(Component& component, const char* hook, const char* what);
    /// Tells the systems that a scene is going away.
    void for_each_system_unloaded(Scene& scene);

private:
    void run_starts();
    void run_hook(FrameHook hook);
    void destroy_pending();
    void for_each_system(const std::function<void(EngineSystem&)>& call);

    EngineSettings settings_;
    Services services_;  // outlives the scenes: on_destroy hooks may still use a service
    Time time_;
    Random random_;
    Application application_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systems_by_type_;
    std::vector<Handle> pending_object_destroys_;
    std::vector<Handle> pending_component_destroys_;
    bool in_frame_ = false;
};

template <class T>
std::vector<T*> Engine::find_objects_of_type(bool include_inactive) {
    std::vector<T*> found;
    for (Scene* scene : scenes_->running_scenes()) {
        scene->for_each_object([&](Object& o) {
            if (o.is_destroy_pending() || (!include_inactive && !o.active_in_hierarchy())) return;
            for (T* t : o.get_components<T>()) found.push_back(t);
        });
    }
    return found;
}

template <class T>
T* Engine::find_object_of_type(bool include_inactive) {
    T* found = nullptr;
    for (Scene* scene : scenes_->running_scenes()) {
        scene->find_first(
            [&found](Object& o) {
                if (!o.is_destroy_pending()) found = o.get_component<T>();
                return found != nullptr;
            },
            include_inactive);
        if (found) return found;
    }
    return nullptr;
}

template <class S>
S& Engine::system() {
    if (S* existing = find_system<S>()) return *existing;
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    systems_by_type_[typeid(S)] = made.get();
    systems_.push_back(std::move(made));
    return ref;
}

template <class S>
S* Engine::find_system() {
    auto it = systems_by_type_.find(typeid(S));
    return it == systems_by_type_.end() ? nullptr : static_cast<S*>(it->second);
}

}  // namespace rl
