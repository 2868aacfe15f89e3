/*
 * Starts a routine that sends three health values and then ends. The waits add up, so they go out
 * about 2, 5 and 10 seconds after the start.
 */
#include "game/menus/tester.h"

#include "platform/engine/log.h"

namespace rl {

void tester::on_start() { start_routine("first_time", first_time()); }

Routine tester::first_time() {
    co_await wait_seconds(2.0f);
    send(70, "called 1");
    co_await wait_seconds(3.0f);
    send(35, "called 2");
    co_await wait_seconds(5.0f);
    send(0, "called 3");
}

void tester::send(int value, const char* line) {
    // The value is kept even when no bar is set.
    health = value;
    if (Object* bar = health_bar_obj.get()) bar->send_message("change_health", Value(value), Receiver::required);
    else log::error("tester on " + object().path() + ": health_bar_obj is not set; point it at the health bar");
    log::info(line);
}

}  // namespace rl
