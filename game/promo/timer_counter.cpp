/*
 * Counts total_time down against real time and shows it as a fill share and a number. total_time
 * is both the configured length and the seconds left, so max_time keeps the length and puts it
 * back when the countdown ends or is cut short.
 */
#include "game/promo/timer_counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rl {

void timer_counter::reflect(Reflect<timer_counter>& r) {
    r.field("total_time", &timer_counter::total_time)
        .field("counter_text", &timer_counter::counter_text)
        .method("fill_the_bar", &timer_counter::fill_the_bar);
}

void timer_counter::on_enable() {
    max_time = total_time;
    end_time = static_cast<float>(engine().time().realtime_since_startup()) + total_time;
    filling_image = get_component<ui::Image>();
    // While it counts it covers the close button and takes the taps meant for it.
    if (get_component<Button>() == nullptr) object().add_component<Button>();
}

void timer_counter::on_update() {
    // Tested before the new value is worked out, so the update that reaches zero still draws 0 and
    // the object hides on the next one.
    if (total_time <= 0.0f) {
        object().set_active(false);
        total_time = max_time;
        return;
    }
    total_time = end_time - static_cast<float>(engine().time().realtime_since_startup());
    fill_the_bar(0.0f);
    // Rounded seconds within the minute: 4.6 left reads 5, 75 left reads 15.
    if (Text* label = counter_text.get()) label->set_text(std::to_string(std::lround(std::fmod(std::max(total_time, 0.0f), 60.0f))));
}

void timer_counter::fill_the_bar(float) {
    if (ui::Image* fill = filling_image.get()) fill->set_fill_amount(max_time > 0.0f ? total_time / max_time : 0.0f);
}

}  // namespace rl
