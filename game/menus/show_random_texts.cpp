#include "game/menus/show_random_texts.h"

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization.h"

namespace rl {

void show_random_texts::on_start() {
    if (Text* own = get_component<Text>()) my_text = own;
    if (texts.empty()) return;  // nothing to pick from: the label keeps its text
    random_number = random().range(0, static_cast<int>(texts.size()));
    Text* label = my_text.get();
    if (label == nullptr) return;
    // A text that is a term of the table is shown in the player's language.
    const std::string& picked = texts[static_cast<std::size_t>(random_number)];
    if (engine().system<Localization>().has_term(picked)) label->set_term(picked);
    else label->set_text(picked);
}

}  // namespace rl
