#pragma once
// Procedural meshes: the primitive shapes houses, walls, trees and figures are built from.
// Every shape is centred on the origin with +Y up; counts outside their range are clamped.
#include "platform/render/mesh_data.h"

namespace rl {

/// A box; each face has its own four vertices and uvs 0..1 across it.
MeshData make_box(Vec3 size = Vec3(1.0f), Vec4 color = Vec4(1.0f));
/// A flat plane on XZ facing +Y, `subdivisions` (1..1024) quads along each side, uvs 0..1.
MeshData make_plane(Vec2 size = Vec2(10.0f), int subdivisions = 1, Vec4 color = Vec4(1.0f));
/// A UV sphere: `segments` (3..256) around Y, `rings` (2..256) from pole to pole.
MeshData make_sphere(float radius = 0.5f, int segments = 24, int rings = 16, Vec4 color = Vec4(1.0f));
/// A capsule along Y; `height` runs end to end including both caps and is at least 2 × radius.
/// `rings` (1..128) per hemisphere.
MeshData make_capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8,
                      Vec4 color = Vec4(1.0f));
/// A capped cylinder along Y, `segments` (3..256) around.
MeshData make_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, Vec4 color = Vec4(1.0f));
/// A cone along Y with its base at -height / 2 (capped) and its apex at +height / 2.
MeshData make_cone(float radius = 0.5f, float height = 1.0f, int segments = 24, Vec4 color = Vec4(1.0f));
/// A triangular prism along Z: its ends are triangles with the base `size.x` wide at -size.y / 2
/// and the apex at +size.y / 2 over the middle; a gable under a roof.
MeshData make_wedge(Vec3 size = Vec3(1.0f), Vec4 color = Vec4(1.0f));

/// Bakes contact occlusion into the vertex colours: vertices at the mesh's lowest point are darkened
/// by `strength` (0..1), fading out over `fade_height` world units above it. Standing objects look
/// grounded without a shadow pass.
void bake_base_occlusion(MeshData& mesh, float strength = 0.45f, float fade_height = 1.0f);

}  // namespace rl
