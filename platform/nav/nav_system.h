#pragma once
// The navigation mesh of the running scene and the crowd that moves its agents. The crowd steps
// at a fixed 30 Hz after the routines (its steering is the dearest work of a frame full of
// soldiers); the agents' objects glide between its last two steps every frame.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"

namespace rl {

class Engine;
class NavAgent;
class NavMeshSurface;

class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine) : engine_(engine) {}
    ~NavSystem() override;

    void add_surface(NavMeshSurface& surface);
    void remove_surface(NavMeshSurface& surface);
    void add(NavAgent& agent);
    void remove(NavAgent& agent);

    /// Builds the mesh now if a surface asks for one and it is not built yet; false without a mesh.
    bool ensure_built();
    const NavMesh* mesh() const { return mesh_ ? &*mesh_ : nullptr; }
    NavCrowd* crowd() { return crowd_.get(); }
    bool loaded_from_cache() const { return loaded_from_cache_; }
    /// The walkable and obstacle geometry of the running scenes' colliders.
    NavGeometry gather_geometry() const;

    void animate(float delta_time) override;

private:
    void clear();
    /// Runs the crowd's fixed steps that `delta_time` completes; the fraction of the next one.
    float step_crowd(float delta_time);

    static constexpr float kCrowdStep = 1.0f / 30.0f;  ///< seconds per crowd update
    static constexpr int kMaxCrowdSteps = 4;           ///< per frame, so a long hitch does not snowball

    Engine& engine_;
    NavMeshSurface* surface_ = nullptr;
    bool build_failed_ = false;
    bool loaded_from_cache_ = false;
    std::optional<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavAgent*> agents_;
    float crowd_time_ = 0.0f;  ///< seconds since the crowd's last step
};

}  // namespace rl
