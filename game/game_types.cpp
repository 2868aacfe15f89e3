#include "game/game_types.h"

#include "game/ads/ad_manager.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/camera_control.h"
#include "game/mission/enemy_death_system.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/soldier/ai.h"
#include "game/state/game_data.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/character_health.h"
#include "platform/kit/control_state.h"
#include "platform/kit/desktop_controls.h"
#include "platform/kit/look_input.h"
#include "platform/kit/move_zone.h"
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
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain_renderer.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"
#include "platform/touch/touch_look_area.h"

namespace rl {

void register_game_types() {
    register_types<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody>();
    register_types<NavMeshSurface, NavAgent, Animator, AudioSource, AudioListener>();
    register_types<Camera, DirectionalLight, MeshRenderer, Terrain>();
    register_types<WeaponUnit, PlayerVitals, CharacterHealth>();
    register_types<PlayerMover, ControlState, LookInput, ScopeAim, WeaponRack, WeaponSway>();
    register_types<ViewAnimator, PlayerFigure, OriginShifter, CameraControl, DesktopControls>();
    register_types<TouchJoystick, TouchButton, TouchLookArea>();
    register_types<NpcDirectory, NpcWeapon, NpcSpawnSource, WaypointPath, MoveZone, NpcFigure>();
    register_types<game_data, GameManager1, main_menu_1, mission_sel_locking, AdManager>();
    register_types<GameManager, game_starter, array_start_pos, EnemyWaveSystem, EnemyDeathSystem, InGameGUI, AI>();
}

}  // namespace rl
