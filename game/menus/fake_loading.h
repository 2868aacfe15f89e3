#pragma once
// The start-up scene's waiting bar: fills over a fixed time, then lets the main menu in.
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"

namespace rl {

class preloadingscene;

class fake_loading : public Component {
public:
    float timeToLoad = 5.0f;     ///< seconds elapsed; its value before the panel shows is the waiting time
    Ref<ui::Image> buttonToLoad;  ///< its fill shows the progress
    bool canRun = true;
    float originalTime = 0.0f;   ///< the waiting time, seconds
    Ref<preloadingscene> preloadingscene_script;  ///< whose held-back load the bar releases

    void on_enable() override;
    void on_update() override;
    /// Starts the fill from 0 again and lets the timer run; the elapsed time is kept.
    void AssignImage(Object* loadImageFrom);

    static void reflect(Reflect<fake_loading>& r);
};

}  // namespace rl
