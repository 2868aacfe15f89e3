/*
 * Steps one stored player option through a list of choices. on_enable looks for the choice that
 * matches the stored value and keeps its index in chosen_; next moves that index on, writes the
 * matching value and redraws through show. Both ask option() first, which gives null for a setup
 * that cannot be stored, so they touch the lists only when these agree in length.
 */
#include "game/menus/setting_choice.h"

#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl {
namespace {
constexpr std::string_view kOnNotSupported = "ON (NOT SUPPORTED)";
}  // namespace

// With values {0, 30, 60}, choice 2 gives 60; without values it gives 2. The index is not checked
// here, so callers must keep it within the list.
int SettingChoice::value_of(int choice) const {
    return values.empty() ? choice : values[static_cast<std::size_t>(choice)];
}

const PlayerOption* SettingChoice::option() const {
    const PlayerOption* found = options::find(key);
    // A filled values list must be as long as choices, or value_of could read past its end.
    if (found == nullptr || choices.empty() || (!values.empty() && values.size() != choices.size())) return nullptr;
    return found;
}

void SettingChoice::show() {
    Text* shown = label.get();
    if (shown == nullptr || choices.empty()) return;
    // The player's choice stands (another machine's driver may give it); the label says it is not in effect.
    const bool refused = key == options::kVsync.key && value_of(chosen_) != 0 &&
                         engine().application().vsync_refused();
    const std::string term = refused ? std::string(kOnNotSupported) : choices[static_cast<std::size_t>(chosen_)];
    shown->set_text(term);
    shown->set_term(term);
}

void SettingChoice::on_enable() {
    const PlayerOption* option = this->option();
    if (option == nullptr) {
        log::warning("SettingChoice on '" + object().path() + "': key '" + key +
                     "' names no option, or its choices and values differ in number; the button stores nothing");
        return;
    }
    // A stored value that is none of the choices shows the first.
    const int stored = option->read_int(engine().service<Prefs>());
    chosen_ = 0;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        // There is no break, so among duplicate values the last match wins.
        if (value_of(i) == stored) chosen_ = i;
    }
    show();
}

void SettingChoice::next() {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
    const PlayerOption* option = this->option();
    if (option == nullptr) return;
    // With three choices, 2 becomes (2 + 1) % 3 = 0. option() has ruled out an empty list, which
    // would divide by zero.
    chosen_ = (chosen_ + 1) % static_cast<int>(choices.size());
    option->write(engine().service<Prefs>(), static_cast<float>(value_of(chosen_)));
    show();
}

}  // namespace rl
