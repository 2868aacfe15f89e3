/*
 * Drives the game frame by frame and carries out the creation, search and removal of objects. A
 * frame passes through the systems, the running scenes' hook lists and the routine scheduler in a
 * fixed order. Destroying something only queues its handle; the queues are worked off near the end
 * of the frame, so hooks that run before then can still use the target, while the searches skip
 * objects already marked. An exception in a frame hook is logged for its component and the pass
 * goes on with the next one.
 */
#include "platform/engine/engine.h"

#include "platform/engine/log.h"
#include "platform/engine/object_cloner.h"

namespace rl {
namespace {
Engine* current_engine = nullptr;
}

// settings_ is declared first in the class, so the seed and asset root are in place for the
// members built from them.
Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      prefabs_(std::make_unique<PrefabLibrary>(settings_.asset_root)),
      routines_(std::make_unique<RoutineScheduler>(time_)) {
    current_engine = this;
    // The scene manager receives this engine, so it is built last, when the other members exist
    // and current() already answers.
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    scenes_->unload_all();  // on_destroy hooks may still reach the scenes and the routines
    scenes_.reset();
    // The type map holds bare pointers to the systems, so it is emptied before their owner.
    systems_by_type_.clear();
    systems_.clear();
    prefabs_.reset();
    routines_.reset();
    // A newer engine may have taken the slot, and its pointer must survive this destructor.
    if (current_engine == this) current_engine = nullptr;
}

Engine* Engine::current() { return current_engine; }

void Engine::for_each_system(const std::function<void(EngineSystem&)>& call) {
    // Walks by index because a call may create another system through system(), and that push_back
    // can reallocate the vector. The newcomer is visited in the same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

void Engine::for_each_system_unloaded(Scene& scene) {
    for_each_system([&](EngineSystem& s) { s.scene_unloaded(scene); });
}

void Engine::frame(float real_seconds) {
    // The destructor clears in_frame_ even when a system throws out of the frame.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } in_frame(in_frame_);
    for_each_system([](EngineSystem& s) { s.input(); });
    time_.advance(real_seconds);
    scenes_->advance_loads();
    run_starts();
    // Read once after the clock advanced, so physics, animation and audio share one step even if a
    // hook changes the time in between.
    const float dt = time_.delta_time();
    for_each_system([dt](EngineSystem& s) { s.physics_step(dt); });
    for_each_system([](EngineSystem& s) { s.pointer_events(); });
    run_hook(FrameHook::update);
    routines_->run_due();
    for_each_system([dt](EngineSystem& s) { s.animate(dt); });
    run_hook(FrameHook::late_update);
    for_each_system([dt](EngineSystem& s) { s.audio(dt); });
    run_hook(FrameHook::gui);
    for_each_system([](EngineSystem& s) { s.render(); });
    destroy_pending();
    for (Scene* scene : scenes_->running_scenes()) scene->compact_running();
    scenes_->end_of_frame();
}

void Engine::run_frames(int count) {
    // Quit is tested before each frame, so a frame that requests it still completes. A count of
    // zero or less runs none.
    for (int i = 0; i < count && !application_.quit_requested(); ++i) frame();
}

void Engine::run_starts() {
    for (Scene* scene : scenes_->running_scenes()) scene->run_pending_starts();
}

void Engine::run_hook(FrameHook hook) {
    // Both tables are indexed by the FrameHook value, so their order must follow the enum.
    static constexpr const char* kNames[kFrameHookCount] = {"on_update", "on_late_update", "on_gui"};
    static constexpr void (Component::*kHooks[kFrameHookCount])() = {&Component::on_update, &Component::on_late_update,
                                                                     &Component::on_gui};
    const char* name = kNames[static_cast<int>(hook)];
    void (Component::*const call)() = kHooks[static_cast<int>(hook)];
    for (Scene* scene : scenes_->running_scenes()) {
        scene->hook_list(hook).for_each([&](Component& c) {
            // A component enabled during this pass can be in the list before its on_start has run;
            // it is passed over until then.
            if (c.started_) guarded(c, name, [&c, call] { (c.*call)(); });
        });
    }
}

void Engine::report_exception(Component& component, const char* hook, const char* what) {
    log::error(std::string("exception in ") + hook + " of " + component.type().name + " on '" +
               component.object().path() + "': " + what);
}

Object& Engine::instantiate(const Object& original, Object* parent) {
    return instantiate(original, original.transform().local_position(), original.transform().local_rotation(), parent);
}

Object& Engine::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    std::unique_ptr<Object> copy = ObjectCloner().clone(original);
    copy->set_name(original.name() + "(Clone)");
    Object& ref = parent ? parent->adopt(std::move(copy)) : scenes_->active_scene().add_root(std::move(copy));
    ref.transform().set_position(position);
    ref.transform().set_rotation(rotation);
    // Activation comes last so that the hooks it triggers see the copy with its name, parent and
    // pose set. A copy placed under a parent outside a running scene is not activated here.
    if (ref.scene() && ref.scene()->running() && ref.active_in_hierarchy()) ref.propagate_activation(true);
    return ref;
}

void Engine::destroy(Object& object) {
    if (object.destroy_pending_) return;
    if (object.scene() == nullptr && object.parent() == nullptr) {
        log::error("object '" + object.name() + "' is a template outside every scene and was not destroyed");
        return;
    }
    // The flag turns a second destroy() of the same object into a no-op and hides it from the
    // searches below.
    object.destroy_pending_ = true;
    pending_object_destroys_.push_back(object.handle());
}

void Engine::destroy(Component& component) { pending_component_destroys_.push_back(component.handle()); }

void Engine::destroy_pending() {
    // Both queues are walked by index because on_destroy may add to them, and such additions are
    // handled in the same loop. A component queued while the objects are torn down lands in the
    // list already cleared and waits for the next frame.
    for (std::size_t i = 0; i < pending_component_destroys_.size(); ++i) {
        auto* c = static_cast<Component*>(LiveTable::get(pending_component_destroys_[i]));
        if (c == nullptr) continue;
        c->tear_down();
        std::erase_if(c->object_->components_, [c](const auto& owned) { return owned.get() == c; });
    }
    pending_component_destroys_.clear();
    for (std::size_t i = 0; i < pending_object_destroys_.size(); ++i) {
        auto* o = static_cast<Object*>(LiveTable::get(pending_object_destroys_[i]));
        if (o == nullptr) continue;
        std::vector<Object*> tree;
        std::function<void(Object&)> collect = [&](Object& node) {
            tree.push_back(&node);
            for (const auto& child : node.children_) collect(*child);
        };
        collect(*o);
        // Hooks run for the whole subtree, parents before children, before any of it is freed, so
        // on_destroy can still reach the other objects in the tree.
        for (Object* node : tree) {
            for (std::size_t k = 0; k < node->components_.size(); ++k) node->components_[k]->tear_down();
        }
        // Takes ownership so that the subtree is freed when this iteration ends.
        const std::unique_ptr<Object> owned = o->detach_from_parent();
    }
    pending_object_destroys_.clear();
}

void Engine::keep_across_loads(Object& object) {
    // Only a root can be handed from scene to scene, so a child is first lifted out of its parent.
    if (object.parent() != nullptr) object.set_parent(nullptr);
    Scene& persistent = scenes_->persistent_scene();
    if (object.scene() == &persistent || object.scene() == nullptr) return;
    persistent.add_root(object.scene()->release_root(object));
}

Object* Engine::find_with_tag(std::string_view tag) {
    Object* found = nullptr;
    for (Scene* scene : scenes_->running_scenes()) {
        scene->for_each_object([&](Object& o) {
            // The walk does not stop at a match, so the null test is what keeps the first one.
            if (found == nullptr && o.compare_tag(tag) && !o.destroy_pending_ && o.active_in_hierarchy()) found = &o;
        });
        if (found) break;
    }
    return found;
}

std::vector<Object*> Engine::find_objects_with_tag(std::string_view tag) {
    std::vector<Object*> found;
    for (Scene* scene : scenes_->running_scenes()) {
        scene->for_each_object([&](Object& o) {
            if (o.compare_tag(tag) && !o.destroy_pending_ && o.active_in_hierarchy()) found.push_back(&o);
        });
    }
    return found;
}

Object* Engine::find(std::string_view name_or_path) {
    const bool is_path = name_or_path.find('/') != std::string_view::npos;
    for (Scene* scene : scenes_->running_scenes()) {
        Object* found = nullptr;
        if (is_path) {
            found = scene->find(name_or_path);
            // A path gives one candidate per scene; if that one is inactive or being destroyed,
            // the search moves on to the next scene.
            if (found && (found->destroy_pending_ || !found->active_in_hierarchy())) found = nullptr;
        } else {
            scene->for_each_object([&](Object& o) {
                if (found == nullptr && o.name() == name_or_path && !o.destroy_pending_ && o.active_in_hierarchy()) {
                    found = &o;
                }
            });
        }
        if (found) return found;
    }
    return nullptr;
}

}  // namespace rl
