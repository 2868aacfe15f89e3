#include "game/menus/page_caption.h"

#include <string>

namespace rl {

void page_caption::on_enable() {
    written_ = {-1, -1};  // the grid sets its page up again when it shows
    on_late_update();
}

void page_caption::on_late_update() {
    const level_next_controller* pages = grid.get();
    Text* caption = label.get();
    if (pages == nullptr || caption == nullptr) return;
    const std::pair<int, int> now{pages->count, pages->TotalPanels};
    if (now == written_) return;
    written_ = now;
    caption->set_text(now.second > 0 ? std::to_string(now.first) + " / " + std::to_string(now.second) : std::string());
}

}  // namespace rl
