#pragma once
// Draws the running scenes through the main camera, once a frame, when a renderer is attached
// (a window or an offscreen target); headless runs draw nothing.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/render/render_handles.h"
#include "platform/render/camera_view.h"
#include "platform/render/renderer.h"
#include "platform/render/shot_effects.h"

namespace rl {

class Engine;
class MeshRenderer;
class Renderer;
class Camera;

class RenderSystem : public EngineSystem {
public:
    /// Something drawn over the 3D frame in one 2D overlay pass (the touch controls, ...).
    class Overlay {
    public:
        virtual ~Overlay() = default;
        /// Queues quads and text; the pass is already begun on the whole viewport.
        virtual void draw_overlay(Renderer& renderer, const Viewport& viewport) = 0;
        /// The renderer was replaced or detached: what was uploaded to the old one is gone.
        virtual void renderer_changed() {}
    };

    /// Something that draws its own meshes into the 3D frame (the terrain's chunks, ...).
    class Drawer {
    public:
        virtual ~Drawer() = default;
        /// Queues meshes with renderer.draw(); the frame is begun with `camera`.
        virtual void draw_meshes(Renderer& renderer, const CameraView& camera) = 0;
        /// The renderer was replaced or detached: handles from the old one are gone, do not release them.
        virtual void renderer_changed() {}
    };

    explicit RenderSystem(Engine& engine) : engine_(engine) {}

    /// Draws through `renderer` into a viewport of this size from now on (nullptr: no drawing).
    void attach(Renderer* renderer, Viewport viewport);
    void set_viewport(Viewport viewport) { viewport_ = viewport; }
    const Viewport& viewport() const { return viewport_; }
    bool attached() const { return renderer_ != nullptr; }
    /// The renderer drawn through, or nullptr.
    Renderer* renderer() const { return renderer_; }

    /// Shadows and anti-aliasing of the renderer attached now and of any attached later.
    void set_quality(const GraphicsQuality& quality);
    const GraphicsQuality& quality() const { return quality_; }

    /// Muzzle flashes, impacts and tracers, aged by game time and drawn with each frame.
    ShotEffects& effects() { return effects_; }

    /// Writes the next drawn frame to a PNG file; the result is logged.
    void request_screenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    /// True after a screenshot was written successfully.
    bool screenshot_written() const { return screenshot_written_; }

    /// Cameras made so far: while no main camera is active (a hidden view behind a start
    /// panel), the frame is drawn from the first of them tagged "MainCamera".
    void add_camera(Camera& camera);
    /// The first active, enabled camera tagged "MainCamera", or nullptr.
    Camera* main_camera() const;
    void remove_camera(Camera& camera);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    /// Where an overlay sits in the 2D pass: under the interface (a glow over the 3D frame that
    /// must not tint the HUD) or among the interface's own overlays.
    enum class OverlayLayer { under_interface, interface };
    /// Overlays are drawn after the meshes: those under the interface first, then the others,
    /// each layer in the order its overlays were added. Adding one already added does nothing.
    void add_overlay(Overlay& overlay, OverlayLayer layer = OverlayLayer::interface);
    void remove_overlay(Overlay& overlay);
    /// Drawers queue their meshes after the mesh renderers, in the order they were added.
    void add_drawer(Drawer& drawer);
    void remove_drawer(Drawer& drawer);
    void render() override;

    /// The texture of a PNG under the assets folder, loaded once per attached renderer; none
    /// (drawn plain, the failure logged once) when it cannot be read. Needs a renderer attached.
    TextureHandle texture_for(const std::string& asset);
    /// The normal map that goes with a texture: NAME_normal.png beside NAME.png, loaded once per
    /// attached renderer. None, and the surface lit flat, when there is no such file (silently)
    /// or it cannot be read (the failure logged once).
    TextureHandle normal_map_for(const std::string& texture_asset);

private:
    /// A renderer with what it was last drawn with, looked up again only when its fields change.
    struct Drawn {
        MeshRenderer* renderer = nullptr;
        std::uint64_t generation = 0;  // the attach() the handles belong to; 0: none yet
        std::string mesh{}, texture{};
        Vec3 size{0.0f};
        MeshHandle mesh_handle{};
        Mat4 shape_scale{1.0f};  // from the shared unit mesh to the renderer's size
        MeshHandle far_handle{};  // a coarser mesh for when it covers few pixels; none: always the full one
        MeshHandle shadow_handle{};  // a coarser mesh for the sun's shadow pass; none: the one drawn
        TextureHandle texture_handle{}, normal_map_handle{};
    };
    void refresh(Drawn& drawn);
    bool holds(const MeshRenderer& renderer) const;
    /// Closes the gaps removals left, keeping the order renderers were added in.
    void compact_renderers();
    /// A mesh made once per attached renderer and shared under `key`.
    template <class Make>
    MeshHandle shared_mesh(const std::string& key, Make make);
    /// The full or the far mesh, by how many pixels the renderer's bounds cover from `view`.
    MeshHandle mesh_seen_from(const Drawn& drawn, const Mat4& model, const CameraView& view) const;
    /// The shared mesh of the renderer's shape (a unit one scaled by `shape_scale` where it can be).
    MeshHandle mesh_for(const MeshRenderer& renderer, Mat4& shape_scale);
    /// Uploads a PNG under the assets folder; on failure logs what happens instead (`fallback`).
    TextureHandle load_texture(const std::string& asset, std::string_view fallback);
    std::map<std::string, TextureHandle> textures_;  ///< by asset path; a failed load is kept as none
    CameraView current_view();
    std::vector<Camera*> cameras_;
    bool has_view_ = false;
    void write_screenshot();

    Engine& engine_;
    Renderer* renderer_ = nullptr;
    GraphicsQuality quality_;
    ShotEffects effects_;
    Viewport viewport_{0, 0, 1280, 720};
    std::vector<Drawn> renderers_;  ///< in the order added; a removed one leaves a gap (no renderer) until compacted
    std::size_t renderer_gaps_ = 0;
    std::uint64_t generation_ = 1;  // grows with each attach(), when the handles go stale
    std::vector<Overlay*> overlays_;  ///< the first `under_interface_count_` are under the interface
    std::size_t under_interface_count_ = 0;
    std::vector<Drawer*> drawers_;
    std::map<std::string, MeshHandle, std::less<>> meshes_;  ///< by shape (and size, for capsules)
    CameraView last_view_;  ///< kept for frames in which no main camera is active
    const Camera* last_viewer_ = nullptr;  ///< the camera `last_view_` was taken from
    std::filesystem::path screenshot_;
    bool screenshot_written_ = false;
};

}  // namespace rl
