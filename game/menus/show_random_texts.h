#pragma once
// Shows one text of a list, picked at random when the object first shows (a tip on a panel);
// a text that is a term of the translation table shows in the player's language.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class show_random_texts : public Component {
public:
    std::vector<std::string> texts;
    Ref<Text> my_text;
    int random_number = 0;  ///< the index shown

    void on_start() override;

    static void reflect(Reflect<show_random_texts>& r) {
        r.field("texts", &show_random_texts::texts)
            .field("my_text", &show_random_texts::my_text)
            .field("random_number", &show_random_texts::random_number);
    }
};

}  // namespace rl
