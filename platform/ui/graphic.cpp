/*
 * Holds what the drawn elements share: writing quads, knowing when a mesh is out of date, and
 * reporting bad settings. A mesh is stale when its dirty flag is set or its colour differs from
 * the one it was built with; content_built() settles both after a build.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl {

void UiMesh::add_quad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Vec4 color) {
    const Vertex2D a{min, uv_min, color};
    const Vertex2D b{{max.x, min.y}, {uv_max.x, uv_min.y}, color};
    const Vertex2D c{max, uv_max, color};
    const Vertex2D d{{min.x, max.y}, {uv_min.x, uv_max.y}, color};
    // Two triangles, a-b-c and a-c-d, share the diagonal from min to max; corners are repeated, so
    // each quad adds six vertices.
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

Graphic::Graphic() { skip_frame_hooks(); }

void Graphic::set_color(Vec4 c) {
    color = c;
    mark_dirty();
}

UiRect* Graphic::rect() const { return get_component<UiRect>(); }
Canvas* Graphic::canvas() const { return get_component_in_parent<Canvas>(); }

void Graphic::mark_dirty() {
    dirty_ = true;
    // Without an engine the flag alone is kept.
    if (Engine* e = object().engine()) e->system<UiSystem>().mark_mesh_dirty();
}

bool Graphic::content_changed() const { return dirty_ || color != built_color_; }
void Graphic::content_built() {
    built_color_ = color;
    dirty_ = false;
}

// One flag serves all problems of a graphic, so only its first is logged.
void Graphic::warn_once(std::string_view problem) {
    if (warned_) return;
    warned_ = true;
    log::warning(std::string(type().name) + " on '" + object().path() + "': " + std::string(problem));
}

// Only reports; the caller has to fall back to the default itself.
bool Graphic::check_choice(std::string_view field, std::string_view value,
                           std::initializer_list<std::string_view> allowed) {
    for (const std::string_view a : allowed) {
        if (a == value) return true;
    }
    std::string choices;
    for (const std::string_view a : allowed) choices += (choices.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    warn_once(std::string(field) + " \"" + std::string(value) + "\" is not one of " + choices + "; the default is used");
    return false;
}

void Graphic::on_enable() {
    dirty_ = true;
    engine().system<UiSystem>().hierarchy_changed();
}
void Graphic::on_disable() { engine().system<UiSystem>().hierarchy_changed(); }

}  // namespace rl
