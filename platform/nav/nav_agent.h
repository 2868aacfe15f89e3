#pragma once
// NavAgent component: moves its object along the navigation mesh with the crowd.
#include "platform/engine/reflect.h"
#include "platform/nav/nav_crowd.h"

namespace rl {

class NavAgent : public Component {
public:
    NavAgent() { skip_frame_hooks(); }

    float speed = 3.5f;              ///< top speed, m/s
    float acceleration = 8.0f;       ///< m/s²
    float radius = 0.5f;             ///< metres
    float height = 2.0f;             ///< metres
    float stopping_distance = 0.0f;  ///< metres short of the destination it stops
    float angular_speed = 120.0f;    ///< degrees per second it turns to face its way
    bool update_rotation = true;

    void on_enable() override;
    void on_disable() override;

    /// False when the destination has no mesh point near it or the agent is not on the mesh.
    bool set_destination(Vec3 destination);
    std::optional<Vec3> destination() const;
    void set_stopped(bool stopped);
    bool is_stopped() const { return stopped_; }
    bool has_path() const;
    bool is_on_nav_mesh() const;
    Vec3 velocity() const;
    float remaining_distance() const;
    bool warp(Vec3 position);
    void reset_path();
    void set_speed(float value);
    void set_acceleration(float value);
    void set_radius(float value);

    // ---- used by the navigation system ----
    AgentId agent_id() const { return id_; }
    void attach(NavCrowd& crowd);
    void detach();
    /// Remembers where the crowd has the agent, before the crowd steps again.
    void keep_crowd_position();
    /// Moves the object `blend` (0..1) of the way from the agent's place before the crowd's
    /// last step to its place after it.
    void follow_crowd(float delta_time, float blend);
    /// Hands changed speed, acceleration, radius or stopping distance to the crowd.
    void push_params();

    static void reflect(Reflect<NavAgent>& r);

private:
    NavAgentParams params() const;
    NavCrowd* crowd_ = nullptr;
    NavAgentParams applied_;  // as last handed to the crowd (which may clamp them)
    AgentId id_{};
    bool stopped_ = false;
    Vec3 before_step_{0.0f};  // the agent's place before the crowd's last step
};

}  // namespace rl
