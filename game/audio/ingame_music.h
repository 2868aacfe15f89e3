#pragma once
// The background music on the object's sound source, switched between two tracks.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class AudioSource;

class ingame_music : public Component {
public:
    std::string clip1, clip2;  ///< tracks by asset path

    /// Starts the source's track at volume 0.3.
    void on_start() override;
    /// Track 1 for 1, track 2 for any other number, from its start.
    void change_music(int i);

    static void reflect(Reflect<ingame_music>& r) {
        r.field("clip1", &ingame_music::clip1).field("clip2", &ingame_music::clip2)
            .method("change_music", &ingame_music::change_music);
    }
};

}  // namespace rl
