#pragma once
// The OpenGL 3.3 renderer: meshes, textures, cameras, sun, fog, sky, and the 2D overlay pass.
//
// A frame: begin_frame(camera, lighting, viewport), draw(...) for each visible mesh, end_frame();
// more cameras may follow with their own begin/end. Then begin_overlay(viewport), 2D quads and
// text, end_overlay(). read_pixels() takes the result before the window presents it.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/camera_view.h"
#include "platform/render/image.h"
#include "platform/render/lighting.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"
#include "platform/render/quad_2d.h"
#include "platform/render/render_handles.h"

namespace rl {

struct TextureSettings {
    bool smooth = true;   ///< bilinear (with mipmaps) rather than nearest-pixel sampling
    bool repeat = true;   ///< wrap uvs outside 0..1 rather than clamping them to the edge
    bool mipmaps = true;  ///< only with smooth
};

/// How frames are anti-aliased: 4x multisampling on graphics hardware; FXAA, an edge-smoothing
/// pass, where multisampling is missing or where a software rasterizer would shade every sample.
enum class Antialiasing { none, multisample, fxaa };

/// What the renderer spends time on beyond the plain frame; slow machines turn them off.
struct GraphicsQuality {
    bool shadows = true;       ///< the sun's shadow map over what the camera sees near it
    bool antialiasing = true;  ///< 4x multisampled frames where the driver has them
    bool normal_maps = true;   ///< materials' relief; off, their surfaces are lit flat
};

/// What end_frame() and end_overlay() drew since reset_stats().
struct FrameStats {
    int draw_calls = 0;
    int triangles = 0;
    int culled = 0;  ///< draws skipped because their bounds were outside the view
    int shadow_draw_calls = 0;  ///< of the shadow map, counted apart from draw_calls
    int shadow_triangles = 0;   ///< of the shadow map
};

/// Lives inside the window's OpenGL context: create it after the window opens and destroy it
/// before the window closes.
class Renderer {
public:
    /// Needs a current OpenGL 3.3 core context. On failure returns null and `error` says why.
    static std::unique_ptr<Renderer> create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Copies a mesh to the GPU. Inconsistent data logs an error naming the mesh and gives no handle.
    MeshHandle upload_mesh(const MeshData& mesh);
    void release_mesh(MeshHandle mesh);
    /// Copies an RGBA8 picture to the GPU; `label` names it in error messages.
    TextureHandle upload_texture(const Image& image, const TextureSettings& settings = {},
                                 std::string_view label = "texture");
    /// Replaces a texture's pixels (the size may change).
    bool update_texture(TextureHandle texture, const Image& image);
    void release_texture(TextureHandle texture);
    /// An offscreen colour + depth target of a size in pixels (1..8192).
    TargetHandle create_target(int width, int height);
    void release_target(TargetHandle target);
    /// The target's colour, usable as a texture once it has been drawn into.
    TextureHandle target_texture(TargetHandle target) const;
    /// Draws from now on into the target; no handle: into the window.
    void use_target(TargetHandle target);
    /// Loads a font file once; draw_text then uses it at any size.
    FontHandle load_font(const std::filesystem::path& file, std::string& error);

    /// Takes effect from the next begin_frame().
    void set_quality(const GraphicsQuality& quality);
    const GraphicsQuality& quality() const;
    /// The method anti-aliasing uses on this driver (none only when it has neither).
    Antialiasing antialiasing_method() const;
    /// The anisotropic filtering mipmapped textures get: 8x, or the driver's most if lower; 1
    /// where the driver has none.
    float anisotropy() const;

    void begin_frame(const CameraView& camera, const Lighting& lighting, const Viewport& viewport);
    /// Queues a mesh with a local-to-world matrix; skipped when outside the camera's view.
    /// `shadow_mesh`, when given, stands in for it in the sun's shadow pass (a coarser copy).
    void draw(MeshHandle mesh, const Material& material, const Mat4& model, MeshHandle shadow_mesh = {});
    /// Clears, draws the queued meshes (opaque front to back, sky, then blended back to front).
    void end_frame();

    void begin_overlay(const Viewport& viewport);
    /// Queues rectangles in pixels (bottom-left origin); `clip` limits them to a rectangle.
    void draw_2d_quads(std::span<const Quad2D> quads, const std::optional<PixelRect>& clip = std::nullopt);
    /// Queues triangles (three vertices each) of one texture (none: plain colour).
    void draw_2d_triangles(std::span<const Vertex2D> vertices, TextureHandle texture,
                           const std::optional<PixelRect>& clip = std::nullopt);
    /// The same without a copy: the vertices are read at end_overlay(), so they must stay
    /// alive and unchanged until then (a canvas's cached batches).
    void draw_2d_triangles_kept(std::span<const Vertex2D> vertices, TextureHandle texture,
                                const std::optional<PixelRect>& clip = std::nullopt);
    /// Queues one text with its first baseline starting at `origin` (pixels); `pixel_size` is the em height.
    void draw_text(FontHandle font, std::string_view utf8, Vec2 origin, int pixel_size, Vec4 color,
                   const std::optional<PixelRect>& clip = std::nullopt);
    /// Width of the widest line and height of all lines of a text, in pixels.
    Vec2 measure_text(FontHandle font, std::string_view utf8, int pixel_size);
    /// Draws the queued overlay in order, blended over the frame.
    void end_overlay();

    /// Waits until the driver has drawn everything asked of it (benchmarks time whole frames so).
    void finish();
    /// The current target's pixels inside the viewport, rows from the top down.
    Image read_pixels(const Viewport& viewport);
    const FrameStats& stats() const;
    void reset_stats();

    struct State;  // OpenGL objects, private to the renderer's sources

private:
    Renderer();
    void create_overlay_buffers();
    std::unique_ptr<State> state_;
};

}  // namespace rl
