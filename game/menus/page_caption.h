#pragma once
// Writes "page / pages" of the paged level grid into a label, after whatever turned the page
// this frame (its buttons, a swipe, the way back to the current level). Digits only, so it
// reads the same in every language.
#include <utility>

#include "game/menus/level_next_controller.h"
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class page_caption : public Component {
public:
    Ref<level_next_controller> grid;
    Ref<Text> label;

    void on_enable() override;
    void on_late_update() override;

    static void reflect(Reflect<page_caption>& r) {
        r.field("grid", &page_caption::grid).field("label", &page_caption::label);
    }

private:
    std::pair<int, int> written_{-1, -1};  ///< the page and page count last written
};

}  // namespace rl
