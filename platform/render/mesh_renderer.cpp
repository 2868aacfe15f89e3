/*
 * Keeps a component in the render system's draw list while it is enabled, and turns its public
 * fields into the Material that RenderSystem::render asks for anew each frame, so a colour changed
 * through set_color shows at the next draw.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace rl {

void MeshRenderer::on_enable() { engine().system<RenderSystem>().add(*this); }

void MeshRenderer::on_disable() { engine().system<RenderSystem>().remove(*this); }

Material MeshRenderer::material() const {
    Material m;
    m.color = color;
    m.tint_color = tint_color;
    m.lit = lit;
    m.texture_scale = texture_scale;
    m.casts_shadows = cast_shadows;
    return m;
}

bool MeshRenderer::set_color(std::string_view property, Vec4 value) {
    if (property == Material::kColorProperty) {
        color = value;
    } else if (property == Material::kTintColorProperty) {
        tint_color = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace rl
