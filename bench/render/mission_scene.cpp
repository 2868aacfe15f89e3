/*
 * Builds a landscape once in the constructor and submits it again on each draw. Heights sampled
 * from a formula become terrain chunks, and the same grid then gives the ground height under
 * houses, trees and figures, which are kept as mesh, material and matrix. One seeded generator
 * feeds the three scatter calls in turn, so their order and counts decide where things stand.
 * Drawing uses the stored camera position to choose the detail of each chunk.
 */
#include "bench/render/mission_scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "platform/render/mesh_shapes.h"

namespace rl::bench {
namespace {

// Scales first, then turns, then moves, so the scale follows the mesh's own axes and the position
// is not affected by it.
Mat4 at(Vec3 position, float yaw_degrees = 0.0f, Vec3 scale = Vec3(1.0f)) {
    const Mat4 placed = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(euler(0.0f, yaw_degrees, 0.0f));
    return glm::scale(placed, scale);
}

Material lit(Vec4 color) {
    Material m;
    m.color = color;
    return m;
}

/// Spots scattered over the valley in front of the ridge, standing on the ground.
std::vector<Vec3> scatter(const HeightGrid& grid, std::mt19937& random, int count) {
    // Keeps clear of the borders of the 512 wide grid; at z = 80 the ridge has sunk from 18 to
    // about 2.4.
    std::uniform_real_distribution<float> x(96.0f, 416.0f), z(80.0f, 460.0f);
    std::vector<Vec3> spots;
    for (int i = 0; i < count; ++i) {
        // Two declarators run in order, so x is drawn before z and a seed keeps giving the same
        // spots.
        const float px = x(random), pz = z(random);
        spots.push_back({px, grid.height_at(px, pz), pz});
    }
    return spots;
}

}  // namespace

HeightGrid MissionScene::ground() {
    return HeightGrid::sample(
        [](float x, float z) {
            // Falls off exponentially: 18 high at z = 0, about 14 at the camera's z = 10.
            const float ridge = 18.0f * std::exp(-z / 40.0f);  // the player's ridge at the south edge
            return ridge + 6.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2.5f * std::sin(x * 0.07f + z * 0.05f);
        },
        2.0f, 257, 257);
}

MissionScene::MissionScene(Renderer& renderer, unsigned seed) : grid_(ground()) {
    for (const TerrainChunk& chunk : make_terrain_chunks(grid_, {}, 32, kTerrainLevels)) {
        TerrainPiece piece{chunk, {}};
        // Uploaded in order, since draw uses the level number as the index into this list.
        for (const MeshData& level : chunk.levels) piece.levels.push_back(renderer.upload_mesh(level));
        terrain_.push_back(std::move(piece));
    }
    std::mt19937 random(seed);
    // A different count here would also move the trees and soldiers, which continue from where the
    // generator stopped.
    add_houses(renderer, scatter(grid_, random, 60));
    add_trees(renderer, scatter(grid_, random, 200));
    add_soldiers(renderer, scatter(grid_, random, 20));
    camera_.position = {256.0f, grid_.height_at(256.0f, 10.0f) + 1.7f, 10.0f};
    camera_.rotation = euler(6.0f, 0.0f, 0.0f);
    camera_.fov_degrees = 60.0f;
    camera_.far = 1000.0f;
}

void MissionScene::add_houses(Renderer& renderer, std::vector<Vec3> spots) {
    const MeshHandle box = renderer.upload_mesh(make_box());
    // A fixed seed of its own: the scene's seed moves the houses but leaves this number sequence
    // alone.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> size(3.0f, 9.0f), turn(0.0f, 360.0f);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Indices 0, 3, 6 and so on become low walls, 6 to 18 long; with 60 spots that is 20 walls
        // and 40 houses.
        const bool wall = i % 3 == 0;
        const Vec3 extent = wall ? Vec3(size(random) * 2.0f, 1.6f, 0.5f) : Vec3(size(random), 4.0f, size(random));
        const float yaw = turn(random);
        // Half the height up, so the box rests on the spot: a house 4 high has its centre 2 above
        // the ground.
        const Vec3 base = spots[i] + Vec3(0.0f, extent.y * 0.5f, 0.0f);
        objects_.push_back({box, lit({0.72f, 0.68f, 0.6f, 1}), at(base, yaw, extent)});
        if (!wall) {  // a pitched roof: a box turned 45 degrees about its long axis
            // Centred on the top of the walls, so the lower half is hidden in the house. The
            // scaling comes before the 45 degree turn to keep the section square. For a house 6
            // wide the side is 4.32 and the diagonal about 6.11, just enough to overhang the
            // walls.
            const Mat4 roof = at(base + Vec3(0, extent.y * 0.5f, 0), yaw) *
                              glm::mat4_cast(euler(0, 0, 45)) *
                              glm::scale(Mat4(1.0f), Vec3(extent.x * 0.72f, extent.x * 0.72f, extent.z * 1.05f));
            objects_.push_back({box, lit({0.5f, 0.22f, 0.16f, 1}), roof});
        }
    }
}

