// UiSystem: drawing. Each graphic's triangles are kept in screen pixels until something
// changes; the pieces of a canvas are then ordered into as few batches as overlap allows.
#include <algorithm>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/font.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_textures.h"

namespace rl {
namespace {

constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kTitleFontPath = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
constexpr TextureSettings kUiTexture{true, false, false};

// Two absent clips count as equal, while an absent clip never equals a present one, whatever that
// one covers. batch() joins pieces only where this holds.
bool same_clip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

// An absent clip sorts first, then x, y, width and height decide in turn. Two clips tie here
// exactly when same_clip() holds, so equal clips end up next to each other after the sort in
// batch().
bool clip_less(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return !a.has_value();
    if (!a) return false;
    return std::tie(a->x, a->y, a->width, a->height) < std::tie(b->x, b->y, b->width, b->height);
}

}  // namespace

// Lives only for one build_piece() call and holds nothing but references and the scale. Whatever
// must outlast the call goes into the system's Textures, which renderer_changed() replaces as a
// whole.
class UiSystem::Painter : public UiPainter {
public:
    Painter(UiSystem& system, Renderer& renderer, float scale) : system_(system), renderer_(renderer), scale_(scale) {}

    const SpriteAtlas& atlas() override { return system_.atlas(); }
    TextureHandle atlas_texture() override {
        Textures& t = *system_.textures_;
        if (!t.atlas_tried) {
            // Set before the attempt, so an atlas that is empty or fails to load is not tried
            // again for each graphic that asks.
            t.atlas_tried = true;
            const SpriteAtlas& a = atlas();
            if (!a.empty()) t.atlas = texture(a.image_file());
        }
        return t.atlas;
    }
    Font* font(const std::string& name) override {
        Textures& t = *system_.textures_;
        if (const auto found = t.fonts.find(name); found != t.fonts.end()) {
            // A null entry records a failed load: the name is neither loaded nor logged again
            // while these Textures last.
            return found->second ? found->second->font.get() : nullptr;
        }
        auto entry = load_font(name);
        // Taken before the entry moves into the map. The font sits on the heap, so the pointer
        // stays good after the move.
        Font* made = entry ? entry->font.get() : nullptr;
        t.fonts.emplace(name, std::move(entry));
        return made;
    }
    TextureHandle font_texture(Font& font) override {
        // The font is found by address, since callers hold only the pointer that font() gave them.
        // A font from elsewhere gets the empty handle. The atlas goes up on first use, and
        // draw_overlay() compares the version noted here to send later changes.
        for (auto& [name, entry] : system_.textures_->fonts) {
            if (!entry || entry->font.get() != &font) continue;
            if (!entry->texture) {
                entry->texture = renderer_.upload_texture(font.atlas(), kUiTexture, "font " + name);
                entry->uploaded = font.atlas_version();
            }
            return entry->texture;
        }
        return {};
    }
    TextureHandle texture(const std::filesystem::path& file) override {
        auto& files = system_.textures_->files;
        if (const auto found = files.find(file); found != files.end()) return found->second;
        std::string error;
        TextureHandle handle;
        if (const std::optional<rl::Image> picture = load_png(file, error)) {
            handle = renderer_.upload_texture(*picture, kUiTexture, file.filename().string());
        } else {
            log::error(error + "; the interface draws a plain colour instead");
        }
        // A failed file is stored too, with an empty handle, so its error is logged once and the
        // disk is not read again.
        files.emplace(file, handle);
        return handle;
    }
    // The owner's address is the key, so an owner must be dropped through release_texture_of()
    // before its address is reused: a new owner there with the same version would be shown the old
    // picture.
    TextureHandle owned_texture(const void* owner, const rl::Image& picture, std::uint64_t version) override {
        Textures::Owned& owned = system_.textures_->owned[owner];
        if (!owned.texture) {
            owned.texture = renderer_.upload_texture(picture, kUiTexture, "interface picture");
        } else if (owned.version != version) {
            renderer_.update_texture(owned.texture, picture);
        }
        owned.version = version;
        return owned.texture;
    }
    float scale_factor() const override { return scale_; }

private:
    std::unique_ptr<Textures::FontEntry> load_font(const std::string& name) {
        // Any name other than the short ones is itself taken as a file path.
        std::filesystem::path file = name == "body" ? kDefaultFontPath : name == "bold" ? kBoldFontPath : name;
        if (name == "title") {
            file = kTitleFontPath;
            if (!std::filesystem::exists(file)) {
                if (!system_.textures_->title_warned) {
                    log::warning(std::string("Title font ") + kTitleFontPath +
                                 " is missing (install fonts-bebas-neue); titles use DejaVu Sans Bold");
                }
                system_.textures_->title_warned = true;
                file = kBoldFontPath;
            }
        } else if (file.is_relative() && !std::filesystem::exists(file)) {
            // A relative path is tried against the working directory first and falls back to the
            // asset folder only if nothing is there.
            file = system_.engine_.settings().asset_root / file;
        }
        std::string error;
        auto entry = std::make_unique<Textures::FontEntry>();
        entry->font = Font::load(file, error);
        if (entry->font) return entry;
        log::error(error + "; labels in font '" + name + "' are not drawn");
        return nullptr;
    }

