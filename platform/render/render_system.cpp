/*
 * Draws the scene once a frame through a Renderer that may be absent. Cameras, mesh renderers,
 * drawers and overlays are listed here as plain pointers without ownership, so each must be
 * removed before it is destroyed. For every listed mesh, render lets refresh bring the GPU handles
 * up to date and then draws it; drawers, effects, overlays and a requested screenshot follow in
 * that order. Handles are shared through meshes_ and textures_, and attach empties both and raises
 * generation_, which makes refresh look everything up again.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"

namespace rl {
namespace {

// Boxes, wedges, planes, spheres and cylinders are one unit mesh each, stretched by the model matrix, so
// renderers of any size share it (and are drawn together); a capsule's caps would stretch, so a
// capsule is built at its size.
struct Shape {
    // Key into meshes_. Renderers with equal keys share one upload, so whatever shapes the mesh
    // beyond `scale` has to be part of it.
    std::string key;
    Vec3 scale{1.0f};
};

constexpr float kMinExtent = 1e-4f;  // a flat box keeps a sliver of thickness, as make_box does

Shape shape_of(const MeshRenderer& r) {
    // A negative factor would mirror the mesh and turn its triangles inside out.
    const Vec3 size = glm::abs(r.size);
    if (r.mesh == "plane") return {"plane", {size.x, 1.0f, size.z}};
    if (r.mesh == "sphere") return {"sphere", Vec3(size.x)};
    if (r.mesh == "cylinder") return {"cylinder", {size.x, size.y, size.x}};
    if (r.mesh == "capsule") {
        char key[64];
        // Size (1, 2) gives "capsule 1.000 2.000"; sizes that round to the same three decimals
        // share the mesh built first.
        std::snprintf(key, sizeof key, "capsule %.3f %.3f", r.size.x, r.size.y);
        return {key, Vec3(1.0f)};
    }
    // An unknown name stays its own key, so its box is built, and the warning in build_mesh
    // logged, once per name until another renderer is attached.
    return {r.mesh, glm::max(size, Vec3(kMinExtent))};  // a box or a wedge, or an unknown shape drawn as a box
}

// A sphere that covers fewer pixels than this across its radius is drawn with a quarter of the
// triangles; at that size the facets do not show.
constexpr float kFarRadiusPixels = 24.0f;

// Runs only when shared_mesh finds no entry for the key. Apart from the capsule, shapes are built
// one unit across to match the scale from shape_of: a sphere of radius 0.5 scaled by size.x is
// size.x in diameter.
MeshData build_mesh(const MeshRenderer& r) {
    if (r.mesh == "plane") return make_plane(Vec2(1.0f));
    if (r.mesh == "sphere") return make_sphere(0.5f);
    if (r.mesh == "capsule") return make_capsule(r.size.x * 0.5f, r.size.y);
    if (r.mesh == "cylinder") return make_cylinder(0.5f, 1.0f);
    if (r.mesh == "wedge") return make_wedge(Vec3(1.0f));
    if (r.mesh != "box") log::warning("MeshRenderer on '" + r.object().path() + "': unknown mesh '" + r.mesh + "', drawn as a box");
    return make_box(Vec3(1.0f));
}

Lighting scene_lighting(Engine& engine) {
    Lighting lighting;
    // Without a directional light the defaults of Lighting stand.
    if (const auto* sun = engine.find_object_of_type<DirectionalLight>()) {
        lighting.sun_direction = sun->transform().forward();
        lighting.sun_color = sun->color;
        lighting.ambient = sun->ambient;
        lighting.fog_color = sun->fog_color;
        lighting.fog_start = sun->fog_start;
        lighting.fog_end = sun->fog_end;
        lighting.sky_top = sun->sky_top;
        lighting.sky_horizon = sun->sky_horizon;
    }
    return lighting;
}

}  // namespace

// Null detaches: render then only advances the effects. The cached handles belong to the previous
// renderer and mean nothing to the new one, so they are forgotten, and the overlays, drawers and
// effects are told so that they can do the same.
void RenderSystem::attach(Renderer* renderer, Viewport viewport) {
    renderer_ = renderer;
    viewport_ = viewport;
    if (renderer_) renderer_->set_quality(quality_);
    ++generation_;
    meshes_.clear();
    textures_.clear();
    for (Overlay* o : overlays_) o->renderer_changed();
    for (Drawer* d : drawers_) d->renderer_changed();
    effects_.renderer_changed();
}

void RenderSystem::set_quality(const GraphicsQuality& quality) {
    // Kept even with no renderer attached, as attach passes it on to the next one.
    quality_ = quality;
    if (renderer_) renderer_->set_quality(quality_);
}

void RenderSystem::add_overlay(Overlay& overlay, OverlayLayer layer) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) return;
    if (layer == OverlayLayer::interface) {
        overlays_.push_back(&overlay);
        return;
    }
    // The first under_interface_count_ entries are the overlays below the interface, and the list
    // is drawn from front to back. With two of them and three interface overlays, a new lower one
    // goes in at index 2, above the earlier two and below the interface.
    overlays_.insert(overlays_.begin() + static_cast<std::ptrdiff_t>(under_interface_count_), &overlay);
    ++under_interface_count_;
}

void RenderSystem::remove_overlay(Overlay& overlay) {
    const auto found = std::find(overlays_.begin(), overlays_.end(), &overlay);
    if (found == overlays_.end()) return;
    // Worked out before the erase, which makes `found` invalid. A count left too high would let
    // later lower overlays slip in among the interface ones.
    if (static_cast<std::size_t>(found - overlays_.begin()) < under_interface_count_) --under_interface_count_;
    overlays_.erase(found);
}

void RenderSystem::add_drawer(Drawer& drawer) {
    if (std::find(drawers_.begin(), drawers_.end(), &drawer) == drawers_.end()) drawers_.push_back(&drawer);
}

void RenderSystem::remove_drawer(Drawer& drawer) { std::erase(drawers_, &drawer); }

void RenderSystem::add_camera(Camera& camera) { cameras_.push_back(&camera); }

void RenderSystem::remove_camera(Camera& camera) {
    std::erase(cameras_, &camera);
    // The kept view is of a camera that is gone with its scene: the next scene's own main camera,
    // even one that is not shown yet, must frame its first frames rather than the old scene's view.
    if (&camera == last_viewer_) {
        last_viewer_ = nullptr;
        has_view_ = false;
    }
}

Camera* RenderSystem::main_camera() const {
    for (Camera* c : cameras_) {
        if (c->is_active_and_enabled() && c->object().compare_tag("MainCamera")) return c;
    }
    return nullptr;
}

// While no main camera is active, the last view is held, so the picture stays put between cameras.
// If there has been none yet, a tagged camera that is not active lends its view; that one is not
// stored, so the search runs again on the next call.
CameraView RenderSystem::current_view() {
    if (const Camera* camera = Camera::main()) {
        last_view_ = camera->view();
        last_viewer_ = camera;
        has_view_ = true;
    } else if (!has_view_) {
        for (const Camera* c : cameras_) {
            if (c->object().compare_tag("MainCamera")) return c->view();
        }
    }
    return last_view_;
}

bool RenderSystem::holds(const MeshRenderer& renderer) const {
    // kNotDrawn is the largest size_t and fails the first test. The second makes sure that the
    // slot belongs to this very renderer, not to another one with the same number.
    return renderer.render_slot_ < renderers_.size() && renderers_[renderer.render_slot_].renderer == &renderer;
}

void RenderSystem::add(MeshRenderer& renderer) {
    if (holds(renderer)) return;
    renderer.render_slot_ = renderers_.size();
    renderers_.push_back({&renderer});
}

void RenderSystem::remove(MeshRenderer& renderer) {
    if (!holds(renderer)) return;
    // The slot is emptied, not erased, so the slot numbers of all other renderers stay right.
    renderers_[renderer.render_slot_] = Drawn{nullptr};  // lets go of its strings too
    renderer.render_slot_ = MeshRenderer::kNotDrawn;
    // A field torn down leaves gaps everywhere: closing them once half the list is gaps keeps
    // each removal constant time on average.
    if (++renderer_gaps_ * 2 > renderers_.size()) compact_renderers();
}

// Moves the live entries forward in their old order and gives each renderer its new slot. `kept`
// never runs ahead of the entry being read, so nothing unread is overwritten.
void RenderSystem::compact_renderers() {
    std::size_t kept = 0;
    for (Drawn& d : renderers_) {
        if (d.renderer == nullptr) continue;
        d.renderer->render_slot_ = kept;
        // An entry already in place is skipped, since moving a string onto itself may lose its
        // text.
        if (&renderers_[kept] != &d) renderers_[kept] = std::move(d);
        ++kept;
    }
    renderers_.resize(kept);
    renderer_gaps_ = 0;
}

template <class Make>
MeshHandle RenderSystem::shared_mesh(const std::string& key, Make make) {
    // `make` is called only on a miss, so geometry is built once per key. The upload needs a
    // renderer; render returns before reaching this when there is none.
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const MeshHandle handle = renderer_->upload_mesh(make());
    meshes_.emplace(key, handle);
    return handle;
}

MeshHandle RenderSystem::mesh_for(const MeshRenderer& renderer, Mat4& shape_scale) {
    const Shape shape = shape_of(renderer);
    shape_scale = glm::scale(Mat4(1.0f), shape.scale);
    return shared_mesh(shape.key, [&renderer] { return build_mesh(renderer); });
}

void RenderSystem::refresh(Drawn& d) {
    const MeshRenderer& r = *d.renderer;
    // Colour, tint and the other material fields are not compared, because render reads them every
    // frame; only what decides a handle counts. An unchanged entry costs a few comparisons and no
    // map lookups.
    if (d.generation == generation_ && d.mesh == r.mesh && d.size == r.size && d.texture == r.texture) return;
    d.generation = generation_;
    d.mesh = r.mesh;
    d.size = r.size;
    d.texture = r.texture;
    d.mesh_handle = mesh_for(r, d.shape_scale);
    // Only spheres get a distant version, and mesh_seen_from takes an empty far handle to mean
    // that there is no choice to make.
    d.far_handle = r.mesh == "sphere" ? shared_mesh("sphere far", [] { return make_sphere(0.5f, 12, 8); }) : MeshHandle{};
    // A tree's crown throws the same shadow from a quarter of its triangles, a trunk or a
    // chimney from half of its.
    d.shadow_handle = r.mesh == "cylinder" ? shared_mesh("cylinder shadow", [] { return make_cylinder(0.5f, 1.0f, 12); })
                                           : d.far_handle;
    d.texture_handle = r.texture.empty() ? TextureHandle{} : texture_for(r.texture);
    d.normal_map_handle = r.texture.empty() ? TextureHandle{} : normal_map_for(r.texture);
}

TextureHandle RenderSystem::texture_for(const std::string& asset) {
    if (auto it = textures_.find(asset); it != textures_.end()) return it->second;
    return load_texture(asset, "is drawn plain");
}

TextureHandle RenderSystem::normal_map_for(const std::string& texture_asset) {
    const std::filesystem::path texture(texture_asset);
    // "textures/brick.png" gives "textures/brick_normal.png". generic_string keeps forward slashes
    // on every platform, so the cache key has the same form as asset names.
    const std::string asset = (texture.parent_path() / (texture.stem().string() + "_normal.png")).generic_string();
    if (auto it = textures_.find(asset); it != textures_.end()) return it->second;
    std::error_code ignored;
    // Having no normal map is ordinary, so it is tested here rather than in load_texture, which
    // would log an error. The empty handle is cached to spare later lookups the disk.
    if (!std::filesystem::exists(engine_.settings().asset_root / asset, ignored)) {
        textures_.emplace(asset, TextureHandle{});  // a material without relief
        return {};
    }
    return load_texture(asset, "is left out, its surface lit flat");
}

TextureHandle RenderSystem::load_texture(const std::string& asset, std::string_view fallback) {
    std::string error;
    TextureHandle handle;
    if (const auto image = load_png(engine_.settings().asset_root / asset, error)) {
        handle = renderer_->upload_texture(*image, {}, asset);
    } else {
        log::error("texture '" + asset + "' " + std::string(fallback) + ": " + error);
    }
    // A failed load is cached as an empty handle too, so the error is logged once and the file is
    // not tried again until the next attach.
    textures_.emplace(asset, handle);
    return handle;
}

MeshHandle RenderSystem::mesh_seen_from(const Drawn& d, const Mat4& model, const CameraView& view) const {
    if (!d.far_handle) return d.mesh_handle;
    // The columns of the model matrix are its scaled axes; the longest one, halved, is the world
    // radius of a sphere built with radius 0.5.
    const float radius = 0.5f * std::sqrt(std::max({glm::length2(Vec3(model[0])), glm::length2(Vec3(model[1])),
                                                    glm::length2(Vec3(model[2]))}));
    const float distance = glm::length(Vec3(model[3]) - view.position);
    // Pixels covered by one unit at distance 1. The clamp keeps the tangent away from zero and
    // from its pole at 90 degrees.
    const float pixels_per_unit = static_cast<float>(viewport_.height) /
                                  (2.0f * std::tan(glm::radians(std::clamp(view.fov_degrees, 1.0f, 179.0f)) * 0.5f));
    // Multiplying by the distance instead of dividing by it copes with a camera at the sphere's
    // centre. At 1080 pixels and 60 degrees a unit covers about 935 pixels, so a sphere of radius
    // 0.5 changes to the far mesh beyond about 19.5 units.
    return radius * pixels_per_unit < kFarRadiusPixels * distance ? d.far_handle : d.mesh_handle;
}

void RenderSystem::render() {
    effects_.advance(engine_.time().delta_time());  // headless too, so nothing piles up
    if (renderer_ == nullptr) return;
    // The loop below dereferences every entry's renderer, so no gaps may be left by then.
    if (renderer_gaps_ > 0) compact_renderers();
    const CameraView view = current_view();
    renderer_->begin_frame(view, scene_lighting(engine_), viewport_);
    for (Drawn& d : renderers_) {
        refresh(d);
        Material material = d.renderer->material();
        material.texture = d.texture_handle;
        material.normal_map = d.normal_map_handle;
        // The shape's scale applies first, in the mesh's own axes, and the object's transform
        // after it.
        const Mat4 model = d.renderer->transform().world_matrix() * d.shape_scale;
        renderer_->draw(mesh_seen_from(d, model, view), material, model, d.shadow_handle);
    }
    for (Drawer* d : drawers_) d->draw_meshes(*renderer_, view);
    effects_.draw(*renderer_);
    renderer_->end_frame();
    if (!overlays_.empty()) {
        renderer_->begin_overlay(viewport_);
        for (Overlay* o : overlays_) o->draw_overlay(*renderer_, viewport_);
        renderer_->end_overlay();
    }
    // Comes after the overlay pass, so the picture includes the interface.
    if (!screenshot_.empty()) write_screenshot();
}

void RenderSystem::write_screenshot() {
    // Lets the renderer complete its work before the pixels are read back.
    renderer_->finish();
    std::string error;
    const Image image = renderer_->read_pixels(viewport_);
    if (save_png(image, screenshot_, error)) {
        log::info("screenshot written to " + screenshot_.string());
        screenshot_written_ = true;
    } else {
        log::error("the screenshot could not be written to " + screenshot_.string() + ": " + error);
    }
    // Cleared after a failure as well: one request makes one attempt, not one every frame.
    // screenshot_written_ is set only on success.
    screenshot_.clear();
}

}  // namespace rl
