/*
 * Runs a timer from the moment the component is enabled, showing elapsed time over waiting time as
 * the bar's fill, and calls now_start on the linked script once the wait has passed.
 */
#include "game/menus/fake_loading.h"

#include "game/menus/preloadingscene.h"
#include "platform/engine/time.h"

namespace rl {

void fake_loading::reflect(Reflect<fake_loading>& r) {
    r.field("timeToLoad", &fake_loading::timeToLoad)
        .field("buttonToLoad", &fake_loading::buttonToLoad)
        .field("canRun", &fake_loading::canRun)
        .field("originalTime", &fake_loading::originalTime)
        .field("preloadingscene_script", &fake_loading::preloadingscene_script)
        .method("AssignImage", &fake_loading::AssignImage);
}

void fake_loading::on_enable() {
    if (ui::Image* bar = buttonToLoad.get()) bar->set_fill_amount(0.0f);
    // The waiting time must be saved before the next line zeroes the field, which from then on
    // counts elapsed seconds.
    originalTime = timeToLoad;
    timeToLoad = 0.0f;
    canRun = true;
}

void fake_loading::on_update() {
    if (!canRun) return;
    timeToLoad += time().delta_time();
    // A waiting time of 0 shows a full bar instead of dividing by zero.
    if (ui::Image* bar = buttonToLoad.get()) bar->set_fill_amount(originalTime > 0.0f ? timeToLoad / originalTime : 1.0f);
    if (timeToLoad > originalTime) {
        // Stopping the timer here keeps later updates from calling now_start again.
        canRun = false;
        if (preloadingscene* starter = preloadingscene_script.get()) starter->now_start();
    }
}

void fake_loading::AssignImage(Object*) {
    if (ui::Image* bar = buttonToLoad.get()) bar->set_fill_amount(0.0f);
    canRun = true;
}

}  // namespace rl
