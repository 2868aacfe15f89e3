/*
 * Picks the label's term at each enabling from the stored number of the option found by key, or
 * logs a warning and leaves the text alone.
 */
#include "game/menus/option_term.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl {

void OptionTerm::on_enable() {
    Text* shown = label.get();
    const PlayerOption* option = options::find(key);
    if (shown == nullptr || option == nullptr || terms.empty()) {
        log::warning("OptionTerm on '" + object().path() + "': key '" + key +
                     "' names no option, or it has no label or terms; the label keeps its words");
        return;
    }
    // The clamp needs the non-empty list checked above. With three terms, a stored 5 shows
    // terms[2] and -1 shows terms[0].
    const int value = std::clamp(option->read_int(engine().service<Prefs>()), 0, static_cast<int>(terms.size()) - 1);
    shown->set_term(terms[static_cast<std::size_t>(value)]);
}

}  // namespace rl
