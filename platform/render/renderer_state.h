#pragma once
// Private to platform/render: the renderer's OpenGL objects and its queues.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/gl_program.h"
#include "platform/render/renderer.h"
#include "platform/render/shadow_caster_cache.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/view_frustum.h"

namespace rl {

/// Resources by id. Ids are never reused, so a released handle cannot reach a newer resource.
template <class T>
class SlotTable {
public:
    std::uint32_t add(T value) {
        slots_.push_back(std::move(value));
        return static_cast<std::uint32_t>(slots_.size());
    }
    T* find(std::uint32_t id) {
        if (id == 0 || id > slots_.size() || !slots_[id - 1]) return nullptr;
        return &*slots_[id - 1];
    }
    const T* find(std::uint32_t id) const { return const_cast<SlotTable*>(this)->find(id); }
    std::optional<T> take(std::uint32_t id) {
        if (!find(id)) return std::nullopt;
        std::optional<T> value = std::move(slots_[id - 1]);
        slots_[id - 1].reset();
        return value;
    }
    template <class F>
    void for_each(F f) {
        for (std::optional<T>& slot : slots_) {
            if (slot) f(*slot);
        }
    }

private:
    std::vector<std::optional<T>> slots_;
};

struct GpuMesh {
    GLuint vertex_array = 0, vertex_buffer = 0, index_buffer = 0;
    GLsizei index_count = 0;
    Vec3 center{0.0f};  ///< bounding sphere in the mesh's own space
    float radius = 0.0f;
};

struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    TextureSettings settings;
    bool owned_by_target = false;  ///< released with its target, not on its own
};

struct GpuTarget {
    GLuint framebuffer = 0, depth = 0;
    TextureHandle color;
    int width = 0, height = 0;
};

struct FontEntry {
    std::unique_ptr<Font> font;
    TextureHandle texture;
    std::uint64_t uploaded_version = 0;
};

struct DrawItem {
    std::uint32_t mesh = 0;
    std::uint32_t texture = 0;
    std::uint32_t normal_map = 0;  ///< 0: flat
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    bool lit = true;
    float texture_scale = 0.0f;
    bool casts_shadows = true;
    std::uint32_t shadow_mesh = 0;  ///< drawn in the shadow pass instead of `mesh`; 0: the same
    float distance = 0.0f;  ///< squared, camera to bounds centre
};

using OverlayVertex = Vertex2D;

/// A run of queued overlay vertices: copied into overlay_vertices, or the caller's own, read
/// at end_overlay (a canvas resends thousands of unchanged vertices each frame).
struct OverlaySegment {
    const OverlayVertex* external = nullptr;
    std::size_t first = 0;  ///< in overlay_vertices when not external
    std::size_t count = 0;
};

struct OverlayBatch {
    std::uint32_t texture = 0;
    std::optional<PixelRect> clip;
    GLint first = 0;
    GLsizei count = 0;
};

/// What a drawn copy of a mesh carries to the vertex shader (attributes 4 to 11).
struct InstanceData {
    Mat4 model;
    glm::mat3 normal_matrix;
    Vec4 color;
};
inline constexpr GLuint kFirstInstanceAttribute = 4;
/// Texture units of the mesh shader: 0 the colour, 1 the shadow map, this one the normal map.
inline constexpr GLuint kNormalMapUnit = 2;

struct MeshUniforms {
    GLint view_projection, texture, texture_scale, lit, to_sun, sun_color, ambient, camera_position, fog, fog_color, fog_range;
    GLint shadow_map, shadows, shadow_matrix, shadow_texel, shadow_offset;
    GLint normal_map, normal_mapped;
};

/// Runs of items that share mesh, textures and lighting: f(first, end) for each.
bool same_state(const DrawItem& a, const DrawItem& b);
template <class F>
void for_each_run(const std::vector<DrawItem>& items, F f) {
    for (std::size_t first = 0, end = 0; first < items.size(); first = end) {
        end = first + 1;
        while (end < items.size() && same_state(items[first], items[end])) ++end;
        f(first, end);
    }
}

/// The sun's depth from above the play area, read back by the mesh shader.
struct ShadowMap {
    static constexpr int kSize = 2048;  ///< texels a side
    GLuint framebuffer = 0, depth = 0;            ///< the frame's: a copy of the kept one with the moving casters
    GLuint kept_framebuffer = 0, kept_depth = 0;  ///< what stands still, drawn again only when the view moves
    GLuint copy_sampler = 0;                      ///< reads depths as values, for the copy
    GLuint sampled = 0;                           ///< the depth the frame's meshes are shaded with
    ShadowCasterCache cache;
    std::optional<ShadowView> view;  ///< this frame's, while shadows are drawn
    std::optional<ShadowView> last_view;  ///< the last drawn, kept while what the camera sees stays on it
    std::vector<DrawItem> casters;  ///< this frame's draws whose shadow may fall inside the map
};

