#include "platform/ui/ui_types.h"

#include "platform/engine/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace rl {

void register_ui_types() { register_types<Canvas, UiRect, ui::Image, RawImage, Text>(); }

}  // namespace rl
