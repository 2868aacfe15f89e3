/*
 * Shows and hides the crosshair marks for shots that land. Each late update asks the shot watch
 * for a new shot, lights the hit mark and, for a head shot, the second mark too, then hides
 * whichever has been up for show_seconds of real time. The configured kill colour is passed
 * through the stored preferences once, at the start.
 */
#include "game/mission/hit_marker.h"

#include "game/mission/marker_colours.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"

namespace rl {
namespace {

void show_object(const Ref<Object>& mark, bool shown) {
    if (Object* o = mark.get()) o->set_active(shown);
}

void tint(Object& mark, Vec4 color) {
    for (ui::Image* image : mark.get_components_in_children<ui::Image>(true)) image->set_color(color);
}

}  // namespace

void HitMarker::on_start() {
    kill_color = marker_colour(engine().service<Prefs>(), kill_color);
    shots_.start(rack);
    show_object(hit_mark, false);
    show_object(head_shot_mark, false);
}

void HitMarker::on_late_update() {
    if (const LandedShot* shot = shots_.new_shot(engine(), rack)) show(*shot);
    hide_after(hit_mark, hit_shown_at_);
    hide_after(head_shot_mark, head_shown_at_);
}

void HitMarker::show(const LandedShot& shot) {
    const double now = engine().time().realtime_since_startup();
    if (Object* mark = hit_mark.get()) {
        tint(*mark, shot.killed ? kill_color : hit_color);
        mark->set_active(true);
        // A new shot restarts the count: with 0.45 seconds, a mark lit at 10.0 and again at 10.3
        // goes at 10.75.
        hit_shown_at_ = now;
    }
    if (shot.head && head_shot_mark.get() != nullptr) {
        head_shot_mark->set_active(true);
        head_shown_at_ = now;
    }
}

void HitMarker::hide_after(const Ref<Object>& mark, double shown_at) const {
    Object* o = mark.get();
    if (o == nullptr || !o->active_self()) return;
    if (engine().time().realtime_since_startup() - shown_at >= show_seconds) o->set_active(false);
}

}  // namespace rl
