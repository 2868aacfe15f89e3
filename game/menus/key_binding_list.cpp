/*
 * Lists the keys bound to a set of controls and lets the player replace them. Opening the tab
 * loads the shipped table and lays the stored changes over it; until that load succeeds no row can
 * be chosen and nothing can be reset. Choosing a row starts a wait, marked by waiting_row_ being 0
 * or more, and on_update ends it with the first key pressed in a later frame. A new binding is
 * stored at once, and the labels are redrawn from the table.
 */
#include "game/menus/key_binding_list.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace rl {
namespace {
// The keys "w" and "up" become "W  /  UP"; a control without keys gives "-", so its row is not
// blank.
std::string shown_keys(const std::vector<std::string>& keys) {
    std::string line;
    for (const std::string& key : keys) line += (line.empty() ? "" : "  /  ") + key;
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return line.empty() ? "-" : line;
}
}  // namespace

void KeyBindingList::on_enable() {
    // Read afresh each time the tab opens: the table may have changed since (reset, another panel).
    table_ = BindingTable();
    std::string error;
    loaded_ = table_.load_defaults(engine().settings().asset_root / bindings_file, error);
    if (!loaded_) {
        log::error("the rebinding list cannot show the controls: " + error);
        return;
    }
    table_.apply_stored(engine().service<Prefs>());
    show_rows();
}

void KeyBindingList::on_disable() { stop_waiting(); }

void KeyBindingList::show_rows() {
    for (std::size_t i = 0; i < controls.size() && i < keys_labels.size(); ++i) {
        if (Text* label = keys_labels[i].get()) label->set_text(shown_keys(table_.keys(controls[i])));
    }
}

void KeyBindingList::stop_waiting() {
    // Releases the keys only if a row took them, so closing the tab without a wait leaves the
    // event system alone.
    if (waiting_row_ >= 0) engine().system<EventSystem>().hold_keys(false);
    waiting_row_ = -1;
    if (Object* shown = waiting.get()) shown->set_active(false);
}

void KeyBindingList::choose(int row) {
    // A row already waiting keeps waiting for the key that pressed this one (Enter, pad A).
    if (!loaded_ || waiting_row_ >= 0 || row < 0 || row >= static_cast<int>(controls.size())) return;
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
    waiting_row_ = row;
    chosen_in_frame_ = time().frame_count();
    engine().system<EventSystem>().hold_keys(true);
    if (Object* shown = waiting.get()) shown->set_active(true);
    if (row < static_cast<int>(keys_labels.size())) {
        if (Text* label = keys_labels[static_cast<std::size_t>(row)].get()) label->set_text("...");
    }
}

void KeyBindingList::on_update() {
    if (waiting_row_ < 0 || time().frame_count() <= chosen_in_frame_) return;
    for (const NameId key : engine().system<InputSystem>().keys_pressed()) {
        const std::string& name = key.text();
        // Escape skips the rebinding but still ends the wait; show_rows then puts the old keys
        // back over the "...".
        if (name != "escape") {
            table_.rebind(controls[static_cast<std::size_t>(waiting_row_)], name);
            table_.store(engine().service<Prefs>());
        }
        stop_waiting();
        show_rows();
        // One key ends the wait. Going on to a second key of the same frame would index controls
        // with -1.
        return;
    }
}

void KeyBindingList::reset_to_defaults() {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
    if (!loaded_) return;
    // Ends a wait first, or the next key would rebind a control of the table just reset.
    stop_waiting();
    table_.reset(engine().service<Prefs>());
    show_rows();
}

}  // namespace rl
