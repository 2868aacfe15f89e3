/*
 * Pauses the slide's updates while Custom_Interstitial::custom_ins_started is set.
 */
#include "game/ui_motion/curve_move_new.h"

#include "game/promo/custom_interstitial.h"

namespace rl {

bool CurveMoveNew::held() const { return Custom_Interstitial::custom_ins_started; }

}  // namespace rl
