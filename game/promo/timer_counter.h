#pragma once
// timer_counter: the countdown over the house interstitial's close button. It runs on real
// time, so it also counts while the game stands still, and hides itself when it is used up.
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class Text;
namespace ui {
class Image;
}

class timer_counter : public Component {
public:
    float total_time = 5.0f;  ///< seconds left (and, when enabled, the length of the countdown)
    Ref<Text> counter_text;

    void on_enable() override;
    void on_update() override;
    void on_disable() override { total_time = max_time; }
    void on_destroy() override { total_time = max_time; }

    /// Shows the share of the time left; `val` is not used.
    void fill_the_bar(float val);

    static void reflect(Reflect<timer_counter>& r);

private:
    float max_time = 5.0f;
    float end_time = 0.0f;  ///< real seconds since start-up
    Ref<ui::Image> filling_image;
};

}  // namespace rl
