/*
 * Keeps one height grid behind both the ground that is walked on and the ground that is drawn.
 * Creation checks the settings, fills the grid and copies it into a mesh collider; the drawn
 * chunks wait for the first draw call. While enabled, the component is registered with the render
 * system as a drawer, and each draw picks a level per chunk and uploads that mesh when first
 * needed. Mesh and texture handles belong to one renderer, so they are dropped whenever another
 * takes its place.
 */
#include "platform/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/render/renderer.h"
#include "platform/render/terrain_mesh.h"

namespace rl {
namespace {

// Samples are one more than cells: 100 m at 2.5 m gives 41. Rounding absorbs division error that
// truncation would turn into a lost row, and the lower limit of 2 guarantees at least one cell.
int sample_count(float size, float spacing) { return std::clamp(static_cast<int>(std::lround(size / spacing)) + 1, 2, 4097); }

}  // namespace

// Defined here because the header only declares TerrainChunk, and destroying the vector of chunks
// needs the complete type.
Terrain::Terrain() = default;
Terrain::~Terrain() = default;

void Terrain::on_create() {
    // The grid must come first: the collider is made from its samples.
    build_grid();
    add_collider();
}

// Occlusion settings keep the TerrainShading defaults. The result is kept, so colours, slopes or
// chunk sizes changed after the first draw do not show.
void Terrain::build_chunks() {
    TerrainShading shading;
    shading.flat_color = flat_color;
    shading.steep_color = steep_color;
    shading.steep_from_degrees = steep_from_degrees;
    shading.steep_full_degrees = steep_full_degrees;
    chunks_ = make_terrain_chunks(grid_, shading, std::clamp(chunk_cells, 4, 1024), std::clamp(detail_levels, 1, 6));
}

void Terrain::build_grid() {
    // Written as negated comparisons so that NaN is caught as well as zero and negative values.
    if (!(spacing > 0.0f) || !(size_x > 0.0f) || !(size_z > 0.0f)) {
        log::error("Terrain on '" + object().path() + "': size and spacing must be above 0; using 100 m at 2.5 m");
        // The fields themselves are overwritten, all three even if one was bad, because corner()
        // and the collider read them later and must agree with the grid.
        size_x = size_z = 100.0f;
        spacing = 2.5f;
    }
    grid_.columns = sample_count(size_x, spacing);
    grid_.rows = sample_count(size_z, spacing);
    grid_.spacing = spacing;
    const auto count = static_cast<std::size_t>(grid_.columns) * static_cast<std::size_t>(grid_.rows);
    // The table is taken whole or not at all: a wrong count would shift every later row, and a
    // single NaN or infinity rejects it too.
    if (heights.size() == count && std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
        grid_.heights = heights;
        return;
    }
    // An empty table is a valid request for flat ground and gets no message.
    if (!heights.empty()) {
        log::error("Terrain on '" + object().path() + "': " + std::to_string(heights.size()) + " heights for a " +
                   std::to_string(grid_.columns) + " x " + std::to_string(grid_.rows) +
                   " grid (or some not finite); the ground is flat. Regenerate the scene's height table.");
    }
    grid_.heights.assign(count, 0.0f);
}

void Terrain::add_collider() {
    // A collider joins the world when it is enabled, and add_component enables it at once on a shown
    // object; hide the object meanwhile so the collider is enabled holding its triangles.
    Object& self = object();
    // Remembered so that an object created hidden is still hidden at the end.
    const bool shown = self.active_self();
    self.set_active(false);
    auto& collider = self.add_component<MeshCollider>();
    collider.nav_role = nav_role;
    const Vec3 origin = corner();
    collider.vertices.reserve(grid_.heights.size());
    for (int r = 0; r < grid_.rows; ++r) {
        for (int c = 0; c < grid_.columns; ++c) {
            collider.vertices.push_back(origin + Vec3(c * spacing, grid_.at(c, r), r * spacing));
        }
    }
    // Clockwise seen from above, so the triangles face up.
    collider.indices.reserve(static_cast<std::size_t>(grid_.columns - 1) * (grid_.rows - 1) * 6);
    for (int r = 0; r + 1 < grid_.rows; ++r) {
        for (int c = 0; c + 1 < grid_.columns; ++c) {
            const int a = r * grid_.columns + c;
            const int b = a + 1;
            const int up = a + grid_.columns;
            const int d = up + 1;
            // With 41 columns the first cell gives a = 0, b = 1, up = 41, d = 42, hence triangles
            // 0, 41, 42 and 0, 42, 1. The shared a-d diagonal must stay the one height_at assumes.
            collider.indices.insert(collider.indices.end(), {a, up, d, a, d, b});
        }
    }
    self.set_active(shown);
}

float Terrain::height_at(float x, float z) const {
    if (grid_.heights.empty()) return 0.0f;
    // Local metres become fractional grid coordinates, clamped so that points outside take the
    // height of the nearest edge.
    const float gx = std::clamp((x - corner().x) / grid_.spacing, 0.0f, static_cast<float>(grid_.columns - 1));
    const float gz = std::clamp((z - corner().z) / grid_.spacing, 0.0f, static_cast<float>(grid_.rows - 1));
    // Stopping at the last cell keeps c + 1 inside the grid; on the far edge itself u is then 1.
    const int c = std::min(static_cast<int>(gx), grid_.columns - 2);
    const int r = std::min(static_cast<int>(gz), grid_.rows - 2);
    const float u = gx - static_cast<float>(c);
    const float v = gz - static_cast<float>(r);
    const float a = grid_.at(c, r), b = grid_.at(c + 1, r), up = grid_.at(c, r + 1), d = grid_.at(c + 1, r + 1);
    // Picks the triangle on the point's side of the diagonal and follows its plane. With a = 0, b
    // = 1, up = 2, d = 4, the point u = 0.75, v = 0.25 gives 0.75 + 0.25 * 3 = 1.5. Both formulas
    // agree where u equals v, so there is no step across the diagonal.
    return u >= v ? a + u * (b - a) + v * (d - b) : a + v * (up - a) + u * (d - up);
}

float Terrain::world_height_at(Vec3 world_point) const {
    const Vec3 origin = transform().position();
    return origin.y + height_at(world_point.x - origin.x, world_point.z - origin.z);
}

void Terrain::on_enable() {
    if (Engine* e = object().engine()) e->system<RenderSystem>().add_drawer(*this);
}

void Terrain::on_disable() {
    if (Engine* e = object().engine()) e->system<RenderSystem>().remove_drawer(*this);
}

void Terrain::on_destroy() { release_meshes(); }

void Terrain::release_meshes() {
    // Only while the renderer that holds them is still the one attached: a replaced one is gone.
    if (uploaded_to_ != nullptr) {
        Engine* e = object().engine();
        const RenderSystem* system = e ? e->find_system<RenderSystem>() : nullptr;
        // The stored pointer is only compared until it matches the attached renderer, and used
        // only after that.
        if (system != nullptr && system->renderer() == uploaded_to_) {
            for (const auto& levels : uploaded_) {
                for (const MeshHandle h : levels) {
                    // Empty handles belong to levels that were never drawn.
                    if (h) uploaded_to_->release_mesh(h);
                }
            }
        }
    }
    renderer_changed();
}

// Forgets handles without releasing them, so release_meshes calls it last. The chunks stay, since
// they do not depend on the renderer and can be uploaded again.
void Terrain::renderer_changed() {
    uploaded_.clear();
    uploaded_to_ = nullptr;
    texture_handle_ = {};
    texture_looked_up_ = false;
}

void Terrain::draw_meshes(Renderer& renderer, const CameraView& camera) {
    if (chunks_.empty()) build_chunks();  // only where something draws: a headless run never does
    if (uploaded_to_ != &renderer) {
        renderer_changed();
        uploaded_to_ = &renderer;
    }
    if (uploaded_.size() != chunks_.size()) {
        uploaded_.assign(chunks_.size(), {});
        // One empty handle per level, filled in as levels come into use.
        for (std::size_t i = 0; i < chunks_.size(); ++i) uploaded_[i].resize(chunks_[i].levels.size());
    }
    // Chunk meshes have their corner at the origin; this shifts them so the ground is centred on
    // the object, as the collider is.
    const Mat4 model = transform().world_matrix() * glm::translate(Mat4(1.0f), corner());
    // The camera is brought into the grid's space because chunk bounds are stored there; comparing
    // world positions would pick wrong levels on a moved object.
    const Vec3 eye = Vec3(glm::inverse(model) * Vec4(camera.position, 1.0f));
    Material material;  // the colours are baked into the vertices, the texture tints them
    // Rolling ground hardly shades itself, and its many triangles would double the sun's pass.
    material.casts_shadows = false;
    if (!texture.empty()) {
        if (!texture_looked_up_) {
            if (Engine* e = object().engine()) texture_handle_ = e->system<RenderSystem>().texture_for(texture);
            // Set whatever the lookup gave, so a texture that was not found is not searched for
            // again every frame until the renderer changes.
            texture_looked_up_ = true;
        }
        material.texture = texture_handle_;
        material.texture_scale = texture_scale;
    }
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const int level = terrain_level(chunks_[i], eye, full_detail_distance);
        // A reference into the cache, so the upload below is remembered. If it yields an empty
        // handle, the chunk is left out of this frame and tried again on the next draw that picks
        // this level.
        MeshHandle& handle = uploaded_[i][static_cast<std::size_t>(level)];
        if (!handle) handle = renderer.upload_mesh(chunks_[i].levels[static_cast<std::size_t>(level)]);
        if (handle) renderer.draw(handle, material, model);
    }
}

}  // namespace rl
