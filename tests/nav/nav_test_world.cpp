/*
 * Supplies the navigation tests with small maps, a build that throws on failure, a folder per test
 * and a loop that steps a crowd until an agent's path ends.
 */
#include "tests/nav/nav_test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

namespace rl::test {

NavGeometry plane_with_wall() {
    NavGeometry geometry;
    geometry.add_ground(-15.0f, -15.0f, 15.0f, 15.0f);
    // The centre is raised by the half height so the wall stands on the ground, from y = 0 to 2.
    geometry.add_box({Vec3(0.0f, kWallHalf.y, 0.0f), kWallHalf});
    return geometry;
}

NavGeometry plane_with_platform() {
    NavGeometry geometry;
    geometry.add_ground(-15.0f, -15.0f, 15.0f, 15.0f);
    geometry.add_box({Vec3(8.0f, 1.0f, 8.0f), Vec3(3.0f, 1.0f, 3.0f)});
    return geometry;
}

NavMesh build_or_fail(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavMeshResult result = NavMesh::build(geometry, settings);
    // gtest reports an escaping exception as this test's failure, with the message.
    if (!result) throw std::runtime_error(result.error);
    return std::move(*result.mesh);
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // Null outside a running test, so a TempDir must be created inside one.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterized tests contain slashes, which would become nested folders.
    for (char& c : name)
        if (c == '/') c = '-';
    // The process id separates test runs side by side, the counter several folders within one
    // test.
    path_ = std::filesystem::temp_directory_path() /
            ("rl-nav-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on a file error, as a destructor must not.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

float run_until_arrived(NavCrowd& crowd, AgentId id, float max_seconds) {
    float time = 0.0f;
    while (crowd.has_path(id)) {
        if (time > max_seconds) return -1.0f;
        crowd.update(kStep);
        time += kStep;
    }
    return time;
}

}  // namespace rl::test
