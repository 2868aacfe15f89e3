/*
 * Ties a panel's lifetime to a store that draws itself. Enabling the panel opens the store, and
 * each update then watches is_store_selected, which any way of leaving clears. Once it is false
 * the panel restores the controls it hid, shows the previous panel and deactivates itself.
 */
#include "game/menus/immediate_store_panel.h"

#include "game/menus/immediate_store.h"
#include "platform/engine/engine.h"

namespace rl {

void ImmediateStorePanel::on_enable() {
    ImmediateStore* shown = store.get();
    if (shown == nullptr) return;
    hide_controls();
    shown->get_count_of_items();  // coins won or spent elsewhere since the store last read them
    shown->show_not_enough_propmt = false;
    shown->is_store_selected = true;
    opened_ = true;
}

void ImmediateStorePanel::on_update() {
    const ImmediateStore* shown = store.get();
    if (!opened_ || (shown != nullptr && shown->is_store_selected)) return;
    // Cleared before the panel deactivates itself, so on_disable does not take this for a closing
    // from outside.
    opened_ = false;
    restore_controls();
    if (Object* back = prev_panel.get()) back->set_active(true);
    object().set_active(false);
}

void ImmediateStorePanel::on_disable() {
    // Hidden from outside while the store shows: the store goes too, and so does its stop.
    ImmediateStore* shown = store.get();
    if (opened_ && shown != nullptr && shown->is_store_selected) {
        shown->is_store_selected = false;
        engine().time().set_time_scale(1.0f);
    }
    restore_controls();
    opened_ = false;
}

void ImmediateStorePanel::hide_controls() {
    for (const Ref<Object>& control : hide_while_open) {
        Object* o = control.get();
        // Controls that were already off are not recorded, so restoring does not switch them on.
        if (o == nullptr || !o->active_self()) continue;
        o->set_active(false);
        hidden_.push_back(control);
    }
}

void ImmediateStorePanel::restore_controls() {
    for (const Ref<Object>& control : hidden_) {
        if (Object* o = control.get()) o->set_active(true);
    }
    // Emptying the list makes a second call harmless, as when on_update restores and on_disable
    // follows.
    hidden_.clear();
}

void ImmediateStorePanel::open_from(Object* opener) {
    prev_panel = opener;
    object().set_active(true);
    // An opener that is the panel itself must stay active, or the store would close at once.
    if (opener != nullptr && opener != &object()) opener->set_active(false);
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

void ImmediateStorePanel::back_pressed() {
    if (ImmediateStore* shown = store.get(); shown != nullptr && shown->is_store_selected) {
        // Lowering the flag is enough; the next on_update does the return to the previous panel.
        shown->is_store_selected = false;
        engine().time().set_time_scale(1.0f);
    }
}

}  // namespace rl
