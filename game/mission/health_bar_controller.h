#pragma once
// A health bar drawn by stretching its foreground from the left end: full at 100, empty at 0.
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"

namespace rl {

class health_bar_controller : public Component {
public:
    Ref<ui::Image> fg_image_bar;  ///< the image on this object, taken on creation
    Ref<Object> fg_object;        ///< the bar's foreground, scaled and shifted by the health

    void on_create() override;
    /// Health 0..100 (others clamp): the foreground's width share, its left end held in place.
    void change_health(int health_value);

    static void reflect(Reflect<health_bar_controller>& r) {
        r.field("fg_image_bar", &health_bar_controller::fg_image_bar)
            .field("fg_object", &health_bar_controller::fg_object)
            .method("change_health", &health_bar_controller::change_health);
    }
};

}  // namespace rl
