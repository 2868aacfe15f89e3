#pragma once
// Forwards a texture number to the object that changes its texture ("change_tex").
#include "platform/engine/reflect.h"

namespace rl {

class texture_no : public Component {
public:
    texture_no() { skip_frame_hooks(); }

    Ref<Object> obj;

    void texture_is(int no) {
        if (Object* target = obj.get()) target->send_message("change_tex", no);
    }

    static void reflect(Reflect<texture_no>& r) {
        r.field("obj", &texture_no::obj).method("texture_is", &texture_no::texture_is);
    }
};

}  // namespace rl
