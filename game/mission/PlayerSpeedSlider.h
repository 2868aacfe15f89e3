#pragma once
// The walking-speed slider: its value, kept in "PlayerSen", times 19 is the player's walking speed.
#include "platform/engine/reflect.h"
#include "platform/kit/player_mover.h"
#include "platform/ui/slider.h"

namespace rl {

class PlayerSpeedSlider : public Component {
public:
    Ref<Slider> sen_slider;       ///< the slider on this object, taken when enabled
    Ref<PlayerMover> PlayerWalker;  ///< unset: the mover of the object tagged "Player"

    void on_enable() override;
    /// The slider's value-changed event: stores the value (0..1) and refreshes.
    void OnSliderChange();
    /// Shows the stored speed setting on the slider and gives the mover its walking speed.
    void set_value();

    static void reflect(Reflect<PlayerSpeedSlider>& r) {
        r.field("sen_slider", &PlayerSpeedSlider::sen_slider)
            .field("PlayerWalker", &PlayerSpeedSlider::PlayerWalker)
            .method("OnSliderChange", &PlayerSpeedSlider::OnSliderChange)
            .method("set_value", &PlayerSpeedSlider::set_value);
    }
};

}  // namespace rl