    UiSystem& system_;
    Renderer& renderer_;
    float scale_;
};

UiSystem::~UiSystem() {
    // The render system would otherwise go on calling draw_overlay() on a destroyed object.
    if (RenderSystem* render = engine_.find_system<RenderSystem>()) render->remove_overlay(*this);
}

// Does nothing before the first draw or for an owner that has no picture here. The entry is erased
// even when the texture cannot be released, so a later owner at this address starts afresh.
void UiSystem::release_texture_of(const void* owner) {
    if (!textures_) return;
    const auto it = textures_->owned.find(owner);
    if (it == textures_->owned.end()) return;
    // Only while the renderer it was uploaded to is surely alive: the one attached for drawing.
    const RenderSystem* render = engine_.find_system<RenderSystem>();
    if (renderer_ && render && render->renderer() == renderer_) renderer_->release_texture(it->second.texture);
    textures_->owned.erase(it);
}

// Texture handles mean something only to the renderer that made them, so all caches start empty
// again, fonts included. The canvases are marked because their kept pieces and batches still hold
// the old handles.
void UiSystem::renderer_changed() {
    renderer_ = nullptr;
    textures_ = std::make_unique<Textures>();
    for (const auto& s : canvases_) s->mesh_dirty = true;
}

// Needs renderer_ and textures_ to be set, which draw_overlay() sees to before it rebuilds
// anything.
void UiSystem::build_piece(CanvasState& state, Piece& piece) {
    Graphic& g = *piece.graphic;
    const Node& node = state.nodes[static_cast<std::size_t>(piece.node)];
    UiMesh mesh;
    // A fully transparent graphic or one with a zero side keeps an empty mesh, which batch()
    // leaves out. A negative side still builds.
    if (g.color.w > 0.0f && node.box.size.x != 0.0f && node.box.size.y != 0.0f) {
        Painter painter(*this, *renderer_, state.scale);
        g.build_mesh(mesh, node.box, painter);
    }
    // Starts inside out so that the first vertex sets both corners. With no vertices the bounds
    // stay meaningless, and batch() skips such a piece before reading them.
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vertex2D& v : mesh.vertices) {
        // At scale 2 with the viewport at (100, 0), the canvas point (10, 20) lands on pixel (120,
        // 40).
        v.position = node.to_canvas.apply(v.position) * state.scale + viewport_origin_;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // With both cross terms zero the edges stay parallel to the screen's axes; only then can one
    // shift line them up with the pixels.
    const bool upright = node.to_canvas.x.y == 0.0f && node.to_canvas.y.x == 0.0f;
    if (g.snaps_to_pixels() && upright && !mesh.vertices.empty()) {
        // The whole mesh moves by the rounding of its first vertex, so distances inside it are
        // kept. A first vertex at (10.3, 20.6) gives a shift of (-0.3, 0.4) and lands on (10, 21).
        // The bounds must move along, as the overlap tests use them.
        const Vec2 shift = glm::round(mesh.vertices.front().position) - mesh.vertices.front().position;
        for (Vertex2D& v : mesh.vertices) v.position += shift;
        lo += shift;
        hi += shift;
    }
    piece.texture = mesh.texture;
    piece.vertices = std::move(mesh.vertices);
    piece.bounds = {lo, hi - lo};
    piece.clip = node.clip;
    // The node's clip is copied and then moved by the viewport origin only; unlike the vertices it
    // is not scaled here.
    if (piece.clip) {
        piece.clip->x += viewport_origin_.x;
        piece.clip->y += viewport_origin_.y;
    }
    g.content_built();
}

// One changed graphic costs only its own triangles, but the canvas is then batched anew, since its
// bounds or texture may alter the layers of others. With `all` set, batching runs even for a
// canvas without pieces, which clears its old batches.
void UiSystem::rebuild_meshes(CanvasState& state, bool all) {
    bool changed = all;
    for (Piece& piece : state.pieces) {
        if (all || state.nodes[static_cast<std::size_t>(piece.node)].moved || piece.graphic->content_changed()) {
            build_piece(state, piece);
            changed = true;
        }
    }
    // Cleared only after the loop, because pieces refer to nodes by index and several may read the
    // same flag.
    for (Node& node : state.nodes) node.moved = false;
    if (changed) batch(state);
}

void UiSystem::batch(CanvasState& state) {
    // A piece must come after every earlier piece it overlaps; it may join their batch when it
    // shares their texture and clip, so it sits one layer above only those it cannot join.
    const std::size_t n = state.pieces.size();
    std::vector<int> layer(n, 0);
    const auto same_key = [&](const Piece& a, const Piece& b) {
        return a.texture == b.texture && same_clip(a.clip, b.clip);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Piece& p = state.pieces[i];
        if (p.vertices.empty()) continue;
        for (std::size_t j = 0; j < i; ++j) {
            const Piece& q = state.pieces[j];
            if (q.vertices.empty() || !p.bounds.overlaps(q.bounds)) continue;
            // Take two buttons side by side, each a background in texture 1 with a label in
            // texture 2. The layers come out as 0, 1, 0, 1, and sorting gives both backgrounds,
            // then both labels: two batches instead of four.
            layer[i] = std::max(layer[i], layer[j] + (same_key(p, q) ? 0 : 1));
        }
    }
    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!state.pieces[i].vertices.empty()) order.push_back(i);
    }
    // The sort must be stable: overlapping pieces with the same texture and clip share a layer and
    // compare equal, so only their original order keeps the later one on top. Without reordering,
    // just neighbours in the original order can join.
    if (reorder_) std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Piece& pa = state.pieces[a];
        const Piece& pb = state.pieces[b];
        if (layer[a] != layer[b]) return layer[a] < layer[b];
        if (pa.texture.id != pb.texture.id) return pa.texture.id < pb.texture.id;
        return clip_less(pa.clip, pb.clip);
    });
    state.batches.clear();
    for (const std::size_t i : order) {
        const Piece& p = state.pieces[i];
        if (state.batches.empty() || state.batches.back().texture != p.texture ||
            !same_clip(state.batches.back().clip, p.clip)) {
            state.batches.push_back({p.texture, p.clip, {}});
        }
        auto& out = state.batches.back().vertices;
        out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    }
    state.mesh_dirty = false;
}

