#include "game/promo/promo_registration.h"

#include "game/promo/custom_interstitial.h"

namespace rl {

void register_promo_types() { register_types<Custom_Interstitial>(); }

void reset_promo_statics() { Custom_Interstitial::custom_ins_started = false; }

}  // namespace rl