/// The colour and depth a frame is drawn into before it reaches the target (or the window) it
/// stands for: 4x multisampled and resolved, or plain and smoothed by FXAA on the way.
struct AntialiasBuffer {
    static constexpr int kSamples = 4;
    GLuint framebuffer = 0, color = 0, depth = 0;  ///< colour: a renderbuffer (multisampled) or a texture
    int width = 0, height = 0;
};

struct Renderer::State {
    std::unique_ptr<GlProgram> mesh_program, sky_program, overlay_program, depth_program, depth_copy_program;
    GLint depth_view_projection = -1, depth_copy_source = -1;
    GraphicsQuality quality;
    ShadowMap shadow;
    Antialiasing antialiasing = Antialiasing::none;        ///< what the driver gets when it is asked for
    std::map<std::uint32_t, AntialiasBuffer> antialias;  ///< by target id; 0: the window
    bool drawing_antialiased = false;                      ///< the frame being drawn
    std::unique_ptr<GlProgram> fxaa_program;
    GLint fxaa_frame = -1, fxaa_texel = -1, fxaa_rect = -1;
    GLuint cloud_texture = 0;
    GLint sky_to_sun = -1, sky_sun_color = -1, sky_clouds = -1;
    MeshUniforms mesh{};
    GLint sky_ray_basis = -1, sky_top = -1, sky_horizon = -1;
    GLint overlay_viewport = -1, overlay_texture = -1;
    GLuint empty_vertex_array = 0, overlay_vertex_array = 0, overlay_buffer = 0;
    GLint max_texture_size = 0;
    float anisotropy = 1.0f;  ///< mipmapped textures' anisotropic filtering; 1: none
    GLuint normal_map_sampler = 0;  ///< how the normal map's unit samples mipmapped maps
    TextureHandle white;

    SlotTable<GpuMesh> meshes;
    SlotTable<GpuTexture> textures;
    SlotTable<GpuTarget> targets;
    SlotTable<FontEntry> fonts;
    TargetHandle target;

    bool in_frame = false;
    CameraView camera;
    Lighting lighting;
    Viewport viewport;
    Mat4 view_projection{1.0f};
    std::optional<ViewFrustum> frustum;
    std::vector<DrawItem> opaque, blended;
    std::vector<InstanceData> instances;
    GLuint instance_buffer = 0;

    bool in_overlay = false;
    Viewport overlay_viewport_rect;
    std::vector<OverlayVertex> overlay_vertices;
    std::vector<OverlayBatch> overlay_batches;
    std::vector<OverlaySegment> overlay_segments;
    std::size_t overlay_vertex_total = 0;  ///< of every segment

    FrameStats stats;

    /// The OpenGL name of a texture, or of plain white for none or a released one.
    GLuint texture_or_white(std::uint32_t id) const;
    /// A normal map, or nullptr (lit flat) for none or a released one.
    const GpuTexture* normal_map_or_flat(std::uint32_t id) const;
    /// Binds a normal map for the mesh shader; nullptr: the surfaces drawn next are flat.
    void bind_normal_map(const GpuTexture* normal_map) const;
    /// Binds the current target's framebuffer (the window's when none).
    void bind_target() const;
    void set_viewport_and_scissor(const Viewport& viewport) const;
    /// Draws the items in their order, one instanced draw for each run that shares mesh, texture
    /// and lighting.
    void draw_items(const std::vector<DrawItem>& items);
    void point_instances_at(std::size_t first) const;
    void upload_instances(const std::vector<DrawItem>& items, bool with_normals);
    /// Creates the shadow map's texture on first use; false when the driver cannot render into it.
    bool ensure_shadow_map();
    void release_shadow_maps();
    /// This frame's sun view, or nothing when shadows are off or cannot be drawn.
    void fit_shadow(const CameraView& camera, const Lighting& lighting, const Viewport& viewport);
    /// Whether a draw may throw a shadow into the map: it lies within the sun's fitted view.
    bool casts_into_view(const DrawItem& item, Vec3 center, float radius) const;
    void draw_shadow_map();
    /// Draws casters (sorted by mesh) into the bound depth map.
    void draw_casters(const std::vector<DrawItem>& casters);
    /// Overwrites the bound depth map with the kept one.
    void copy_kept_shadow_map() const;
    void set_shadow_uniforms() const;
    /// Binds the frame's framebuffer: the anti-aliasing stand-in of the current target when
    /// anti-aliasing is on, else the target itself.
    void bind_frame_buffer();
    /// Copies an anti-aliased frame into its target: averages the samples, or smooths its edges.
    void resolve_frame();
    void release_antialias_buffers();
    void draw_sky() const;
    void upload_dirty_fonts(Renderer& renderer);
};

/// A tiling picture of soft cloud cover, made once for the sky (red: cover 0..1).
GLuint make_cloud_texture();
/// Trilinear, repeating and without anisotropic filtering, for normal maps.
GLuint make_normal_map_sampler();

}  // namespace rl
