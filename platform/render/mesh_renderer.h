#pragma once
// MeshRenderer component: draws a procedural mesh with a material at its object's transform.
#include <cstddef>
#include <string>

#include "platform/engine/reflect.h"
#include "platform/render/material.h"

namespace rl {

class MeshRenderer : public Component {
public:
    MeshRenderer() { skip_frame_hooks(); }

    std::string mesh = "box";  ///< box, wedge, plane, sphere, capsule or cylinder
    /// box, wedge: full size (a wedge's ridge runs along z); plane: x and z extent; sphere: diameter in x; capsule, cylinder: diameter in x, height in y
    Vec3 size{1.0f};
    Vec4 color{1.0f};                ///< the "_Color" property
    Vec4 tint_color{1.0f};           ///< the "_TintColor" property, multiplied in
    std::string texture;             ///< a PNG under assets/ ("textures/brick.png"), with its normal map beside it ("textures/brick_normal.png") where there is one; empty for none
    float texture_scale = 0.0f;      ///< metres per repeat of the texture over each face; 0: stretched once across it
    bool lit = true;
    bool cast_shadows = true;        ///< false for what should throw none (the first-person rifle)

    void on_enable() override;
    void on_disable() override;
    /// Colour, tint and lighting; the render system adds the texture.
    Material material() const;
    /// Sets "_Color" or "_TintColor" by name; false for other names.
    bool set_color(std::string_view property, Vec4 value);

    static void reflect(Reflect<MeshRenderer>& r) {
        r.field("mesh", &MeshRenderer::mesh)
            .field("size", &MeshRenderer::size)
            .field("color", &MeshRenderer::color)
            .field("tint_color", &MeshRenderer::tint_color)
            .field("texture", &MeshRenderer::texture)
            .field("texture_scale", &MeshRenderer::texture_scale)
            .field("lit", &MeshRenderer::lit)
            .field("cast_shadows", &MeshRenderer::cast_shadows);
    }

private:
    friend class RenderSystem;
    std::size_t render_slot_ = kNotDrawn;  // its place in the render system's list, so removing it is no search
    static constexpr std::size_t kNotDrawn = static_cast<std::size_t>(-1);
};

}  // namespace rl
