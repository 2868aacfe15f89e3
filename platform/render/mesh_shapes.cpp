/*
 * Builds vertex and index arrays for primitive shapes in plain memory. Round shapes describe half
 * of their outline as a list of ProfilePoints and hand it to lathe, which turns it around Y; the
 * box and the wedge add four vertices per quad so that their edges stay hard. Both ways leave the
 * winding to add_facing_triangle, which reads positions and normals back from the mesh, so
 * vertices must go in before the triangles that use them. bake_base_occlusion is a separate pass
 * over a finished mesh and touches only its colours.
 */
#include "platform/render/mesh_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl {
namespace {

// Sizes and the fade height are raised to at least this, so that later divisions and
// normalisations by them never meet zero.
constexpr float kMinExtent = 1e-4f;
constexpr float kPi = 3.14159265358979f;

/// Adds a triangle wound so that it faces along its vertices' normals; drops degenerate ones
/// (the poles of a sphere and the seams between a cap and a side give many).
void add_facing_triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product is as long as twice the triangle's area, so the limit of 1e-14 on its
    // square drops triangles of less than about 5e-8 square units.
    const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::length2(face) < 1e-14f) return;
    // On curved surfaces the three normals differ, so their sum stands for the whole triangle;
    // only the sign of the dot product matters, and a negative one swaps b and c to turn the face
    // round.
    const Vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    dot(face, normal) >= 0.0f ? mesh.add_triangle(a, b, c) : mesh.add_triangle(a, c, b);
}

/// One point of a profile turned around the Y axis.
struct ProfilePoint {
    // Points may share a position and differ in normal: this makes a hard edge, and the strip
    // between the two rows has no area and is dropped.
    float radius;
    float y;
    Vec2 normal;  ///< (outward, up) in the profile's plane
    float v;
};

// Each profile point becomes a row of vertices and each pair of neighbouring rows a strip of
// quads. The profile may run upwards or downwards, since add_facing_triangle settles the winding
// from the normals.
MeshData lathe(std::string name, const std::vector<ProfilePoint>& profile, int segments, Vec4 color) {
    MeshData mesh;
    mesh.name = std::move(name);
    const int columns = segments + 1;  // the seam is doubled so uvs can wrap
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s < columns; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * kPi;
            const float c = std::cos(phi), sn = std::sin(phi);
            mesh.add_vertex({p.radius * c, p.y, p.radius * sn},
                            normalized(Vec3(p.normal.x * c, p.normal.y, p.normal.x * sn)), {u, p.v}, color);
        }
    }
    for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
        for (int s = 0; s < segments; ++s) {
            // Vertices lie row after row, so with 24 segments (25 columns) column 3 of row 2 has
            // index 2 * 25 + 3 = 53.
            const auto at = [&](std::size_t r, int col) { return static_cast<std::uint32_t>(r * columns + col); };
            add_facing_triangle(mesh, at(row, s), at(row, s + 1), at(row + 1, s + 1));
            add_facing_triangle(mesh, at(row, s), at(row + 1, s + 1), at(row + 1, s));
        }
    }
    return mesh;
}

int clamped(int value, int low, int high) { return std::clamp(value, low, high); }

}  // namespace

MeshData make_box(Vec3 size, Vec4 color) {
    MeshData mesh;
    mesh.name = "box";
    const Vec3 half = glm::max(glm::abs(size), Vec3(kMinExtent)) * 0.5f;
    struct Face {
        Vec3 normal, up;
    };
    // Up is the direction that reads as "up" on the face, so uvs are upright seen from outside.
    const std::array<Face, 6> faces{{{kRight, kUp}, {-kRight, kUp}, {kForward, kUp}, {-kForward, kUp},
                                     {kUp, kForward}, {-kUp, -kForward}}};
    for (const Face& f : faces) {
        const Vec3 right = cross(f.up, -f.normal);
        // Normals and ups lie along an axis, so the dot product picks the half extent on that
        // axis; abs drops the sign the direction brings in. With half (1, 2, 3), a normal along
        // either way of x gives 1, and the centre lands on the side the normal points to.
        const Vec3 centre = f.normal * glm::abs(dot(f.normal, half));
        const Vec3 r = right * glm::abs(dot(right, half));
        const Vec3 u = f.up * glm::abs(dot(f.up, half));
        const std::uint32_t a = mesh.add_vertex(centre - r - u, f.normal, {0, 0}, color);
        const std::uint32_t b = mesh.add_vertex(centre + r - u, f.normal, {1, 0}, color);
        const std::uint32_t c = mesh.add_vertex(centre + r + u, f.normal, {1, 1}, color);
        const std::uint32_t d = mesh.add_vertex(centre - r + u, f.normal, {0, 1}, color);
        add_facing_triangle(mesh, a, b, c);
        add_facing_triangle(mesh, a, c, d);
    }
    return mesh;
}

