#pragma once
// Graphic: something a canvas draws (an image, a raw picture, a text). Drawn in canvas order,
// then in hierarchy order; a raycast target takes part in hit tests.
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/engine/math.h"
#include "platform/render/quad_2d.h"
#include "platform/ui/ui_mesh.h"

namespace rl {

class Canvas;
class UiRect;
class UiPainter;

class Graphic : public Component {
public:
    Graphic();
    Vec4 color{1.0f};
    bool raycast_target = true;

    void set_color(Vec4 c);
    /// The UiRect of its object, or nullptr.
    UiRect* rect() const;
    Canvas* canvas() const;
    /// Redraws at the next draw (field changes are also found there on their own).
    void mark_dirty();
    /// The clip in screen pixels of the masks above it at the last layout, if any.
    const std::optional<PixelRect>& clip() const { return clip_; }

    void on_enable() override;
    void on_disable() override;

    /// The fields every graphic shares, for the reflect() of each kind.
    template <class T>
    static void reflect_graphic(Reflect<T>& r) {
        r.field("color", &Graphic::color).field("raycast_target", &Graphic::raycast_target);
    }

protected:
    friend class UiSystem;
    /// Adds its triangles in its rect's own units. `painter` gives textures and fonts.
    virtual void build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) = 0;
    /// True when a field changed since the last build (compared with what was built).
    virtual bool content_changed() const;
    /// Remembers the fields the mesh was built from.
    virtual void content_built();
    /// Logs a problem with this graphic's settings once, naming its object.
    void warn_once(std::string_view problem);
    /// True when `value` is one of `allowed`; otherwise warns once, naming the field and the choices.
    bool check_choice(std::string_view field, std::string_view value, std::initializer_list<std::string_view> allowed);
    /// Shifted onto whole screen pixels when upright (glyphs stay sharp).
    virtual bool snaps_to_pixels() const { return false; }

private:
    Vec4 built_color_{-1.0f};
    bool warned_ = false;
    bool dirty_ = true;
    std::optional<PixelRect> clip_;
};

}  // namespace rl
