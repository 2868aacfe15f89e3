#pragma once
// What a store button sells: items per purchase and the price in coins, shown on its tag.
#include <string>

#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class purchase_meta : public Component {
public:
    Ref<Text> text_label;  ///< the price tag, when the button has one
    int number_of_items = 0;
    int price = 0;

    void on_start() override {
        if (Text* label = text_label.get()) label->set_text(std::to_string(price));
    }

    static void reflect(Reflect<purchase_meta>& r) {
        r.field("text_label", &purchase_meta::text_label)
            .field("number_of_items", &purchase_meta::number_of_items)
            .field("price", &purchase_meta::price);
    }
};

}  // namespace rl