MeshData make_plane(Vec2 size, int subdivisions, Vec4 color) {
    MeshData mesh;
    mesh.name = "plane";
    // n quads need n + 1 vertices along each side: 4 subdivisions give 25 vertices and 32
    // triangles.
    const int n = clamped(subdivisions, 1, 1024);
    const Vec2 extent = glm::max(glm::abs(size), Vec2(kMinExtent));
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const Vec2 uv{static_cast<float>(x) / n, static_cast<float>(z) / n};
            mesh.add_vertex({(uv.x - 0.5f) * extent.x, 0.0f, (uv.y - 0.5f) * extent.y}, kUp, uv, color);
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const auto at = [&](int cx, int cz) { return static_cast<std::uint32_t>(cz * (n + 1) + cx); };
            // The winding can be fixed here because the plane lies flat: the cross product of the
            // edges, (0, 0, dz) and (dx, 0, dz), is (0, dz * dx, 0), which points up.
            mesh.add_triangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
            mesh.add_triangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
        }
    }
    return mesh;
}

MeshData make_sphere(float radius, int segments, int rings, Vec4 color) {
    const float r = std::max(std::abs(radius), kMinExtent);
    const int n = clamped(rings, 2, 256);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= n; ++k) {
        // The angle runs from 0 at the top pole to pi at the bottom one, so v falls from 1 to 0.
        // At each pole a whole row of vertices meets in one point, and one triangle of every quad
        // there is dropped: the default 24 by 16 sphere keeps 720 of 768.
        const float theta = kPi * static_cast<float>(k) / static_cast<float>(n);
        profile.push_back({r * std::sin(theta), r * std::cos(theta), {std::sin(theta), std::cos(theta)},
                           1.0f - static_cast<float>(k) / static_cast<float>(n)});
    }
    return lathe("sphere", profile, clamped(segments, 3, 256), color);
}

MeshData make_capsule(float radius, float height, int segments, int rings, Vec4 color) {
    const float r = std::max(std::abs(radius), kMinExtent);
    const float h = std::max(std::abs(height), 2.0f * r);
    // Distance of each cap's centre from the origin: radius 0.5 and height 2 give 0.5. It is 0
    // when the height is just two radii, and the capsule is then a sphere.
    const float centre = h * 0.5f - r;
    const int n = clamped(rings, 1, 128);
    std::vector<ProfilePoint> profile;
    for (int cap = 0; cap < 2; ++cap) {
        const float y0 = cap == 0 ? centre : -centre;
        for (int k = 0; k <= n; ++k) {
            // The first cap covers 0 to a quarter turn, the second goes on from there to a half
            // turn. Both include the equator row, and the strip between these two rows is the
            // straight side, so it needs no points of its own.
            const float theta = (static_cast<float>(cap) + static_cast<float>(k) / n) * kPi * 0.5f;
            const float y = y0 + r * std::cos(theta);
            profile.push_back({r * std::sin(theta), y, {std::sin(theta), std::cos(theta)}, y / h + 0.5f});
        }
    }
    return lathe("capsule", profile, clamped(segments, 3, 256), color);
}

