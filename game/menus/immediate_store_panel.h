#pragma once
// A canvas panel that stands for an immediate-mode store: shown, it opens the store over the
// screen (counts read afresh); once the store is left it returns to the panel that opened it.
// Its back button (Escape) leaves the store as the store's own back button does.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class ImmediateStore;

class ImmediateStorePanel : public Component {
public:
    Ref<ImmediateStore> store;  ///< the store drawn while this panel shows
    Ref<Object> prev_panel;     ///< the panel to return to
    /// Controls outside the opener that would show around the store's box; hidden while it shows,
    /// and those that were shown come back when it goes.
    std::vector<Ref<Object>> hide_while_open;

    void on_enable() override;
    void on_update() override;
    void on_disable() override;

    /// The opener hands over the panel to return to.
    void set_prev_panel(Object* setter_obj) { prev_panel = setter_obj; }
    /// A button's way in: shows this panel in place of `opener`, which it returns to.
    void open_from(Object* opener);
    void back_pressed();

    static void reflect(Reflect<ImmediateStorePanel>& r) {
        r.field("store", &ImmediateStorePanel::store)
            .field("prev_panel", &ImmediateStorePanel::prev_panel)
            .field("hide_while_open", &ImmediateStorePanel::hide_while_open)
            .method("set_prev_panel", &ImmediateStorePanel::set_prev_panel)
            .method("open_from", &ImmediateStorePanel::open_from)
            .method("back_pressed", &ImmediateStorePanel::back_pressed);
    }

private:
    void hide_controls();
    void restore_controls();

    bool opened_ = false;  // the store was shown for this showing of the panel
    std::vector<Ref<Object>> hidden_;  // the controls this showing hid
};

}  // namespace rl
