#pragma once
// A horizontal list that glides back when the player has dragged it past its first or last
// button.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class ScrollRectSnap_CS : public Component {
public:
    Ref<UiRect> panel;              ///< the list's content
    std::vector<Ref<Button>> bttn;  ///< the list's buttons in order
    bool dragging = false;

    void on_update() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

    static void reflect(Reflect<ScrollRectSnap_CS>& r) {
        r.field("panel", &ScrollRectSnap_CS::panel)
            .field("bttn", &ScrollRectSnap_CS::bttn)
            .field("dragging", &ScrollRectSnap_CS::dragging)
            .method("StartDrag", &ScrollRectSnap_CS::StartDrag)
            .method("EndDrag", &ScrollRectSnap_CS::EndDrag)
            .method("LerpToBttn", &ScrollRectSnap_CS::LerpToBttn);
    }
};

}  // namespace rl
