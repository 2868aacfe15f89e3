#include "game/menus/show_random_texts.h"

#include "platform/engine/random.h"

namespace rl {

void show_random_texts::on_start() {
    if (Text* own = get_component<Text>()) my_text = own;
    if (texts.empty()) return;  // nothing to pick from: the label keeps its text
    random_number = random().range(0, static_cast<int>(texts.size()));
    if (Text* label = my_text.get()) label->set_text(texts[static_cast<std::size_t>(random_number)]);
}

}  // namespace rl
