#pragma once
// Scene: the objects of one loaded scene file (or of the persistent scene).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/hook_list.h"
#include "platform/engine/object.h"

namespace rl {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// File the scene was loaded from (empty for scenes made in code).
    const std::string& path() const { return path_; }
    Engine& engine() const { return engine_; }
    /// True once the scene has been activated: its objects receive frame hooks.
    bool running() const { return running_; }

    Object& create_object(std::string name, Object* parent = nullptr);
    Object& add_root(std::unique_ptr<Object> object);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    /// An object by path from the scene's roots ("Village/Church/Door"), or nullptr.
    Object* find(std::string_view path) const;

    /// Calls `visit(Object&)` for every object, parents before children, in file order.
    template <class F>
    void for_each_object(F&& visit) const {
        for (const auto& root : roots_) visit_tree(*root, visit);
    }

    /// The first object, parents before children in file order, for which `match(Object&)` is
    /// true; hidden branches are skipped unless `include_inactive`.
    template <class F>
    Object* find_first(F&& match, bool include_inactive) const {
        for (const auto& root : roots_) {
            if (Object* found = find_in_tree(*root, match, include_inactive)) return found;
        }
        return nullptr;
    }

    // ---- used by the engine ----
    /// Runs on_create and on_enable of every component in its type's execution order, then in
    /// hierarchy order.
    void activate();
    /// on_disable and on_destroy for every object; the objects are freed with the scene.
    void unload();
    std::unique_ptr<Object> release_root(Object& root);
    void add_running(Component& component);
    void remove_running(Component& component);
    /// The running components that override `hook`.
    HookList& hook_list(FrameHook hook) { return hooks_[static_cast<int>(hook)]; }
    /// Runs the on_starts that are due, in execution order, then in the order the components
    /// became active; those made meanwhile start in the same pass.
    void run_pending_starts();
    /// Drops the holes left by components that stopped running.
    void compact_running();

private:
    template <class F>
    static Object* find_in_tree(Object& object, F& match, bool include_inactive) {
        if (!include_inactive && !object.active_self()) return nullptr;
        if (match(object)) return &object;
        for (std::size_t i = 0; i < object.children().size(); ++i) {
            if (Object* found = find_in_tree(*object.children()[i], match, include_inactive)) return found;
        }
        return nullptr;
    }
    template <class F>
    static void visit_tree(Object& object, F& visit) {
        visit(object);
        for (std::size_t i = 0; i < object.children().size(); ++i) visit_tree(*object.children()[i], visit);
    }

    Engine& engine_;
    std::string name_;
    std::string path_;
    bool running_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
    HookList hooks_[kFrameHookCount];
    std::vector<Handle> pending_starts_;
};

}  // namespace rl
