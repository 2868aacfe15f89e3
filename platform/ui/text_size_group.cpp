/*
 * Gives a set of labels one best-fit size. A label being drawn calls shared_size(), which asks
 * each eligible label for its own fit; if the smallest differs from last time, the version rises
 * and labels already drawn see they are out of date.
 */
#include "platform/ui/text_size_group.h"

#include <algorithm>

#include "platform/ui/text.h"

namespace rl {

int TextSizeGroup::shared_size(UiPainter& painter) {
    int size = 0;
    for (const Ref<Text>& label : labels) {
        const Text* text = label.get();
        if (text == nullptr || !text->best_fit || !text->object().active_in_hierarchy()) continue;
        const int own = text->own_fit_size(painter);
        // Unmeasurable labels are skipped: fits of 18, 0 and 14 give 14.
        if (own > 0) size = size == 0 ? own : std::min(size, own);
    }
    if (size != size_) {
        size_ = size;
        ++version_;
    }
    return size_;
}

void TextSizeGroup::on_enable() {
    for (const Ref<Text>& label : labels) {
        if (Text* text = label.get()) text->join(this);
    }
}

void TextSizeGroup::on_disable() {
    for (const Ref<Text>& label : labels) {
        if (Text* text = label.get()) text->join(nullptr);
    }
}

void TextSizeGroup::reflect(Reflect<TextSizeGroup>& r) { r.field("labels", &TextSizeGroup::labels); }

}  // namespace rl
