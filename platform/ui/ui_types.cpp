/*
 * Hands the interface's component types to the engine's reflection in three groups; a new
 * component has to join one of these lists to be registered here.
 */
#include "platform/ui/ui_types.h"

#include "platform/engine/reflect.h"
#include "platform/ui/active_switch.h"
#include "platform/ui/animator_rect_poses.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_size_group.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace rl {

void register_ui_types() {
    // Image carries its namespace because plain Image inside rl is the pixel picture.
    register_types<Canvas, UiRect, ui::Image, RawImage, Text>();
    register_types<Button, Toggle, Slider, ScrollView, RectMask, BoxCollider2D, Rigidbody2D>();
    register_types<ActiveSwitch, AnimatorRectPoses, TextSizeGroup>();
}

}  // namespace rl
