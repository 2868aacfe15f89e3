/*
 * Builds each basic shape and checks that its data is consistent, centred, of the right size, and
 * has outward normals and the winding the renderer expects. The Shapes tests run the same checks
 * over a table of factories, so a new shape is covered by adding a row. The MeshData tests then
 * break a box on purpose to see validate report it, join boxes with append, and darken one with
 * bake_base_occlusion.
 */
#include "platform/render/mesh_shapes.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include "tests/support/case_name.h"

namespace rl {
namespace {

struct ShapeCase {
    const char* name;
    // Called inside each test, so no mesh is shared between them.
    std::function<MeshData()> make;
    Vec3 size;  ///< expected extent of the bounds
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, DataIsConsistentAndTheBoundsMatchTheSize) {
    const MeshData mesh = GetParam().make();
    // An empty string means that no problem was found.
    EXPECT_EQ(mesh.validate(), "");
    const Bounds bounds = mesh.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.size()[axis], GetParam().size[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(bounds.center()[axis], 0.0f, 1e-3f) << "axis " << axis;
    }
}

TEST_P(Shapes, NormalsAreUnitAndPointOutwards) {
    const MeshData mesh = GetParam().make();
    for (std::size_t i = 0; i < mesh.vertex_count(); ++i) {
        ASSERT_NEAR(length(mesh.normals[i]), 1.0f, 1e-3f) << "vertex " << i;
        // Every shape here is convex around its centre; the plane's normals are all up.
        const Vec3 out = mesh.positions[i];
        // A vertex at the centre has no outward direction. For the plane the dot product is 0
        // throughout, as it lies in y = 0 with its normals up, so the limit below is just under
        // zero.
        if (glm::length2(out) > 1e-6f) {
            ASSERT_GE(dot(mesh.normals[i], out), -1e-4f) << "vertex " << i;
        }
    }
}

TEST_P(Shapes, TrianglesWindClockwiseSeenFromTheirFront) {
    const MeshData mesh = GetParam().make();
    ASSERT_GT(mesh.triangle_count(), 0u);
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) {
        const std::uint32_t* i = &mesh.indices[t * 3];
        // With x right, y up and z into the view, this product points at the viewer who sees the
        // corners run clockwise: (0, 0, 0), (0, 1, 0), (1, 0, 0) gives (0, 0, -1).
        const Vec3 face = cross(mesh.positions[i[1]] - mesh.positions[i[0]], mesh.positions[i[2]] - mesh.positions[i[0]]);
        // On curved shapes the three normals differ, so their sum stands for the side the triangle
        // faces.
        const Vec3 normal = mesh.normals[i[0]] + mesh.normals[i[1]] + mesh.normals[i[2]];
        ASSERT_GT(glm::length2(face), 0.0f) << "degenerate triangle " << t;
        ASSERT_GT(dot(face, normal), 0.0f) << "triangle " << t << " faces inwards";
    }
}

// The capsule's height includes its caps; 0.2 is less than the diameter of 1, so that one becomes
// a sphere. Round shapes reach full width on both x and z only with vertices on both axes, which
// counts around the ring such as 12 and 16 allow.
INSTANTIATE_TEST_SUITE_P(
    Mesh, Shapes,
    ::testing::Values(ShapeCase{"box", [] { return make_box({2, 1, 3}); }, {2, 1, 3}},
                      ShapeCase{"wedge", [] { return make_wedge({2, 1, 3}); }, {2, 1, 3}},
                      ShapeCase{"plane", [] { return make_plane({4, 6}, 3); }, {4, 0, 6}},
                      ShapeCase{"sphere", [] { return make_sphere(1.5f, 12, 8); }, {3, 3, 3}},
                      ShapeCase{"capsule", [] { return make_capsule(0.5f, 3.0f, 12, 4); }, {1, 3, 1}},
                      ShapeCase{"short_capsule_is_a_sphere", [] { return make_capsule(0.5f, 0.2f); }, {1, 1, 1}},
                      ShapeCase{"cylinder", [] { return make_cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}},
                      ShapeCase{"cone", [] { return make_cone(1.0f, 2.0f, 16); }, {2, 2, 2}},
                      ShapeCase{"counts_clamped", [] { return make_sphere(1.0f, 1000, -4); }, {2, 2, 2}}),
    CaseName{});

TEST(MeshData, ValidateNamesTheMeshAndTheProblem) {
    MeshData mesh = make_box();
    mesh.name = "crate";
    mesh.uvs.pop_back();
    EXPECT_NE(mesh.validate().find("crate"), std::string::npos);
    // A fresh box each time, so that only one problem is present to be reported.
    mesh = make_box();
    mesh.indices.back() = 999;
    EXPECT_NE(mesh.validate().find("999"), std::string::npos);
    mesh = make_box();
    mesh.indices.pop_back();
    EXPECT_NE(mesh.validate().find("multiple of 3"), std::string::npos);
    EXPECT_NE(MeshData{}.validate(), "");
}

TEST(MeshData, AppendMovesThePartAndKeepsWindingUnderMirroring) {
    MeshData figure;
    figure.append(make_box(), glm::translate(Mat4(1.0f), Vec3(0, 2, 0)));
    // A negative scale on one axis turns clockwise triangles counter-clockwise, so append has to
    // reverse their index order; the loop below would fail otherwise.
    figure.append(make_box(), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));  // a mirrored arm
    EXPECT_EQ(figure.validate(), "");
    // Each box has 24 vertices, four for each of its six faces, since corners can't be shared
    // between faces with different normals.
    EXPECT_EQ(figure.vertex_count(), 48u);
    // The unit box reaches 0.5 above its centre, which was moved up by 2.
    EXPECT_NEAR(figure.bounds().max.y, 2.5f, 1e-5f);
    for (std::size_t t = 0; t < figure.triangle_count(); ++t) {
        const std::uint32_t* i = &figure.indices[t * 3];
        const Vec3 face =
            cross(figure.positions[i[1]] - figure.positions[i[0]], figure.positions[i[2]] - figure.positions[i[0]]);
        ASSERT_GT(dot(face, figure.normals[i[0]]), 0.0f) << "triangle " << t;
    }
}

TEST(MeshData, BaseOcclusionDarkensTheFootOnly) {
    MeshData wall = make_box({1, 4, 1}, Vec4(0.8f, 0.8f, 0.8f, 1.0f));
    bake_base_occlusion(wall, 0.5f, 2.0f);
    // The wall runs from y = -2 to 2 with vertices only at the two ends, so the sign of y tells
    // foot from top. Alpha must stay as it was.
    for (std::size_t i = 0; i < wall.vertex_count(); ++i) {
        const float expected = wall.positions[i].y < 0.0f ? 0.4f : 0.8f;  // the foot halves, the top keeps
        EXPECT_NEAR(wall.colors[i].x, expected, 1e-4f) << "vertex " << i;
        EXPECT_FLOAT_EQ(wall.colors[i].w, 1.0f);
    }
}

}  // namespace
}  // namespace rl
