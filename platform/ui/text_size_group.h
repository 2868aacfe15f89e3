#pragma once
// TextSizeGroup: best-fit labels that stand side by side (a row of buttons, a column of captions)
// share one size, the largest at which every one of them fits its rect, so that in no language
// one word stands out smaller or larger than its neighbours.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class Text;
class UiPainter;

class TextSizeGroup : public Component {
public:
    std::vector<Ref<Text>> labels;

    /// The size, in canvas units, that every best-fit label of the group is drawn at now: the
    /// smallest of the shown labels' own fits (each measured once per change of that label).
    int shared_size(UiPainter& painter);
    /// Goes up whenever the shared size changes, so the labels not drawn anew yet follow.
    std::uint64_t version() const { return version_; }

    void on_enable() override;
    void on_disable() override;

    static void reflect(Reflect<TextSizeGroup>& r);

private:
    int size_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace rl
