#pragma once
// The gift crate shown with a gift-weapon panel: shown when the panel opens, it opens itself a
// little later by handing the animation over from the panel to the crate.
#include "platform/engine/reflect.h"

namespace rl {

class GiftPanelController : public Component {
public:
    Ref<Object> Crate;
    float time = 1.0f;  ///< seconds of game time before the crate opens

    void on_enable() override;
    void OpenCrate();

    static void reflect(Reflect<GiftPanelController>& r) {
        r.field("Crate", &GiftPanelController::Crate).field("time", &GiftPanelController::time)
            .method("OpenCrate", &GiftPanelController::OpenCrate);
    }
};

}  // namespace rl
