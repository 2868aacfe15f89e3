/*
 * Makes the kit's component types known to the engine in a single call, which has to come before a
 * scene that names them is loaded.
 */
#include "platform/kit/kit_registration.h"

#include "platform/kit/button_key.h"
#include "platform/kit/character_health.h"
#include "platform/kit/control_state.h"
#include "platform/kit/desktop_controls.h"
#include "platform/kit/hurt_vignette.h"
#include "platform/kit/look_input.h"
#include "platform/kit/move_zone.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/npc_figure.h"
#include "platform/kit/npc_spawn_source.h"
#include "platform/kit/npc_weapon.h"
#include "platform/kit/origin_shifter.h"
#include "platform/kit/player_figure.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/view_animator.h"
#include "platform/kit/waypoint_path.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_sway.h"
#include "platform/kit/weapon_unit.h"

namespace rl {

void register_kit_types() {
    // A new component needs its header included above and its name in one of these lists;
    // including the header alone registers nothing.
    register_types<WeaponUnit, PlayerVitals, CharacterHealth>();
    register_types<PlayerMover, ControlState, LookInput, ScopeAim, WeaponRack, WeaponSway>();
    register_types<ViewAnimator, PlayerFigure, OriginShifter, DesktopControls, ButtonKey, HurtVignette>();
    register_types<NpcDirectory, NpcWeapon, NpcSpawnSource, WaypointPath, MoveZone, NpcFigure>();
}

}  // namespace rl
