#pragma once
// A vertical list that glides back when the player has dragged it past its first or last
// button. Its test at the first button compares with that button's own y, not its negation.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class ScrollRectSnap_vertical : public Component {
public:
    Ref<UiRect> panel;              ///< the list's content
    std::vector<Ref<Button>> bttn;  ///< the list's buttons in order
    bool dragging = false;

    void on_update() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

    static void reflect(Reflect<ScrollRectSnap_vertical>& r) {
        r.field("panel", &ScrollRectSnap_vertical::panel)
            .field("bttn", &ScrollRectSnap_vertical::bttn)
            .field("dragging", &ScrollRectSnap_vertical::dragging)
            .method("StartDrag", &ScrollRectSnap_vertical::StartDrag)
            .method("EndDrag", &ScrollRectSnap_vertical::EndDrag);
    }

private:
    void LerpToBttn(float position);
};

}  // namespace rl
