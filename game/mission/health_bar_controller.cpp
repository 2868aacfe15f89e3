#include "game/mission/health_bar_controller.h"

#include <algorithm>

#include "platform/ui/image.h"

namespace rl {

void health_bar_controller::on_create() { fg_image_bar = get_component<ui::Image>(); }

void health_bar_controller::change_health(int health_value) {
    const float fill = std::clamp(static_cast<float>(health_value) / 100.0f, 0.0f, 1.0f);
    Object* foreground = fg_object.get();
    if (foreground == nullptr) return;
    // The bar is three units wide about its centre, so shrinking it shifts it left by half the loss.
    foreground->transform().set_local_scale(Vec3(fill, 1.0f, 1.0f));
    foreground->transform().set_local_position(Vec3(-1.5f * (1.0f - fill), 0.0f, 0.0f));
}

}  // namespace rl
