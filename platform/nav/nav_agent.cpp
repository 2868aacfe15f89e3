/*
 * Ties a scene object to an agent in a NavCrowd. Enabling the component adds it to NavSystem;
 * attach then creates the crowd agent, and most calls pass through to the crowd by id_. Without a
 * crowd or a valid id they do nothing or return false, zero or nullopt. For smooth motion,
 * keep_crowd_position must run before a crowd step and follow_crowd after it.
 */
#include "platform/nav/nav_agent.h"

#include "platform/engine/engine.h"
#include "platform/nav/nav_system.h"

namespace rl {

void NavAgent::reflect(Reflect<NavAgent>& r) {
    r.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("stopping_distance", &NavAgent::stopping_distance)
        .field("angular_speed", &NavAgent::angular_speed)
        .field("update_rotation", &NavAgent::update_rotation);
}

NavAgentParams NavAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.stopping_distance = stopping_distance;
    return p;
}

void NavAgent::on_enable() { engine().system<NavSystem>().add(*this); }

void NavAgent::on_disable() { engine().system<NavSystem>().remove(*this); }

void NavAgent::attach(NavCrowd& crowd) {
    crowd_ = &crowd;
    applied_ = params();
    // The id is invalid when the crowd cannot place the agent; crowd_ stays set, so a later warp
    // can try again.
    id_ = crowd.add_agent(transform().position(), applied_);
    // Passes on a stop that was asked for before there was an agent.
    if (id_.valid() && stopped_) crowd.set_stopped(id_, true);
    keep_crowd_position();
}

void NavAgent::detach() {
    if (crowd_ != nullptr && id_.valid()) crowd_->remove_agent(id_);
    crowd_ = nullptr;
    id_ = {};
}

bool NavAgent::set_destination(Vec3 destination) {
    return crowd_ != nullptr && id_.valid() && crowd_->set_destination(id_, destination);
}

std::optional<Vec3> NavAgent::destination() const {
    return crowd_ != nullptr && id_.valid() ? crowd_->destination(id_) : std::nullopt;
}

void NavAgent::set_stopped(bool stopped) {
    stopped_ = stopped;
    if (crowd_ != nullptr && id_.valid()) crowd_->set_stopped(id_, stopped);
}

bool NavAgent::has_path() const { return crowd_ != nullptr && id_.valid() && crowd_->has_path(id_); }

bool NavAgent::is_on_nav_mesh() const { return crowd_ != nullptr && id_.valid() && crowd_->is_on_mesh(id_); }

Vec3 NavAgent::velocity() const { return crowd_ != nullptr && id_.valid() ? crowd_->velocity(id_) : Vec3(0.0f); }

float NavAgent::remaining_distance() const {
    return crowd_ != nullptr && id_.valid() ? crowd_->remaining_distance(id_) : 0.0f;
}

bool NavAgent::warp(Vec3 position) {
    if (crowd_ == nullptr) return false;
    // Never placed so far: move the object first, because attach places the agent at the object's
    // position.
    if (!id_.valid()) {
        transform().set_position(position);
        attach(*crowd_);
        return id_.valid();
    }
    if (!crowd_->warp(id_, position)) return false;
    // Taking the new place as the step's start keeps follow_crowd from sliding the object across
    // the gap.
    keep_crowd_position();
    transform().set_position(before_step_);
    return true;
}

void NavAgent::reset_path() {
    if (crowd_ != nullptr && id_.valid()) crowd_->reset_path(id_);
}

// The setters change only the field; push_params hands the value to the crowd.
void NavAgent::set_speed(float value) { speed = value; }
void NavAgent::set_acceleration(float value) { acceleration = value; }
void NavAgent::set_radius(float value) { radius = value; }

void NavAgent::push_params() {
    if (crowd_ == nullptr || !id_.valid()) return;
    const NavAgentParams wanted = params();
    // Compared with what was last sent, not with the crowd's clamped copy, which would differ on
    // every call for a value out of range.
    if (wanted.speed == applied_.speed && wanted.acceleration == applied_.acceleration &&
        wanted.radius == applied_.radius && wanted.stopping_distance == applied_.stopping_distance) {
        return;
    }
    applied_ = wanted;
    crowd_->set_params(id_, wanted);
}

void NavAgent::keep_crowd_position() {
    if (crowd_ != nullptr && id_.valid()) before_step_ = crowd_->position(id_);
}

void NavAgent::follow_crowd(float delta_time, float blend) {
    if (crowd_ == nullptr || !id_.valid()) return;
    // With 2 before the step, 3 after it and a blend of 0.25, the object stands at 2.25.
    transform().set_position(lerp(before_step_, crowd_->position(id_), blend));
    const Vec3 v = crowd_->velocity(id_);
    const Vec3 flat(v.x, 0.0f, v.z);
    // The squared length is tested, so below 0.1 m/s the object keeps its facing instead of
    // turning with tiny velocities.
    if (update_rotation && glm::length2(flat) > 0.01f) {
        transform().set_rotation(rotate_towards(transform().rotation(), look_rotation(flat), angular_speed * delta_time));
    }
}

}  // namespace rl
