#pragma once
// The in-mission interface. For now: the gameplay canvas list, the started flag and the first
// decided outcome; the panels, scoring and controls come later.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class InGameGUI : public Component {
public:
    static inline bool IsGiftShown = false;
    static inline int rate_us_iterator = 1;
    static inline bool agent_arrive_or_not = false;

    std::vector<Ref<Object>> GamePlayCanvas;  ///< controls hidden behind the start panel
    bool GameStarted = false;

    /// Decides the mission; every call after the first is ignored.
    void game_is_ended(bool won);
    bool decided() const { return decided_; }
    bool won() const { return won_; }

    static void reflect(Reflect<InGameGUI>& r) {
        r.field("GamePlayCanvas", &InGameGUI::GamePlayCanvas)
            .field("GameStarted", &InGameGUI::GameStarted)
            .method("game_is_ended", &InGameGUI::game_is_ended);
    }

private:
    bool decided_ = false;
    bool won_ = false;
};

}  // namespace rl
