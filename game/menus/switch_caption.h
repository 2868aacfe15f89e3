#pragma once
// Captions a music or sound switch with what the stored setting says whenever its panel shows:
// "OFF" when the key holds "yes" (muted), else "ON", as the switch's own handler writes it.
#include <string>

#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class switch_caption : public Component {
public:
    std::string key;   ///< the stored setting: "Music" or "Sound"
    Ref<Text> label;   ///< the switch's caption

    void on_enable() override;

    static void reflect(Reflect<switch_caption>& r) {
        r.field("key", &switch_caption::key).field("label", &switch_caption::label);
    }
};

}  // namespace rl
