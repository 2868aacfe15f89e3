/*
 * Keeps a flat list of nodes and graphics for each canvas and works out where they lie on the
 * screen. A hierarchy change makes collect rebuild the lists, which in turn requires lay_out; that
 * places the nodes parents first, writes the results back into each UiRect and lets clip_nodes
 * pass the clips to the graphics. layout also scans for values written directly, while
 * layout_if_marked acts on flags alone. Hit tests run a full layout and then walk the drawing
 * order backwards.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/localization/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/clipper.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_textures.h"

namespace rl {
namespace {

Clipper* clipper_of(const Object& object) {
    for (const auto& c : object.components()) {
        if (auto* clipper = dynamic_cast<Clipper*>(c.get())) return clipper;  // switched on or off: clips() says
    }
    return nullptr;
}

// Works from the values passed in because it runs in the middle of a layout, where
// UiRect::screen_rect would ask for that same layout again. It also serves nodes without a rect.
PixelRect pixel_bounds(const UiBox& box, const Affine2D& to_canvas, float scale) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2 corner : {box.min, Vec2(box.max().x, box.min.y), box.max(), Vec2(box.min.x, box.max().y)}) {
        const Vec2 p = to_canvas.apply(corner) * scale;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint rectangles give an empty one, not a negative size: spans 0 to 10 and 20 to 30 give
    // x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

bool same_rect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

bool inside(const PixelRect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height; }

/// The local map of a rect inside its parent: pivot position, then its Transform's rotation and scale.
Affine2D local_map(Vec2 pivot_position, const Transform& t) {
    const Quat q = t.local_rotation();
    const Vec3 s = t.local_scale();
    // The columns are the scaled axes after rotation, with z dropped: scale 2 turned by 90 degrees
    // about z gives x = (0, 2) and y = (-2, 0).
    const Vec3 x = q * Vec3(s.x, 0.0f, 0.0f);
    const Vec3 y = q * Vec3(0.0f, s.y, 0.0f);
    return {Vec2(x), Vec2(y), pivot_position};
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    atlas_file_ = engine.settings().asset_root / "ui" / "atlas.json";
    engine_.system<RenderSystem>().add_overlay(*this);
    engine_.system<EventSystem>();  // so pointer events reach the handlers of any canvas
}


void UiSystem::set_screen_size(Vec2 pixels) {
    // At least one pixel each way, since canvas sizes are divided out of this.
    screen_size_ = glm::max(pixels, Vec2(1.0f));
    layout_marked_ = true;
}

Vec2 UiSystem::screen_size() const {
    if (const RenderSystem* render = engine_.find_system<RenderSystem>(); render && render->attached()) {
        const Viewport& v = render->viewport();
        // A viewport without area falls through to the stored size.
        if (v.width > 0 && v.height > 0) return {static_cast<float>(v.width), static_cast<float>(v.height)};
    }
    return screen_size_;
}

void UiSystem::set_atlas(std::filesystem::path json_file) {
    atlas_file_ = std::move(json_file);
    atlas_.reset();
    // Lets the next atlas() call read the new file; without this it would keep returning the empty
    // atlas.
    atlas_tried_ = false;
    renderer_changed();
}

const SpriteAtlas& UiSystem::atlas() {
    if (!atlas_tried_) {
        // Set before loading, so a file that cannot be read is tried and logged once, not at every
        // call.
        atlas_tried_ = true;
        std::string error;
        atlas_ = SpriteAtlas::load(atlas_file_, error);
        if (!atlas_) log::warning(error + "; interface images are drawn as plain colours");
    }
    // Static because a reference to it is returned.
    static const SpriteAtlas none;
    return atlas_ ? *atlas_ : none;
}

std::string UiSystem::translate(std::string_view term) {
    return translator_ ? translator_(term) : engine_.system<Localization>().translate(term);
}

std::string UiSystem::language() const {
    const Localization* localization = engine_.find_system<Localization>();
    return localization ? localization->language() : std::string();
}

std::uint64_t UiSystem::language_version() const {
    // A translator set without a version function still follows the version of Localization.
    if (language_version_) return language_version_();
    const Localization* localization = engine_.find_system<Localization>();
    return localization ? static_cast<std::uint64_t>(localization->version()) : 0;
}

void UiSystem::set_translator(Translator translate, LanguageVersion version) {
    translator_ = std::move(translate);
    language_version_ = std::move(version);
}

void UiSystem::set_reorder_batches(bool reorder) {
    reorder_ = reorder;
    for (const auto& s : canvases_) s->mesh_dirty = true;
}

void UiSystem::add_canvas(Canvas& canvas) {
    for (const auto& s : canvases_) {
        // A second entry for the same canvas would have its graphics collected twice.
        if (s->canvas == &canvas) return;
    }
    auto state = std::make_unique<CanvasState>();
    state->canvas = &canvas;
    canvases_.push_back(std::move(state));
    order_dirty_ = true;
    hierarchy_changed();  // a canvas below another takes its objects away
}

void UiSystem::remove_canvas(Canvas& canvas) {
    // Erasing keeps the others in sequence, so order_dirty_ can stay as it is.
    std::erase_if(canvases_, [&](const auto& s) { return s->canvas == &canvas; });
    hierarchy_changed();
}

void UiSystem::hierarchy_changed() {
    for (const auto& s : canvases_) s->structure_dirty = true;
}

void UiSystem::sort_canvases() {
    const auto lower = [](const auto& a, const auto& b) { return a->canvas->sorting_order < b->canvas->sorting_order; };
    // sorting_order may also be written directly, so the order is checked every time (a few canvases).
    if (!order_dirty_ && std::is_sorted(canvases_.begin(), canvases_.end(), lower)) return;
    // Stable, so canvases with equal sorting_order keep their present relative order.
    std::stable_sort(canvases_.begin(), canvases_.end(), lower);
    order_dirty_ = false;
}

void UiSystem::for_each_canvas(const std::function<void(Canvas&)>& visit) {
    sort_canvases();
    // visit must not add or remove canvases, as that would change the list under this loop.
    for (const auto& s : canvases_) visit(*s->canvas);
}

// Walks depth first, so a parent's node always has a lower index than its children's; lay_out and
// clip_nodes depend on that. Nodes refer to parents by index because the vector may reallocate
// while it grows.
void UiSystem::collect(CanvasState& state) {
    state.nodes.clear();
    state.pieces.clear();
    const std::function<void(Object&, int)> visit = [&](Object& object, int parent) {
        const int index = static_cast<int>(state.nodes.size());
        Node node;
        node.object = &object;
        node.rect = object.get_component<UiRect>();
        if (node.rect && !node.rect->enabled()) node.rect = nullptr;  // a disabled rect lays out nothing
        node.parent = parent;
        state.nodes.push_back(node);
        for (Graphic* g : object.get_components<Graphic>()) {
            if (!g->enabled()) continue;
            Piece piece;
            piece.graphic = g;
            piece.node = index;
            state.pieces.push_back(std::move(piece));
        }
        for (const auto& child : object.children()) {
            // An inactive child hides its whole subtree. A child with a Canvas is left out too, as
            // its objects belong to that canvas's own state.
            if (child->active_self() && !child->is_destroy_pending() && !child->get_component<Canvas>()) {
                visit(*child, index);
            }
        }
    };
    visit(state.canvas->object(), -1);
    state.structure_dirty = false;
    // The new nodes have no box yet, so a layout has to follow.
    state.layout_dirty = true;
}

void UiSystem::lay_out(CanvasState& state) {
    ++layout_count_;
    const float scale = state.canvas->scale_factor();
    if (scale != state.scale) state.mesh_dirty = true;  // every vertex is in pixels
    state.scale = scale;
    state.size = screen_size() / state.scale;
    for (Node& node : state.nodes) {
        UiRect* r = node.rect;
        UiBox box;
        Affine2D to_canvas;
        // The canvas's own object fills the screen whatever its anchors say. At 1280 by 720 with
        // pivot 0.5, the box starts at (-640, -360) and the origin is (640, 360), so its
        // bottom-left corner lands on canvas point (0, 0).
        if (node.parent < 0) {
            const Vec2 pivot = r ? r->pivot : Vec2(0.0f);
            box = {-pivot * state.size, state.size};
            to_canvas = {Vec2(1.0f, 0.0f), Vec2(0.0f, 1.0f), pivot * state.size};
        } else {
            const Node& parent = state.nodes[static_cast<std::size_t>(node.parent)];
            if (r) {
                const UiBox& p = parent.box;
                const Vec2 a0 = p.min + r->anchor_min * p.size;
                const Vec2 a1 = p.min + r->anchor_max * p.size;
                // The anchors span a part of the parent and size_delta is added to it: in a parent
                // 400 wide, anchors 0 and 1 with a delta of -20 give 380.
                const Vec2 size = (a1 - a0) + r->size_delta;
                const Vec3 offset = node.object->transform().local_position();
                // The pivot sits at its own fraction of the anchor span. In that example the
                // parent's box starts at -200, so pivot 0.5 lands at -200 + 200 = 0 and the box
                // runs from -190 to 190. The Transform's position is added on top of
                // anchored_position.
                const Vec2 pivot_position = a0 + (a1 - a0) * r->pivot + r->anchored_position + Vec2(offset);
                box = {-r->pivot * size, size};
                to_canvas = local_map(pivot_position, node.object->transform()).then(parent.to_canvas);
            } else {
                // Children of an object without a rect are thus anchored to the nearest rectangle
                // above; the object's own Transform plays no part.
                box = parent.box;
                to_canvas = parent.to_canvas;
            }
        }
        // Only ever set here, not cleared, so several layouts in a row do not lose an earlier
        // move.
        if (!node.placed || box != node.box || !(to_canvas == node.to_canvas)) node.moved = true;
        node.placed = true;
        node.box = box;
        node.to_canvas = to_canvas;
        if (r) {
            r->rect_ = box;
            r->to_canvas_ = to_canvas;
            // Makes inputs_changed answer false until a field, the Transform or the parent differs
            // again.
            r->laid_out_ = r->inputs();
        }
    }
    clip_nodes(state);
    state.layout_dirty = false;
}

void UiSystem::clip_nodes(CanvasState& state) {
    for (Node& node : state.nodes) {
        std::optional<PixelRect> clip =
            node.parent >= 0 ? state.nodes[static_cast<std::size_t>(node.parent)].clip : std::nullopt;
        // Remembered even while it does not clip, so that rects_changed can notice when clips()
        // changes.
        node.clipper = clipper_of(*node.object);
        node.clipping = node.clipper && node.clipper->clips();
        if (node.clipping) {
            const PixelRect own = pixel_bounds(node.box, node.to_canvas, state.scale);
            // Nested clippers can only narrow the area. The clipper's own node takes the result
            // too, so its own graphics are clipped along with its children.
            clip = clip ? intersect(*clip, own) : own;
        }
        // A clip can change while the box stays put, for example when a clipper above is resized.
        if (!same_rect(clip, node.clip)) node.moved = true;
        node.clip = clip;
    }
    for (Piece& piece : state.pieces) piece.graphic->clip_ = state.nodes[static_cast<std::size_t>(piece.node)].clip;
}

bool UiSystem::rects_changed(const CanvasState& state) const {
    if (state.scale != state.canvas->scale_factor()) return true;
    for (const Node& node : state.nodes) {
        if (node.rect && node.rect->inputs_changed()) return true;
        if (node.clipper && node.clipper->clips() != node.clipping) return true;
    }
    return false;
}

void UiSystem::refresh(CanvasState& state, bool scan) {
    // Must come first: collect replaces the nodes that the scan and the layout read, and it sets
    // layout_dirty, which spares the scan.
    if (state.structure_dirty) collect(state);
    if (!state.layout_dirty && scan) state.layout_dirty = rects_changed(state);
    if (state.layout_dirty) lay_out(state);
}

void UiSystem::layout() {
    sort_canvases();
    // The scan finds fields and Transforms changed without a setter, at the price of visiting the
    // nodes of each canvas not already due for layout.
    for (const auto& s : canvases_) refresh(*s, true);
    layout_marked_ = false;
}

void UiSystem::layout_if_marked() {
    for (const auto& s : canvases_) {
        // The mark does not say which canvas it concerns, so all of them are laid out again.
        if (layout_marked_) s->layout_dirty = true;
        if (s->structure_dirty || s->layout_dirty) refresh(*s, false);
    }
    layout_marked_ = false;
}

std::vector<Graphic*> UiSystem::graphics_at(Vec2 screen_point) {
    layout();
    std::vector<Graphic*> hits;
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        const CanvasState& state = **c;
        // The scale starts at 0 and is set by lay_out, so the layout above has to run before this
        // division.
        const Vec2 point = screen_point / state.scale;
        // Later pieces are drawn over earlier ones in hierarchy order, so walking backwards puts
        // the top-most first, as the canvas loop does for sorting_order.
        for (auto p = state.pieces.rbegin(); p != state.pieces.rend(); ++p) {
            Graphic& g = *p->graphic;
            if (!g.raycast_target || !g.is_active_and_enabled()) continue;
            const Node& node = state.nodes[static_cast<std::size_t>(p->node)];
            // The clip is in screen pixels and takes the raw point; the box test below needs
            // canvas units, mapped back into the node's own.
            if (node.clip && !inside(*node.clip, screen_point)) continue;
            if (node.box.contains(node.to_canvas.inverse().apply(point))) hits.push_back(&g);
        }
    }
    return hits;
}

}  // namespace rl
