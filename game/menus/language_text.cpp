#include "game/menus/language_text.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/localization/language_switcher.h"
#include "platform/ui/text.h"

namespace rl {

void language_text::on_enable() {
    const LanguageSwitcher* switcher = get_component<LanguageSwitcher>();
    if (switcher == nullptr || object().child_count() < 2) return;
    Text* label = object().child(1).get_component<Text>();
    if (label == nullptr) return;
    std::string name = switcher->language_name();
    // Only ASCII letters change case here; other scripts keep their own letters.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    label->set_text(name);
}

}  // namespace rl
