#pragma once
// A world with the helpers the physics tests share.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace rl::test {

/// Captures the errors a test provokes and keeps them off standard error.
class ExpectedErrors : public LogCapture {
public:
    ExpectedErrors() { log::set_stderr(false); }
    ~ExpectedErrors() { log::set_stderr(true); }
    ExpectedErrors(const ExpectedErrors&) = delete;
    ExpectedErrors& operator=(const ExpectedErrors&) = delete;
};

class PhysicsScene : public ::testing::Test {
protected:
    /// A static box centred at `centre`.
    ColliderId box(Vec3 centre, Vec3 half_extents, int layer = 0, void* owner = nullptr) {
        return world.add_collider(ShapeDesc::box(half_extents), centre, identity_rotation(), Vec3(1.0f), layer,
                                  owner);
    }
    /// A floor whose top face is y = 0.
    ColliderId floor(int layer = 0) { return box(Vec3(0.0f, -0.5f, 0.0f), Vec3(20.0f, 0.5f, 20.0f), layer); }
    /// A dynamic unit cube of 1 kg.
    ColliderId crate(Vec3 centre) {
        const ColliderId id = box(centre, Vec3(0.5f));
        world.make_dynamic(id, 1.0f);
        return id;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.step(1.0f / 60.0f);
    }
    Vec3 position(ColliderId id) const { return world.pose(id).value().position; }

    PhysicsWorld world;
};

}  // namespace rl::test
