#pragma once
// Agents that walk a navigation mesh, steering around each other (Detour's crowd).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/math.h"
#include "platform/nav/nav_mesh.h"

namespace rl {

/// Names one agent of one crowd. A removed agent's id stays invalid even when its slot is reused.
struct AgentId {
    std::int32_t slot = -1;
    std::uint32_t generation = 0;

    bool valid() const { return slot >= 0; }
    friend bool operator==(const AgentId&, const AgentId&) = default;
};

struct NavAgentParams {
    float radius = 0.5f;             ///< metres, in (0, NavCrowdSettings::max_agent_radius]
    float height = 2.0f;             ///< metres, > 0
    float speed = 3.5f;              ///< top speed, m/s, >= 0
    float acceleration = 8.0f;       ///< m/s², >= 0
    float stopping_distance = 0.0f;  ///< the agent arrives this far along its path from the destination, metres
    bool avoid_others = true;        ///< steer around other agents rather than only push them apart
};

struct NavCrowdSettings {
    int max_agents = 128;             ///< in [1, 4096]
    float max_agent_radius = 1.0f;    ///< metres; larger agent radii are cut to this
    /// Half size of the box in which an agent placed near the mesh finds its spot on it, metres.
    Vec3 placement_extents{1.0f, 2.0f, 1.0f};
    /// Half size of the box in which a destination off the mesh finds the nearest point on it, metres.
    Vec3 destination_extents{2.0f, 4.0f, 2.0f};
};

/// The crowd must not outlive the mesh it walks on (moving the NavMesh object is fine).
class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    NavCrowd(NavCrowd&&) noexcept;
    NavCrowd& operator=(NavCrowd&&) noexcept;
    ~NavCrowd();

    /// Places an agent at the mesh point nearest `position`. An invalid id when there is none
    /// within the placement extents or the crowd is full.
    AgentId add_agent(Vec3 position, const NavAgentParams& params = {});
    bool remove_agent(AgentId id);
    bool contains(AgentId id) const;
    int agent_count() const;

    /// Sends the agent towards the mesh point nearest `destination`; false (and nothing changes)
    /// when there is none. A stopped agent keeps still but remembers it.
    bool set_destination(AgentId id, Vec3 destination);
    /// The last destination accepted, even after arrival.
    std::optional<Vec3> destination(AgentId id) const;
    /// Forgets the destination; the agent brakes to a halt.
    bool reset_path(AgentId id);
    /// True from an accepted destination until arrival, reset_path or a path that cannot be found.
    /// An unreachable destination gives a path to the nearest reachable point.
    bool has_path(AgentId id) const;
    /// True while the path to the destination is still being searched.
    bool path_pending(AgentId id) const;
    /// Metres left along the path; 0 without a path. While the path is pending it is the
    /// straight-line distance.
    float remaining_distance(AgentId id) const;

    /// A stopped agent holds still at once and keeps its destination; unstopping resumes the path.
    bool set_stopped(AgentId id, bool stopped);
    bool is_stopped(AgentId id) const;

    /// False when the agent's polygon has gone from the mesh.
    bool is_on_mesh(AgentId id) const;
    Vec3 position(AgentId id) const;  ///< zero for an unknown id
    Vec3 velocity(AgentId id) const;  ///< m/s; zero for an unknown id
    /// Moves the agent to the mesh point nearest `position` without walking, keeping its
    /// destination. False (and it stays) when there is none.
    bool warp(AgentId id, Vec3 position);

    NavAgentParams params(AgentId id) const;
    bool set_params(AgentId id, const NavAgentParams& params);
    bool set_speed(AgentId id, float speed);
    bool set_acceleration(AgentId id, float acceleration);
    bool set_radius(AgentId id, float radius);

    /// Moves every agent on by `dt` seconds (ignored unless > 0 and finite).
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rl
