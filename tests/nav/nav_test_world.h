#pragma once
// Small maps and helpers shared by the navigation tests.
#include <filesystem>
#include <string>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"

namespace rl::test {

inline constexpr float kStep = 1.0f / 60.0f;

/// 30 × 30 m of ground centred on the origin with a wall 10 m long (X), 2 m thick (Z) and 2 m
/// high standing across the middle.
NavGeometry plane_with_wall();
inline constexpr Vec3 kWallHalf{5.0f, 1.0f, 1.0f};

/// 30 × 30 m of ground with a 6 × 6 m platform, 2 m high, centred on (8, 0, 8): its top is
/// walkable but out of reach from the ground.
NavGeometry plane_with_platform();

/// Builds the mesh; a failure throws, which fails the test with the message.
NavMesh build_or_fail(const NavGeometry& geometry, const NavBuildSettings& settings = {});

/// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Steps the crowd at 60 Hz until the agent has no path or `max_seconds` pass; returns the
/// seconds taken, or a negative number when it did not arrive.
float run_until_arrived(NavCrowd& crowd, AgentId id, float max_seconds);

}  // namespace rl::test
