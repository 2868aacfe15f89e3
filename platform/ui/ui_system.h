#pragma once
// UiSystem: keeps the canvases in drawing order, lays their rects out when something changed
// (a setter, a field, a Transform, the screen size), answers hit tests, and draws the graphics
// over the frame in a few batches per canvas. Layout and hit tests work headless.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/render_system.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class Canvas;
class Clipper;
class Engine;
class Font;
class Graphic;
class Object;

class UiSystem : public EngineSystem, public RenderSystem::Overlay {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    /// The screen the canvases scale to when no renderer is attached (headless: 1280 × 720);
    /// with one, its viewport's size.
    void set_screen_size(Vec2 pixels);
    /// The player's interface scale (1: as laid out), on top of the canvases' screen scaling.
    void set_interface_scale(float scale) { interface_scale_ = scale > 0.0f ? scale : 1.0f; }
    float interface_scale() const { return interface_scale_; }
    Vec2 screen_size() const;

    /// Enabled raycast-target graphics under a screen point (pixels, bottom-left origin),
    /// top-most first; a graphic outside its masks' clip is not hit there.
    std::vector<Graphic*> graphics_at(Vec2 screen_point);
    /// The enabled canvases in drawing order.
    void for_each_canvas(const std::function<void(Canvas&)>& visit);

    /// Reads the sprite atlas from now on (default: ui/atlas.json under the asset folder).
    void set_atlas(std::filesystem::path json_file);
    const SpriteAtlas& atlas();

    /// Lays out every canvas whose rects changed.
    void layout();
    /// How many times a canvas was laid out (it happens only when something changed).
    std::uint64_t layout_count() const { return layout_count_; }
    /// Lays out only when a setter asked for it since the last pass (cheap; for rect queries).
    void layout_if_marked();

    /// The translation of a localization term in the language shown.
    std::string translate(std::string_view term);
    /// The code of the language shown ("en", "tr", ...); empty without a term table.
    std::string language() const;
    /// Goes up when the language changes, so labels know to refresh.
    std::uint64_t language_version() const;
    using Translator = std::function<std::string(std::string_view term)>;
    using LanguageVersion = std::function<std::uint64_t()>;
    /// Replaces the term lookup (by default the engine's Localization).
    void set_translator(Translator translate, LanguageVersion version);

    // ---- from the components ----
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    void canvas_order_changed() { order_dirty_ = true; }
    /// An interface object was shown, hidden, added or removed.
    void hierarchy_changed();
    void mark_layout_dirty() { layout_marked_ = true; }
    void mark_mesh_dirty() { mesh_marked_ = true; }
    /// False draws every graphic in plain hierarchy order, batching only neighbours (to compare
    /// against the reordered batches).
    void set_reorder_batches(bool reorder);
    /// Gives back the texture uploaded for `owner` (a raw image going away).
    void release_texture_of(const void* owner);

    // ---- RenderSystem::Overlay ----
    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override;
    void scene_unloaded(Scene& scene) override { hierarchy_changed(); }

    struct Node {
        Object* object = nullptr;
        UiRect* rect = nullptr;     ///< nullptr: the object fills its parent's rect
        int parent = -1;            ///< index in the canvas's nodes
        UiBox box;                  ///< own units, relative to the pivot
        Affine2D to_canvas;
        Clipper* clipper = nullptr;
        bool clipping = false;  ///< its clipper clipped at the last layout
        bool placed = false;  ///< laid out at least once
        bool moved = true;    ///< its box, map or clip changed since its graphics were built
        std::optional<PixelRect> clip;  ///< screen pixels
    };
    struct Piece {
        Graphic* graphic = nullptr;
        int node = 0;
        TextureHandle texture;
        std::vector<Vertex2D> vertices;  ///< screen pixels
        UiBox bounds;
        std::optional<PixelRect> clip;
    };
    struct Batch {
        TextureHandle texture;
        std::optional<PixelRect> clip;
        std::vector<Vertex2D> vertices;
    };
    struct CanvasState {
        Canvas* canvas = nullptr;
        std::vector<Node> nodes;
        std::vector<Piece> pieces;  ///< one per graphic, in hierarchy order
        std::vector<Batch> batches;
        bool structure_dirty = true;
        bool layout_dirty = true;
        bool mesh_dirty = true;
        float scale = 0.0f;
        Vec2 size{0.0f};
    };

private:
    void sort_canvases();
    void refresh(CanvasState& state, bool scan);
    void collect(CanvasState& state);
    void lay_out(CanvasState& state);
    void clip_nodes(CanvasState& state);
    bool rects_changed(const CanvasState& state) const;
    void rebuild_meshes(CanvasState& state, bool all);
    void build_piece(CanvasState& state, Piece& piece);
    void batch(CanvasState& state);
    struct Textures;
    class Painter;

    Engine& engine_;
    Vec2 screen_size_{1280.0f, 720.0f};
    float interface_scale_ = 1.0f;
    std::vector<std::unique_ptr<CanvasState>> canvases_;
    std::uint64_t layout_count_ = 0;
    bool reorder_ = true;
    bool order_dirty_ = true;
    bool layout_marked_ = true;
    bool mesh_marked_ = true;
    std::filesystem::path atlas_file_;
    std::optional<SpriteAtlas> atlas_;
    bool atlas_tried_ = false;
    Translator translator_;
    LanguageVersion language_version_;
    Renderer* renderer_ = nullptr;
    Vec2 viewport_origin_{0.0f};
    std::unique_ptr<Textures> textures_;
};

}  // namespace rl
