// A navigation-mesh cache file from the fuzzer. The file's length and checksum are rewritten
// first so that the bytes behind them are reached; whatever loads is then queried and walked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/fnv1a.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"

namespace {

constexpr std::size_t kFileHeader = 32;  // magic, versions, byte order, payload length, checksum
constexpr std::size_t kLengthAt = 16;
constexpr std::size_t kChecksumAt = 24;

void reseal(std::vector<std::byte>& bytes) {
    if (bytes.size() < kFileHeader) return;
    const std::uint64_t length = bytes.size() - kFileHeader;
    rl::Fnv1a checksum;
    checksum.add_bytes(std::span<const std::byte>(bytes).subspan(kFileHeader));
    const std::uint64_t value = checksum.value();
    std::memcpy(bytes.data() + kLengthAt, &length, sizeof(length));
    std::memcpy(bytes.data() + kChecksumAt, &value, sizeof(value));
}

void walk(const rl::NavMesh& mesh) {
    (void)mesh.walkable_area();
    const rl::Vec3 reach(50.0f, 50.0f, 50.0f);
    const auto start = mesh.nearest_point(rl::Vec3(-10.0f, 0.0f, -10.0f), reach);
    const auto goal = mesh.nearest_point(rl::Vec3(10.0f, 0.0f, 10.0f), reach);
    (void)mesh.is_on_mesh(rl::Vec3(0.0f), 2.0f);
    if (!start || !goal) return;
    rl::NavCrowd crowd(mesh);
    const rl::AgentId agent = crowd.add_agent(*start);
    if (!agent.valid()) return;
    crowd.set_destination(agent, *goal);
    for (int step = 0; step < 20; ++step) crowd.update(0.1f);
    (void)crowd.remaining_distance(agent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + size);
    reseal(bytes);
    const rl::NavMeshResult loaded = rl::NavMesh::deserialize(bytes);
    if (loaded) walk(*loaded.mesh);
    return 0;
}
