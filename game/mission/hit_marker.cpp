#include "game/mission/hit_marker.h"

#include "platform/engine/engine.h"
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
    if (!rack.was_set()) {
        if (const Object* gun = engine().find_with_tag("gun")) rack = gun->get_component<WeaponRack>();
    }
    if (const WeaponRack* weapons = rack.get()) seen_ = weapons->landed.count;
    show_object(hit_mark, false);
    show_object(head_shot_mark, false);
}

void HitMarker::on_update() {
    if (const WeaponRack* weapons = rack.get(); weapons != nullptr && weapons->landed.count != seen_) {
        seen_ = weapons->landed.count;
        show(weapons->landed);
    }
    hide_after(hit_mark, hit_shown_at_);
    hide_after(head_shot_mark, head_shown_at_);
}

void HitMarker::show(const LandedShot& shot) {
    const double now = engine().time().realtime_since_startup();
    if (Object* mark = hit_mark.get()) {
        tint(*mark, shot.killed ? kill_color : hit_color);
        mark->set_active(true);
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
