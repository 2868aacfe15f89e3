/*
 * Writes one stored count as a number into a label, chosen by type. Creation, start and enabling
 * lead to show, which reads the settings again each time, so a writer needs only to store its new
 * count and then call refresh_all. The star total is the one value that is worked out, by
 * cal_stars, rather than read directly.
 */
#include "game/menus/show_values.h"

#include <string>

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void show_values::reflect(Reflect<show_values>& r) {
    r.field("type", &show_values::type)
        .field("coins_count", &show_values::coins_count)
        .field("medic", &show_values::medic)
        .field("airstrike", &show_values::airstrike)
        .field("text", &show_values::text)
        .field("total_str", &show_values::total_str)
        .method("show", &show_values::show)
        .method("cal_stars", &show_values::cal_stars);
}

void show_values::on_create() {
    const Prefs& prefs = engine().service<Prefs>();
    // show() does not use these three copies; it reads the settings itself.
    coins_count = prefs.get_int(keys::kTotalCoins, 0);
    medic = prefs.get_int(keys::kMedicPackCount, 0);
    airstrike = prefs.get_int(keys::kAirStrikeCount, 0);
    show();
}

void show_values::show() {
    const Prefs& prefs = engine().service<Prefs>();
    int value = 0;
    switch (type) {
        case value_type::coins: value = prefs.get_int(keys::kTotalCoins, 0); break;
        case value_type::stars: value = cal_stars(); break;
        case value_type::medic: value = prefs.get_int(keys::kMedicPackCount, 0); break;
        case value_type::airstrike: value = prefs.get_int(keys::kAirStrikeCount, 0); break;
        default: return;  // a type the game does not know shows nothing new
    }
    // Without a label the value is still worked out, so total_str is updated for the stars type.
    if (Text* label = text.get()) label->set_text(std::to_string(value));
}

int show_values::cal_stars() {
    const Prefs& prefs = engine().service<Prefs>();
    // Starts from zero, so repeated calls do not add up.
    total_str = 0;
    for (const char* key : {"stars_value1", "stars_value2", "stars_value3"}) {
        // A string "0320" adds 3 + 2 + 0 = 5, its first character being skipped. One shorter than
        // two characters adds nothing, and characters past position 30 are ignored.
        const std::string stars = prefs.get_string(key);
        // One digit per level at positions 1 to 30; position 0 is not a level.
        for (std::size_t i = 1; i <= 30 && i < stars.size(); ++i) {
            const char c = stars[i];
            total_str += (c >= '0' && c <= '9') ? c - '0' : -1;
        }
    }
    return total_str;
}

void show_values::refresh_all(Engine& engine) {
    for (show_values* display : engine.find_objects_of_type<show_values>()) display->show();
}

}  // namespace rl
