#pragma once
// Terrain component: rolling ground from a table of heights, walked on through a triangle-mesh
// collider and drawn as chunks with levels of detail.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/height_grid.h"
#include "platform/render/render_handles.h"
#include "platform/render/render_system.h"

namespace rl {

struct TerrainChunk;

/// The ground spans size_x by size_z metres centred on its object, with a height every `spacing`
/// metres: (size_x / spacing + 1) columns by (size_z / spacing + 1) rows in `heights`, row by row
/// from the -Z edge, each row from -X to +X. Between samples the ground is two flat triangles a
/// cell, split along the diagonal that rises with x + z, exactly as the collider and height_at see it.
class Terrain : public Component, public RenderSystem::Drawer {
public:
    float size_x = 100.0f;       ///< metres along X, > 0
    float size_z = 100.0f;       ///< metres along Z, > 0
    float spacing = 2.5f;        ///< metres between samples; the sizes are whole multiples of it
    std::vector<float> heights;  ///< metres above the object; empty or the wrong count: flat ground
    Vec4 flat_color{0.36f, 0.46f, 0.22f, 1.0f};   ///< gentle ground
    Vec4 steep_color{0.50f, 0.46f, 0.28f, 1.0f};  ///< slopes
    float steep_from_degrees = 3.0f;              ///< where the steep colour starts to show
    float steep_full_degrees = 12.0f;             ///< where only the steep colour is left
    std::string texture;                          ///< a PNG under assets/ laid over the ground; empty for none
    float texture_scale = 4.0f;                   ///< metres per repeat of the texture
    int chunk_cells = 24;                         ///< cells a side of a drawn chunk, 4..1024
    int detail_levels = 3;                        ///< levels of detail, 1..6
    float full_detail_distance = 60.0f;           ///< metres within which chunks are drawn in full
    NavRole nav_role = NavRole::walkable;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    /// The grid the ground was built from (empty before creation), in the object's space with its
    /// corner at (-size_x / 2, -size_z / 2).
    const HeightGrid& grid() const { return grid_; }
    /// Ground height in the object's space at a local x, z; outside the ground, its nearest edge.
    float height_at(float x, float z) const;
    /// The same in world space, for an object that is not rotated or scaled.
    float world_height_at(Vec3 world_point) const;

    void draw_meshes(Renderer& renderer, const CameraView& camera) override;
    void renderer_changed() override;

    static void reflect(Reflect<Terrain>& r) {
        r.field("size_x", &Terrain::size_x)
            .field("size_z", &Terrain::size_z)
            .field("spacing", &Terrain::spacing)
            .field("heights", &Terrain::heights)
            .field("flat_color", &Terrain::flat_color)
            .field("steep_color", &Terrain::steep_color)
            .field("steep_from_degrees", &Terrain::steep_from_degrees)
            .field("steep_full_degrees", &Terrain::steep_full_degrees)
            .field("texture", &Terrain::texture)
            .field("texture_scale", &Terrain::texture_scale)
            .field("chunk_cells", &Terrain::chunk_cells)
            .field("detail_levels", &Terrain::detail_levels)
            .field("full_detail_distance", &Terrain::full_detail_distance)
            .field("nav_role", &Terrain::nav_role);
    }

    Terrain();
    ~Terrain() override;

private:
    void build_grid();
    void add_collider();
    void build_chunks();
    void release_meshes();
    Vec3 corner() const { return Vec3(-0.5f * size_x, 0.0f, -0.5f * size_z); }

    HeightGrid grid_;
    std::vector<TerrainChunk> chunks_;  ///< built on the first draw
    std::vector<std::vector<MeshHandle>> uploaded_;  ///< per chunk, per level; empty until first drawn
    Renderer* uploaded_to_ = nullptr;
    TextureHandle texture_handle_;   ///< of uploaded_to_
    bool texture_looked_up_ = false;
};

}  // namespace rl
