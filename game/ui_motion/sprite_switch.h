#pragma once
// The mute icons: the image shows `image_2` while the stored "Music" (or "Sound") is "yes".
#include <string>

#include "platform/engine/reflect.h"
#include "platform/ui/image.h"

namespace rl {

class sprite_switch : public Component {
public:
    sprite_switch() { skip_frame_hooks(); }

    std::string image_1;  ///< sprite shown while not muted
    std::string image_2;  ///< sprite shown while muted

    void on_start() override;
    /// The music button's icon, by the stored "Music".
    void sprite_swap();
    /// The sound button's icon, by the stored "Sound".
    void sprite_swap2();

    static void reflect(Reflect<sprite_switch>& r) {
        r.field("image_1", &sprite_switch::image_1)
            .field("image_2", &sprite_switch::image_2)
            .method("sprite_swap", &sprite_switch::sprite_swap)
            .method("sprite_swap2", &sprite_switch::sprite_swap2);
    }

private:
    void show_by(const char* key);

    Ref<ui::Image> image_com;
};

}  // namespace rl