void MissionScene::add_trees(Renderer& renderer, const std::vector<Vec3>& spots) {
    MeshData trunk_data = make_cylinder(0.25f, 3.0f, 8, {0.42f, 0.3f, 0.2f, 1});
    // Has to precede the upload, as it changes the mesh data.
    bake_base_occlusion(trunk_data, 0.5f, 1.0f);
    const MeshHandle trunk = renderer.upload_mesh(trunk_data);
    const MeshHandle crown = renderer.upload_mesh(make_cone(1.8f, 6.0f, 10, {0.16f, 0.34f, 0.15f, 1}));
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Nine sizes in rotation, from 0.8 to 1.2.
        const float scale = 0.8f + 0.05f * static_cast<float>(i % 9);
        // Offsets grow with the scale so that trunks stay on the ground. At scale 1 the trunk
        // reaches 3 and the crown starts at 2.5, which hides the joint.
        objects_.push_back({trunk, lit({1, 1, 1, 1}), at(spots[i] + Vec3(0, 1.5f * scale, 0), 0, Vec3(scale))});
        objects_.push_back({crown, lit({1, 1, 1, 1}), at(spots[i] + Vec3(0, 5.5f * scale, 0), 0, Vec3(scale))});
    }
}

void MissionScene::add_soldiers(Renderer& renderer, const std::vector<Vec3>& spots) {
    const MeshHandle box = renderer.upload_mesh(make_box());
    const MeshHandle limb = renderer.upload_mesh(make_capsule(0.5f, 2.0f, 10, 3));
    const MeshHandle head = renderer.upload_mesh(make_sphere(0.5f, 12, 8));
    const Material uniform = lit({0.35f, 0.38f, 0.28f, 1}), skin = lit({0.85f, 0.7f, 0.6f, 1}),
                   wood = lit({0.4f, 0.26f, 0.15f, 1});
    // Materials are pointed to only while this function runs; each stored object gets its own
    // copy.
    struct Part {
        MeshHandle mesh;
        const Material* material;
        Vec3 offset, scale;
    };
    // Offsets are measured from the ground between the feet.
    const std::vector<Part> parts{
        {box, &uniform, {0, 1.25f, 0}, {0.45f, 0.6f, 0.25f}},      {head, &skin, {0, 1.72f, 0}, {0.24f, 0.26f, 0.24f}},
        {limb, &uniform, {-0.3f, 1.3f, 0}, {0.12f, 0.17f, 0.12f}}, {limb, &uniform, {0.3f, 1.3f, 0}, {0.12f, 0.17f, 0.12f}},
        {limb, &uniform, {-0.3f, 0.98f, 0}, {0.1f, 0.16f, 0.1f}},  {limb, &uniform, {0.3f, 0.98f, 0}, {0.1f, 0.16f, 0.1f}},
        {limb, &uniform, {-0.12f, 0.7f, 0}, {0.14f, 0.22f, 0.14f}}, {limb, &uniform, {0.12f, 0.7f, 0}, {0.14f, 0.22f, 0.14f}},
        {limb, &uniform, {-0.12f, 0.25f, 0}, {0.12f, 0.22f, 0.12f}}, {limb, &uniform, {0.12f, 0.25f, 0}, {0.12f, 0.22f, 0.12f}},
        {box, &wood, {0.35f, 1.1f, 0.3f}, {0.06f, 0.08f, 1.1f}},
    };
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Steps of 37 degrees give each of the 20 figures a different heading; the eleventh stands
        // at 370, which is 10.
        const Mat4 body = at(spots[i], static_cast<float>(i) * 37.0f);
        for (const Part& p : parts) {
            // The body matrix comes last, so the offsets turn with the figure, and a part's scale
            // does not stretch its offset.
            objects_.push_back({p.mesh, *p.material, body * glm::scale(glm::translate(Mat4(1.0f), p.offset), p.scale)});
        }
    }
}

void MissionScene::draw(Renderer& renderer) const {
    for (const TerrainPiece& piece : terrain_) {
        // The camera is fixed after construction, so a chunk keeps the same level in each frame.
        const int level = terrain_level(piece.chunk, camera_.position, kFullDetailDistance);
        renderer.draw(piece.levels[static_cast<std::size_t>(level)], Material{}, Mat4(1.0f));
    }
    for (const Object& o : objects_) renderer.draw(o.mesh, o.material, o.model);
}

}  // namespace rl::bench
