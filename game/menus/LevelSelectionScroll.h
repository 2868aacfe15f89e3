#pragma once
// The level list that, a frame after it opens, slides its content in a fixed number of frames
// so that the current level's button ends up at a reference point; a drag ends the slide.
#include <vector>

#include "game/menus/select_type.h"
#include "platform/engine/reflect.h"

namespace rl {

class LevelSelectionScroll : public Component {
public:
    selectType Scroll_Type = selectType::HORIZONTAL;
    float frames = 20.0f;  ///< the slide lasts this many frames, whatever their length
    Ref<Object> Com1;      ///< where the current level's button is to end up
    Ref<Object> panel;     ///< the list's content
    Vec3 OriginalPos_PanelObj{0.0f};
    std::vector<Ref<Object>> Levels_Unlocked;  ///< element k: button of level k; 0 unused
    int UnLocked_Level = 0;
    bool start = false;
    float distance = 0.0f;
    Vec3 InitalPos{0.0f};
    Vec3 DestPos{0.0f};
    float time_Fac = 0.0f;  ///< progress of the slide, 0 to 1

    void on_enable() override;
    void on_update() override;
    void on_disable() override;
    void StartDrag() { start = false; }

    static void reflect(Reflect<LevelSelectionScroll>& r);

private:
    Routine begin_scroll();
    bool recorded_ = false;  ///< the content's original position is known
};

}  // namespace rl
