#pragma once
// The auto-shoot crosshair. For now it holds the switch the in-mission interface turns; the
// crosshair's own aiming comes with the aiming aids.
#include "platform/engine/reflect.h"

namespace rl {

class MakeCrossHairRed : public Component {
public:
    MakeCrossHairRed() { skip_frame_hooks(); }

    bool IsAutoShootAllowed = true;  ///< fire by itself while the crosshair rests on an enemy

    static void reflect(Reflect<MakeCrossHairRed>& r) { r.field("IsAutoShootAllowed", &MakeCrossHairRed::IsAutoShootAllowed); }
};

}  // namespace rl
