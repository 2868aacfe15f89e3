#pragma once
// The auto-shoot crosshair: while the screen centre rests on an enemy (an object whose root is
// tagged "Flesh") it turns red and asks the player's current weapon to fire every frame; on
// anything else it turns white. The in-mission interface turns it on and off.
#include "platform/engine/reflect.h"

namespace rl {

namespace ui { class Image; }
class PlayerVitals;

class MakeCrossHairRed : public Component {
public:
    float range = 50000.0f;        ///< how far the centre ray looks, units
    Ref<ui::Image> _CrossHairImage;
    float screen_width_mid = 0.0f;   ///< the screen centre, set before the first frame
    float screen_height_mid = 0.0f;
    bool IsAutoShootAllowed = true;  ///< fire by itself while the crosshair rests on an enemy

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<MakeCrossHairRed>& r);

private:
    Vec4 on_target_color_{1.0f, 0.0f, 0.0f, 1.0f};  // red, or the player's colour-blind-safe blue
    /// The player's vitals: on this object, else on the object tagged "Player".
    PlayerVitals* vitals() const;
    void set_color(Vec4 color) const;
};

}  // namespace rl