MeshData make_cylinder(float radius, float height, int segments, Vec4 color) {
    const float r = std::max(std::abs(radius), kMinExtent);
    const float y = std::max(std::abs(height), kMinExtent) * 0.5f;
    // Each rim is listed twice, once with the cap's normal and once with the side's, to keep the
    // edge sharp. v does not change across a cap, so a cap shows a single row of the texture.
    const std::vector<ProfilePoint> profile{
        {0, -y, {0, -1}, 0}, {r, -y, {0, -1}, 0}, {r, -y, {1, 0}, 0},
        {r, y, {1, 0}, 1},   {r, y, {0, 1}, 1},   {0, y, {0, 1}, 1}};
    return lathe("cylinder", profile, clamped(segments, 3, 256), color);
}

MeshData make_cone(float radius, float height, int segments, Vec4 color) {
    const float r = std::max(std::abs(radius), kMinExtent);
    const float h = std::max(std::abs(height), kMinExtent);
    // The side moves in by r while it rises by h, so (h, r) is at right angles to it: radius 3 and
    // height 4 give the normal (0.8, 0.6).
    const Vec2 slope = glm::normalize(Vec2(h, r));
    const std::vector<ProfilePoint> profile{
        {0, -h * 0.5f, {0, -1}, 0}, {r, -h * 0.5f, {0, -1}, 0}, {r, -h * 0.5f, slope, 0}, {0, h * 0.5f, slope, 1}};
    return lathe("cone", profile, clamped(segments, 3, 256), color);
}

MeshData make_wedge(Vec3 size, Vec4 color) {
    MeshData mesh;
    mesh.name = "wedge";
    const Vec3 half = glm::max(glm::abs(size), Vec3(kMinExtent)) * 0.5f;
    const Vec3 left{-half.x, -half.y, 0.0f}, right{half.x, -half.y, 0.0f}, apex{0.0f, half.y, 0.0f};
    const Vec3 along{0.0f, 0.0f, half.z};
    // The two ends: the triangle itself, the gable of a roof.
    for (const float end : {-1.0f, 1.0f}) {
        const Vec3 n = kForward * end;
        const std::uint32_t a = mesh.add_vertex(left + along * end, n, {0.0f, 0.0f}, color);
        const std::uint32_t b = mesh.add_vertex(right + along * end, n, {1.0f, 0.0f}, color);
        const std::uint32_t c = mesh.add_vertex(apex + along * end, n, {0.5f, 1.0f}, color);
        add_facing_triangle(mesh, a, b, c);
    }
    // The base and the two slopes, each a quad running the length of the ridge.
    const auto quad = [&](Vec3 from, Vec3 to) {
        // The normal follows from the direction of travel, so the three calls below must go round
        // the triangle the same way; swapping from and to would flip the normal and, with it, the
        // winding.
        const Vec3 n = normalized(cross(kForward, to - from));
        const std::uint32_t a = mesh.add_vertex(from - along, n, {0.0f, 0.0f}, color);
        const std::uint32_t b = mesh.add_vertex(to - along, n, {1.0f, 0.0f}, color);
        const std::uint32_t c = mesh.add_vertex(to + along, n, {1.0f, 1.0f}, color);
        const std::uint32_t d = mesh.add_vertex(from + along, n, {0.0f, 1.0f}, color);
        add_facing_triangle(mesh, a, b, c);
        add_facing_triangle(mesh, a, c, d);
    };
    quad(right, left);
    quad(left, apex);
    quad(apex, right);
    return mesh;
}

void bake_base_occlusion(MeshData& mesh, float strength, float fade_height) {
    if (mesh.positions.empty()) return;
    const float base = mesh.bounds().min.y;
    const float fade = std::max(fade_height, kMinExtent);
    const float s = clamp01(strength);
    for (std::size_t i = 0; i < mesh.positions.size() && i < mesh.colors.size(); ++i) {
        const float open = clamp01((mesh.positions[i].y - base) / fade);
        // With strength 0.45 and a fade of 1, a vertex at the base keeps 0.55 of its colour, one
        // half a unit up 0.775, and those from one unit up all of it. Alpha stays as it was. The
        // factor multiplies what is there, so a second bake darkens further.
        const float light = 1.0f - s * (1.0f - open);
        mesh.colors[i] = Vec4(Vec3(mesh.colors[i]) * light, mesh.colors[i].w);
    }
}

}  // namespace rl
