#pragma once
// The rebinding list of the settings' Controls tab: one row per control of the bindings table
// with the keys and pad buttons bound to it. A press of a row waits for the next key, mouse or
// pad button and binds it to that control (a name bound elsewhere is swapped); Escape cancels.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/kit/binding_table.h"

namespace rl {

class Text;

class KeyBindingList : public Component {
public:
    std::string bindings_file = "config/bindings.json";  ///< the shipped table, under the assets folder
    std::vector<std::string> controls;                    ///< the control of each row
    std::vector<Ref<Text>> keys_labels;                   ///< each row's keys
    Ref<Object> waiting;                                  ///< shown while a row waits for its key

    void on_enable() override;
    void on_disable() override;
    void on_update() override;
    /// A row's press: the row (0-based) waits for its new key or button.
    void choose(int row);
    /// Every control back to the shipped table.
    void reset_to_defaults();

    static void reflect(Reflect<KeyBindingList>& r) {
        r.field("bindings_file", &KeyBindingList::bindings_file)
            .field("controls", &KeyBindingList::controls)
            .field("keys_labels", &KeyBindingList::keys_labels)
            .field("waiting", &KeyBindingList::waiting)
            .method("choose", &KeyBindingList::choose)
            .method("reset_to_defaults", &KeyBindingList::reset_to_defaults);
    }

private:
    void show_rows();
    void stop_waiting();
    BindingTable table_;
    bool loaded_ = false;
    int waiting_row_ = -1;
    long long chosen_in_frame_ = -1;  // the press that chose the row is not its new key
};

}  // namespace rl
