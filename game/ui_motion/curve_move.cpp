/*
 * Being held skips CurveMotion's whole update, so the slide keeps its t and resumes from there
 * afterwards.
 */
#include "game/ui_motion/curve_move.h"

#include "game/mission/in_game_gui.h"
#include "game/promo/custom_interstitial.h"

namespace rl {

bool curveMove::held() const {
    const Object* panel = rate_us_panel.get();
    return InGameGUI::IsGiftShown || (panel != nullptr && panel->active_in_hierarchy()) ||
           Custom_Interstitial::custom_ins_started;
}

}  // namespace rl
