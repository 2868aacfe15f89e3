#include "platform/render/mesh_renderer.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace rl {

void MeshRenderer::on_enable() { engine().system<RenderSystem>().add(*this); }

void MeshRenderer::on_disable() { engine().system<RenderSystem>().remove(*this); }

Material MeshRenderer::material() const {
    Material m;
    m.color = color;
    m.lit = lit;
    return m;
}

}  // namespace rl
