/*
 * Owns the mesh and crowd of one surface, and a list of agents that outlives both. The mesh is
 * built when first needed, by animate() once there are agents or by a direct call to
 * ensure_built(), and waiting agents are then attached. Each frame pushes the agents' parameters,
 * runs the fixed crowd steps that are due and moves the agents by the fraction left over. Changing
 * the surface tears down mesh and crowd.
 */
#include "platform/nav/nav_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace rl {
namespace {
constexpr int kMaxAgents = 512;
}

NavSystem::~NavSystem() { clear(); }

// Agents let go before the crowd is destroyed, and the crowd goes before the mesh it was built on.
// The agents stay listed, so ensure_built() can attach them to the next crowd.
void NavSystem::clear() {
    for (NavAgent* agent : agents_) agent->detach();
    crowd_.reset();
    mesh_.reset();
    build_failed_ = false;
    loaded_from_cache_ = false;
}

void NavSystem::add_surface(NavMeshSurface& surface) {
    if (surface_ != nullptr && surface_ != &surface) {
        log::warning("a second NavMeshSurface on '" + surface.object().path() + "' replaces the one on '" +
                     surface_->object().path() + "'");
    }
    clear();
    surface_ = &surface;
}

void NavSystem::remove_surface(NavMeshSurface& surface) {
    // A surface that was already replaced must not tear down its successor's mesh.
    if (surface_ != &surface) return;
    clear();
    surface_ = nullptr;
}

NavGeometry NavSystem::gather_geometry() const {
    NavGeometry geometry;
    PhysicsSystem* physics = engine_.find_system<PhysicsSystem>();
    if (physics == nullptr) return geometry;
    for (const Collider* c : physics->colliders()) {
        if (c->nav_role == NavRole::ignore || !c->is_active_and_enabled()) continue;
        const Transform& t = c->transform();
        if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            const Vec3 scale = t.lossy_scale();
            // A negative scale mirrors the box, hence the abs: size 2 at scale -3 gives a half
            // extent of 3.
            geometry.add_box(NavBox{t.transform_point(box->center), glm::abs(box->size * scale) * 0.5f, t.rotation()});
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
            std::vector<std::uint32_t> indices(mesh->indices.begin(), mesh->indices.end());
            std::vector<Vec3> vertices;
            for (const Vec3& v : mesh->vertices) vertices.push_back(v + mesh->center);
            geometry.add_mesh(vertices, indices, t.world_matrix());
        }
    }
    return geometry;
}

bool NavSystem::ensure_built() {
    if (mesh_) return true;
    // A failed build is remembered until clear(), or animate() would retry and log it every frame.
    if (surface_ == nullptr || build_failed_) return false;
    const NavGeometry geometry = gather_geometry();
    if (geometry.empty()) {
        log::error("NavMeshSurface on '" + surface_->object().path() +
                   "': no collider is marked walkable (nav_role 1); the scene has no navigation mesh");
        build_failed_ = true;
        return false;
    }
    const NavBuildSettings settings = surface_->build_settings();
    const auto& data_dir = engine_.settings().data_dir;
    NavMeshResult result = surface_->use_cache && !data_dir.empty()
                               ? NavMesh::build_cached(geometry, settings, data_dir / "navmesh")
                               : NavMesh::build(geometry, settings);
    if (!result) {
        log::error("NavMeshSurface on '" + surface_->object().path() + "': the navigation mesh could not be built: " +
                   result.error);
        build_failed_ = true;
        return false;
    }
    loaded_from_cache_ = result.loaded_from_cache;
    mesh_ = std::move(result.mesh);
    NavCrowdSettings crowd_settings;
    crowd_settings.max_agents = kMaxAgents;
    crowd_ = std::make_unique<NavCrowd>(*mesh_, crowd_settings);
    for (NavAgent* agent : agents_) agent->attach(*crowd_);
    return true;
}

void NavSystem::add(NavAgent& agent) {
    // Adding an agent twice has no effect; otherwise it would be updated twice a frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    if (crowd_) agent.attach(*crowd_);
}

void NavSystem::remove(NavAgent& agent) {
    agent.detach();
    std::erase(agents_, &agent);
}

void NavSystem::animate(float delta_time) {
    // Without agents there is nothing to move, so the costly build is put off.
    if (!crowd_ && (agents_.empty() || !ensure_built())) return;
    for (NavAgent* agent : agents_) agent->push_params();
    const float blend = step_crowd(delta_time);
    for (NavAgent* agent : agents_) agent->follow_crowd(delta_time, blend);
}

float NavSystem::step_crowd(float delta_time) {
    // A little slack so that two 1/60 s frames make one step despite rounding.
    constexpr float kSlack = 1e-5f;
    if (std::isfinite(delta_time) && delta_time > 0.0f) crowd_time_ += delta_time;
    for (int steps = 0; crowd_time_ >= kCrowdStep - kSlack; ++steps) {
        // The rest of a long hitch is dropped: after a one-second frame four steps run and the
        // remaining time is forgotten.
        if (steps == kMaxCrowdSteps) {
            crowd_time_ = 0.0f;
            break;
        }
        // Before every step, so that the kept position is the one just before the latest step.
        for (NavAgent* agent : agents_) agent->keep_crowd_position();
        crowd_->update(kCrowdStep);
        // The slack can start a step slightly early, which would leave a tiny negative time.
        crowd_time_ = std::max(0.0f, crowd_time_ - kCrowdStep);
    }
    return std::clamp(crowd_time_ / kCrowdStep, 0.0f, 1.0f);
}

}  // namespace rl
