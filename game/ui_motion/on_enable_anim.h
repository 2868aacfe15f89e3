#pragma once
// An effect that plays its clip animation each time it appears, then hides itself.
#include <string>

#include "platform/anim/clip_animation.h"
#include "platform/engine/reflect.h"

namespace rl {

class on_enable_anim : public Component {
public:
    on_enable_anim() { skip_frame_hooks(); }

    std::string anim_name = "fired_anim_1";

    void on_create() override;
    void on_enable() override;

    static void reflect(Reflect<on_enable_anim>& r) { r.field("anim_name", &on_enable_anim::anim_name); }

private:
    Routine hide_after(float seconds);

    Ref<ClipAnimation> anim;
};

}  // namespace rl