void UiSystem::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    if (&renderer != renderer_ || !textures_) {
        renderer_changed();
        // Set after renderer_changed(), which clears it.
        renderer_ = &renderer;
    }
    const Vec2 origin{static_cast<float>(viewport.x), static_cast<float>(viewport.y)};
    // The origin is baked into the kept vertices and clips, so a moved viewport makes every canvas
    // stale.
    if (origin != viewport_origin_) {
        viewport_origin_ = origin;
        for (const auto& s : canvases_) s->mesh_dirty = true;
    }
    sort_canvases();
    for (const auto& s : canvases_) {
        refresh(*s, true);
        rebuild_meshes(*s, s->mesh_dirty);
    }
    layout_marked_ = false;
    // Runs after all canvases are rebuilt, because building may change a font's atlas, and before
    // drawing, because the batches sample it. Each changed atlas is thus sent once per call,
    // however many labels changed it.
    for (auto& [name, entry] : textures_->fonts) {
        if (entry && entry->texture && entry->uploaded != entry->font->atlas_version()) {
            renderer.update_texture(entry->texture, entry->font->atlas());
            entry->uploaded = entry->font->atlas_version();
        }
    }
    for (const auto& s : canvases_) {
        for (const Batch& b : s->batches) renderer.draw_2d_triangles_kept(b.vertices, b.texture, b.clip);
    }
}

}  // namespace rl
