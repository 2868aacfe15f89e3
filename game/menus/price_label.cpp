/*
 * Turns a label's text into a price, accepting it only if the whole text is one non-negative
 * number that fits an int.
 */
#include "game/menus/price_label.h"

#include <charconv>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace rl {

std::optional<int> price_on(const Text* label) {
    if (label == nullptr) {
        log::error("weapon screens: a price label is missing; set the button's price label in the scene");
        return std::nullopt;
    }
    const std::string& shown = label->text;
    int price = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
    // "250" passes; "250 coins" and "1,000" stop early, so end falls short; an empty text or an
    // overflow sets error.
    if (error != std::errc() || end != shown.data() + shown.size() || price < 0) {
        log::error("weapon screens: the price label " + label->object().path() + " reads \"" + shown +
                   "\", not a price in coins; nothing was bought");
        return std::nullopt;
    }
    return price;
}

}  // namespace rl
