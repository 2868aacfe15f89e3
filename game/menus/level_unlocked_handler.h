#pragma once
// What a level button starts and shows; the level grids fill it in.
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"

namespace rl {

class LevelUnlockedHandler : public Component {
public:
    LevelUnlockedHandler() { skip_frame_hooks(); }

    int MyLevel = 0;
    Ref<Text> MyText;
    Ref<Text> ClearedText;
    Ref<Object> OPEN;    ///< marks an open level that is not the current one
    Ref<Object> RECENT;  ///< marks the current level

    static void reflect(Reflect<LevelUnlockedHandler>& r) {
        r.field("MyLevel", &LevelUnlockedHandler::MyLevel)
            .field("MyText", &LevelUnlockedHandler::MyText)
            .field("ClearedText", &LevelUnlockedHandler::ClearedText)
            .field("OPEN", &LevelUnlockedHandler::OPEN)
            .field("RECENT", &LevelUnlockedHandler::RECENT);
    }
};

}  // namespace rl
