/*
 * Registers the component types of the platform and then of the game by calling one function per
 * folder. No type is named here: register_engagement_types, for example, lists its own seven. A
 * new folder needs both its include and its call added here.
 */
#include "game/game_types.h"

#include "game/ads/ads_registration.h"
#include "game/audio/game_audio_registration.h"
#include "game/engagement/engagement_registration.h"
#include "game/menus/menus_registration.h"
#include "game/mission/mission_registration.h"
#include "game/mission/soldier/soldier_registration.h"
#include "game/promo/promo_registration.h"
#include "game/state/state_registration.h"
#include "game/ui_motion/ui_motion_registration.h"
#include "platform/anim/anim_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/kit/kit_registration.h"
#include "platform/localization/localization_registration.h"
#include "platform/nav/nav_registration.h"
#include "platform/physics/physics_registration.h"
#include "platform/render/render_registration.h"
#include "platform/touch/touch_registration.h"
#include "platform/ui/ui_types.h"

namespace rl {

// Each folder lists its own components; a new component touches only its folder.
void register_game_types() {
    // The platform's folders: physics, navigation, animation, sound, drawing, kit, touch,
    // interface and localization.
    register_physics_types();
    register_nav_types();
    register_anim_types();
    register_audio_types();
    register_render_types();
    register_kit_types();
    register_touch_types();
    register_ui_types();
    register_localization_types();
    // From here on, the game's own folders.
    register_state_types();
    register_ui_motion_types();
    register_game_audio_types();
    register_menus_types();
    register_ads_types();
    register_promo_types();
    register_engagement_types();
    register_mission_types();
    // The soldier folder lies inside the mission folder but has a registration call of its own.
    register_soldier_types();
}

}  // namespace rl
