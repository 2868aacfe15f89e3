/*
 * Runs agents on a navigation mesh through Detour's crowd, behind ids that go stale when an agent
 * is removed. Each id names a slot holding the agent's settings, destination and index in the
 * crowd; calls look the slot up first and do nothing for a stale id. Positions are snapped to the
 * mesh before they reach Detour. update steps the crowd and then checks the moving slots for
 * arrival, replanning partial paths while they gain ground. If the crowd cannot be set up, no
 * agent can be added and every id counts as stale.
 */
#include "platform/nav/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/engine/log.h"
#include "platform/nav/nav_mesh_impl.h"

namespace rl {
namespace {

constexpr float kArrivalDistance = 0.1f;  // metres; Detour eases in towards the goal and never quite lands
constexpr float kPartialProgress = 0.5f;  // metres a partial path's replan must gain to be worth another try
// Points that fit the stack buffer in remaining_distance, three floats each.
constexpr int kMaxStraightPath = 256;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 vec(const float* v) { return Vec3(v[0], v[1], v[2]); }

// Infinity and NaN take the fallback, not the nearest bound: an infinite speed becomes 0, while a
// radius of -1 is clamped to 0.01.
float finite_or(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// Slots are reused but never erased, so an index stays good for the crowd's lifetime; generation
// tells one user of a slot from the next.
struct Slot {
    std::uint32_t generation = 0;
    int agent = -1;  // index in Detour's crowd; -1 while the slot is free
    NavAgentParams params;
    bool stopped = false;
    bool moving = false;  // has a destination it has not reached
    std::optional<Vec3> destination;  // as placed on the mesh
    dtPolyRef destination_poly = 0;
    float partial_best = std::numeric_limits<float>::max();  // distance left when a partial path last ran out
};

// Metres along the corners to the end of the path, or infinity when the end is not yet in sight.
float distance_to_end(const dtCrowdAgent& agent) {
    if (agent.ncorners == 0) return 0.0f;
    // Detour keeps only the next few corners, so the last one counts as the end only when it
    // carries the end flag.
    if (!(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
    float total = distance(vec(agent.npos), vec(agent.cornerVerts));
    for (int i = 1; i < agent.ncorners; ++i) total += distance(vec(&agent.cornerVerts[3 * (i - 1)]), vec(&agent.cornerVerts[3 * i]));
    return total;
}

}  // namespace

struct NavCrowd::Impl {
    NavCrowdSettings settings;
    DtCrowdPtr crowd;
    std::vector<Slot> slots;
    std::vector<int> free_slots;

    // An id is live when its slot is in use and the generations match. After agent {3, 0} is
    // removed, slot 3 has generation 1, and the old id fails even if the slot is taken again.
    bool live(AgentId id) const {
        if (!crowd || id.slot < 0 || id.slot >= static_cast<int>(slots.size())) return false;
        const Slot& slot = slots[static_cast<std::size_t>(id.slot)];
        return slot.agent >= 0 && slot.generation == id.generation;
    }
    // The pointer lasts only until slots grows, so do not hold it across add_agent.
    Slot* find(AgentId id) { return live(id) ? &slots[static_cast<std::size_t>(id.slot)] : nullptr; }
    const Slot* find(AgentId id) const { return live(id) ? &slots[static_cast<std::size_t>(id.slot)] : nullptr; }
    const dtCrowdAgent& agent(const Slot& slot) const { return *crowd->getAgent(slot.agent); }

    // Finds the mesh polygon and point nearest to a position, or nothing when none lies within the
    // extents. Non-finite input is turned away before it reaches Detour.
    std::optional<std::pair<dtPolyRef, Vec3>> place(Vec3 position, Vec3 extents) const {
        if (!finite(position)) return std::nullopt;
        dtPolyRef ref = 0;
        Vec3 nearest(0.0f);
        const dtStatus status =
            crowd->getNavMeshQuery()->findNearestPoly(&position.x, &extents.x, crowd->getFilter(0), &ref, &nearest.x);
        // Detour can succeed with a zero ref when it finds no polygon, and a polygon that only
        // touches the search box may have its nearest point outside, so all three are tested.
        if (dtStatusFailed(status) || ref == 0 || !inside_box(nearest, position, extents)) return std::nullopt;
        return std::pair{ref, nearest};
    }

    NavAgentParams sanitized(const NavAgentParams& p) const {
        NavAgentParams s = p;
        // The upper bound is the radius the crowd was set up for, which its agents must not
        // exceed.
        s.radius = finite_or(p.radius, 0.5f, 0.01f, settings.max_agent_radius);
        s.height = finite_or(p.height, 2.0f, 0.01f, 1000.0f);
        s.speed = finite_or(p.speed, 0.0f, 0.0f, 1000.0f);
        s.acceleration = finite_or(p.acceleration, 0.0f, 0.0f, 1e6f);
        s.stopping_distance = finite_or(p.stopping_distance, 0.0f, 0.0f, 1e6f);
        return s;
    }

    dtCrowdAgentParams detour_params(const Slot& slot) const {
        const NavAgentParams& p = slot.params;
        dtCrowdAgentParams d;
        // Fields not set below, such as the user data pointer, must not hold stray bytes.
        std::memset(&d, 0, sizeof(d));
        d.radius = p.radius;
        d.height = p.height;
        d.maxAcceleration = p.acceleration;
        d.maxSpeed = slot.stopped ? 0.0f : p.speed;  // a stopped agent keeps its path but no speed
        // Ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours.
        d.collisionQueryRange = p.radius * 12.0f;
        d.pathOptimizationRange = p.radius * 30.0f;
        d.separationWeight = p.avoid_others ? 2.0f : 0.0f;
        // No visibility shortcut: the corridor is string-pulled on every step anyway, and the
        // shortcut's ray along the mesh for every agent on every step cost more than it gained.
        d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
        if (p.avoid_others) d.updateFlags |= DT_CROWD_SEPARATION;
        // Avoidance picks among velocities up to the top speed, so an agent with none skips that
        // work.
        if (p.avoid_others && d.maxSpeed > 0.0f) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        d.obstacleAvoidanceType = 0;
        d.queryFilterType = 0;
        return d;
    }

    // Must follow any change to a slot's params or stopped flag, as Detour works from its own
    // copy.
    void apply_params(const Slot& slot) {
        const dtCrowdAgentParams d = detour_params(slot);
        crowd->updateAgentParameters(slot.agent, &d);
    }

    // Ends the movement of an agent that has arrived, failed or run out of useful path. The slot's
    // destination is kept and only moving is cleared, so destination() still answers afterwards.
    void check_arrival(Slot& slot) {
        const dtCrowdAgent& a = agent(slot);
        if (a.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            slot.moving = false;
            crowd->resetMoveTarget(slot.agent);
            return;
        }
        // The path is still being searched, so the corners say nothing about arrival yet.
        if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        // A stopping distance of 0 still arrives at 0.1 m, and one of 2 at 2 m. An end not yet in
        // sight is infinitely far and never passes.
        if (distance_to_end(a) > std::max(slot.params.stopping_distance, kArrivalDistance)) return;
        // A partial path (the search gave up, or the destination is cut off) ends short of it:
        // search again from here for as long as that gains ground.
        if (a.partial) {
            const float left = distance(vec(a.npos), *slot.destination);
            // The first try passes because partial_best starts at the largest float. If 10 m were
            // left then, the next try needs less than 9.5 m; at 9.7 m the agent gives up, so
            // replanning cannot go on forever.
            if (left > kArrivalDistance && left < slot.partial_best - kPartialProgress) {
                slot.partial_best = left;
                // A refused request falls through and ends the movement.
                if (crowd->requestMoveTarget(slot.agent, slot.destination_poly, &slot.destination->x)) return;
            }
        }
        slot.moving = false;
        crowd->resetMoveTarget(slot.agent);
    }
};

// Cleans the settings, then sets up the Detour crowd. The crowd keeps using the mesh it is given,
// so the mesh must outlive it.
NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings) : impl_(std::make_unique<Impl>()) {
    NavCrowdSettings& s = impl_->settings;
    s = settings;
    s.max_agents = std::clamp(settings.max_agents, 1, 4096);
    s.max_agent_radius = finite_or(settings.max_agent_radius, 1.0f, 0.05f, 100.0f);
    // Extents are half sizes, so a negative one is read as its absolute value.
    s.placement_extents = finite(settings.placement_extents) ? glm::abs(settings.placement_extents) : Vec3(1, 2, 1);
    s.destination_extents = finite(settings.destination_extents) ? glm::abs(settings.destination_extents) : Vec3(2, 4, 2);
    impl_->crowd.reset(dtAllocCrowd());
    if (!impl_->crowd || !impl_->crowd->init(s.max_agents, s.max_agent_radius, &NavMeshAccess::detour(mesh))) {
        log::error("Navigation crowd could not be set up (out of memory); its agents will not move.");
        // A null crowd is the mark of failure that live, add_agent and update test.
        impl_->crowd.reset();
        return;
    }
    // Fewer velocity samples than Detour's default: the same steering at about half the cost.
    dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    // Set 0 is the one detour_params selects through obstacleAvoidanceType.
    impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::NavCrowd(NavCrowd&&) noexcept = default;
NavCrowd& NavCrowd::operator=(NavCrowd&&) noexcept = default;
NavCrowd::~NavCrowd() = default;

// Returns a default id when there is no crowd, no mesh near the position or no room left. The slot
// list is touched only after Detour has accepted the agent, so a failure leaves nothing to undo.
AgentId NavCrowd::add_agent(Vec3 position, const NavAgentParams& params) {
    Impl& m = *impl_;
    if (!m.crowd) return {};
    const auto spot = m.place(position, m.settings.placement_extents);
    if (!spot) return {};
    Slot slot;
    slot.params = m.sanitized(params);
    const dtCrowdAgentParams d = m.detour_params(slot);
    slot.agent = m.crowd->addAgent(&spot->second.x, &d);
    if (slot.agent < 0) return {};
    int index = static_cast<int>(m.slots.size());
    if (!m.free_slots.empty()) {
        index = m.free_slots.back();
        m.free_slots.pop_back();
        // The generation carries over from the slot's last user, or ids from before the removal
        // would match again.
        slot.generation = m.slots[static_cast<std::size_t>(index)].generation;
        m.slots[static_cast<std::size_t>(index)] = slot;
    } else {
        m.slots.push_back(slot);
    }
    return {index, slot.generation};
}

bool NavCrowd::remove_agent(AgentId id) {
    Slot* slot = impl_->find(id);
    if (!slot) return false;
    impl_->crowd->removeAgent(slot->agent);
    // Read before the slot is reset, which would put the generation back to 0.
    const std::uint32_t next_generation = slot->generation + 1;
    *slot = Slot{};
    slot->generation = next_generation;
    impl_->free_slots.push_back(id.slot);
    return true;
}

bool NavCrowd::contains(AgentId id) const { return impl_->find(id) != nullptr; }

int NavCrowd::agent_count() const {
    // Each slot is either in use or on the free list: 5 slots with 2 free make 3 agents.
    return static_cast<int>(impl_->slots.size() - impl_->free_slots.size());
}

// Snaps the destination to the mesh and asks Detour for a path. The slot is written only once the
// request is accepted, so a refused call leaves the earlier destination in place.
bool NavCrowd::set_destination(AgentId id, Vec3 destination) {
    Slot* slot = impl_->find(id);
    if (!slot) return false;
    const auto spot = impl_->place(destination, impl_->settings.destination_extents);
    if (!spot) return false;
    // Asking again for the same spot would throw away a path that is still being searched.
    if (slot->moving && slot->destination_poly == spot->first && distance(*slot->destination, spot->second) < 1e-3f)
        return true;
    if (!impl_->crowd->requestMoveTarget(slot->agent, spot->first, &spot->second.x)) return false;
    slot->destination = spot->second;
    slot->destination_poly = spot->first;
    slot->moving = true;
    // A new destination starts its own count of replanning progress.
    slot->partial_best = std::numeric_limits<float>::max();
    return true;
}

std::optional<Vec3> NavCrowd::destination(AgentId id) const {
    const Slot* slot = impl_->find(id);
    // Still set after arrival or reset_path; has_path tells whether the agent is on its way.
    return slot ? slot->destination : std::nullopt;
}

bool NavCrowd::reset_path(AgentId id) {
    Slot* slot = impl_->find(id);
    if (!slot) return false;
    slot->moving = false;
    return impl_->crowd->resetMoveTarget(slot->agent);
}

bool NavCrowd::has_path(AgentId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->moving;
}

// True while the search is asked for, queued or running; the agent counts as moving all that time.
bool NavCrowd::path_pending(AgentId id) const {
    const Slot* slot = impl_->find(id);
    if (!slot || !slot->moving) return false;
    const unsigned char state = impl_->agent(*slot).targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Metres left along the path, or 0 when the agent is not moving. Unlike distance_to_end, it lays
// out the corridor's corners afresh, so it can measure beyond the few corners the agent keeps.
float NavCrowd::remaining_distance(AgentId id) const {
    const Slot* slot = impl_->find(id);
    if (!slot || !slot->moving) return 0.0f;
    const dtCrowdAgent& a = impl_->agent(*slot);
    // Until a path is found, the straight line to the destination stands in for its length.
    if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return distance(vec(a.npos), *slot->destination);
    float points[kMaxStraightPath * 3];
    int count = 0;
    const dtStatus status =
        impl_->crowd->getNavMeshQuery()->findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(),
                                                          a.corridor.getPathCount(), points, nullptr, nullptr, &count,
                                                          kMaxStraightPath);
    if (dtStatusFailed(status) || count == 0) return distance(vec(a.npos), vec(a.corridor.getTarget()));
    float total = 0.0f;
    // Points (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7 metres.
    for (int i = 1; i < count; ++i) total += distance(vec(&points[3 * (i - 1)]), vec(&points[3 * i]));
    return total;
}

bool NavCrowd::set_stopped(AgentId id, bool stopped) {
    Slot* slot = impl_->find(id);
    if (!slot) return false;
    if (slot->stopped == stopped) return true;
    slot->stopped = stopped;
    // Only the top speed and the avoidance flag change; the path stays, so the agent walks on when
    // released.
    impl_->apply_params(*slot);
    if (stopped) {
        // Hold still now rather than brake over the next frames.
        dtCrowdAgent* a = impl_->crowd->getEditableAgent(slot->agent);
        for (float* v : {a->vel, a->nvel, a->dvel}) v[0] = v[1] = v[2] = 0.0f;
    }
    return true;
}

bool NavCrowd::is_stopped(AgentId id) const {
    const Slot* slot = impl_->find(id);
    return slot && slot->stopped;
}

bool NavCrowd::is_on_mesh(AgentId id) const {
    const Slot* slot = impl_->find(id);
    // Detour marks an agent invalid when it has lost its place on the mesh.
    return slot && impl_->agent(*slot).state != DT_CROWDAGENT_STATE_INVALID;
}

Vec3 NavCrowd::position(AgentId id) const {
    const Slot* slot = impl_->find(id);
    return slot ? vec(impl_->agent(*slot).npos) : Vec3(0.0f);
}

Vec3 NavCrowd::velocity(AgentId id) const {
    const Slot* slot = impl_->find(id);
    return slot ? vec(impl_->agent(*slot).vel) : Vec3(0.0f);
}

// Moves the agent at once and keeps its id, settings and destination. The new place is looked up
// before the old agent is removed, so a position off the mesh changes nothing.
bool NavCrowd::warp(AgentId id, Vec3 position) {
    Impl& m = *impl_;
    Slot* slot = m.find(id);
    if (!slot) return false;
    const auto spot = m.place(position, m.settings.placement_extents);
    if (!spot) return false;
    // Detour has no teleport; a fresh agent in the slot just freed is the same thing.
    const dtCrowdAgentParams d = m.detour_params(*slot);
    // Removing first makes room for the new agent even when the crowd is full.
    m.crowd->removeAgent(slot->agent);
    slot->agent = m.crowd->addAgent(&spot->second.x, &d);
    if (slot->agent < 0) {
        log::error("Navigation crowd lost an agent while warping it; it is removed.");
        const std::uint32_t next_generation = slot->generation + 1;
        *slot = Slot{};
        // As in remove_agent, the raised generation makes the caller's id stale.
        slot->generation = next_generation;
        m.free_slots.push_back(id.slot);
        return false;
    }
    // The fresh agent has no target, so an unfinished journey is requested again from the new
    // place.
    if (slot->moving && !m.crowd->requestMoveTarget(slot->agent, slot->destination_poly, &slot->destination->x))
        slot->moving = false;
    return true;
}

NavAgentParams NavCrowd::params(AgentId id) const {
    const Slot* slot = impl_->find(id);
    return slot ? slot->params : NavAgentParams{};
}

bool NavCrowd::set_params(AgentId id, const NavAgentParams& params) {
    Slot* slot = impl_->find(id);
    if (!slot) return false;
    // The whole set is replaced and clamped, so params() may return other values than were passed
    // in.
    slot->params = impl_->sanitized(params);
    impl_->apply_params(*slot);
    return true;
}

bool NavCrowd::set_speed(AgentId id, float speed) {
    // A stale id yields default params here, which set_params then refuses; the other two
    // single-value setters work the same way.
    NavAgentParams p = params(id);
    p.speed = speed;
    return set_params(id, p);
}

bool NavCrowd::set_acceleration(AgentId id, float acceleration) {
    NavAgentParams p = params(id);
    p.acceleration = acceleration;
    return set_params(id, p);
}

bool NavCrowd::set_radius(AgentId id, float radius) {
    NavAgentParams p = params(id);
    p.radius = radius;
    return set_params(id, p);
}

void NavCrowd::update(float dt) {
    Impl& m = *impl_;
    // A step that is zero, negative or not finite is skipped, leaving the agents as they are.
    if (!m.crowd || !std::isfinite(dt) || dt <= 0.0f) return;
    m.crowd->update(dt, nullptr);
    // Runs after the step, because arrival is judged by the positions and corners it has just
    // updated.
    for (Slot& slot : m.slots)
        if (slot.agent >= 0 && slot.moving) m.check_arrival(slot);
}

}  // namespace rl
