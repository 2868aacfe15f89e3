#pragma once
// A tint fade on a renderer: fade_out() raises the "_TintColor" opacity from transparent to half.
#include "platform/engine/reflect.h"
#include "platform/render/mesh_renderer.h"

namespace rl {

class fade_in_out : public Component {
public:
    Ref<MeshRenderer> render_to_fade;

    void on_start() override;
    void on_update() override;
    void fade_out();
    /// Does nothing.
    void fade_in() {}

    static void reflect(Reflect<fade_in_out>& r) {
        r.field("render_to_fade", &fade_in_out::render_to_fade)
            .method("fade_out", &fade_in_out::fade_out)
            .method("fade_in", &fade_in_out::fade_in);
    }

private:
    bool is_fade_out = false;
    bool is_fade_in = false;
    float fade_out_value = 0.0f;
    Vec4 start_color{1.0f};
    Vec4 end_color{1.0f};
};

}  // namespace rl
