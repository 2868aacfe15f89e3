/*
 * Sets up a fight in code and counts what the soldiers do in it. The constructor only prepares an
 * engine, so a caller can register its own systems before build() fills the active scene. The
 * ground and walls go in first, then the navigation surface, the player at the origin and the
 * soldiers placed around that origin. No frame is run here: the caller steps the engine, then
 * reads the two counters, which sum over the live AI components.
 */
#include "bench/game/soldier_field.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/game_types.h"
#include "game/mission/camera_control.h"
#include "game/mission/soldier/ai.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/view_animator.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_unit.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"

namespace rl::bench {
namespace {

constexpr int kPlayerLayer = 8;
constexpr int kSoldiersPerRing = 20;
constexpr float kFirstRing = 20.0f;  // m from the player
constexpr float kRingGap = 10.0f;    // m; walls stand half-way between the rings
constexpr float kSightRange = 120.0f;  // m: every soldier on the field can notice the player

Scene& active_scene(Engine& engine) { return engine.scenes().active_scene(); }

// `size` is the full extent: the ground, 1 m thick and centred at y = -0.5, has its top at y = 0,
// where the player and soldiers stand.
void add_box(Scene& scene, Vec3 centre, Vec3 size, NavRole role) {
    Object& o = scene.create_object("Box");
    o.set_active(false);  // the physics world takes the shape when the collider is enabled
    o.transform().set_position(centre);
    auto& collider = o.add_component<BoxCollider>();
    collider.size = size;
    collider.nav_role = role;
    o.set_active(true);
}

}  // namespace

// The audio output and the game's statics and types are settled before the engine exists. `prefs_`
// is declared ahead of `engine_`, so it outlives the engine that is given a reference to it.
SoldierField::SoldierField() : prefs_(Prefs::open_in_memory()) {
    AudioSystem::set_default_output(AudioOutput::silent);
    reset_game_statics();
    register_game_types();
    EngineSettings settings;
    settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
    engine_ = std::make_unique<Engine>(settings);
    engine_->provide(*prefs_);
}

void SoldierField::build(int soldiers) {
    add_box(active_scene(*engine_), {0.0f, -0.5f, 0.0f}, {kGroundSize, 1.0f, kGroundSize}, NavRole::walkable);
    add_walls();
    active_scene(*engine_).create_object("Surface").add_component<NavMeshSurface>().use_cache = false;
    active_scene(*engine_).create_object("NPC Manager").add_component<NpcDirectory>();
    add_player();
    add_soldiers(soldiers);
}

// The engine goes first, by hand: left to the member destructors, it would be torn down after the
// statics had been reset.
SoldierField::~SoldierField() {
    engine_.reset();
    reset_game_statics();
}

void SoldierField::add_walls() {
    // Between each pair of soldier rings, a wall every 30 degrees, offset from the soldiers' lines.
    for (int ring = 0; ring < 4; ++ring) {
        // Rings 0 to 3 give 25, 35, 45 and 55 m, between soldiers at 20, 30, 40, 50 and 60 m.
        const float radius = kFirstRing + kRingGap * (static_cast<float>(ring) + 0.5f);
        for (int i = 0; i < 12; ++i) {
            // Odd rings are turned by half a step, 15 degrees: wall 1 stands at 30 degrees on ring
            // 0 and at 45 on ring 1, so gaps in neighbouring rings do not line up.
            const float a = (static_cast<float>(i) + 0.5f * static_cast<float>(ring % 2)) * std::numbers::pi_v<float> / 6.0f;
            add_box(active_scene(*engine_), {radius * std::sin(a), 1.0f, radius * std::cos(a)}, {3.0f, 2.0f, 3.0f},
                    NavRole::obstacle);
        }
    }
}

void SoldierField::add_player() {
    Scene& scene = active_scene(*engine_);
    Object& player = scene.create_object("Player");
    player.set_tag("Player");
    player.set_layer(kPlayerLayer);
    player.add_component<ControlState>();
    auto& capsule = player.add_component<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    // Half the height, which puts the capsule's foot at the object's origin, on the ground.
    capsule.center = {0.0f, 0.9f, 0.0f};
    player.add_component<PlayerMover>();
    // The soldiers keep firing for the whole run: the player never falls.
    player.add_component<PlayerVitals>().hit_points = 1e30f;
    player.add_component<ScopeAim>();

    // Each object is the child of the one before: pivot, camera, gun, rifle. Turning the pivot
    // therefore carries the view and the weapon together.
    Object& pivot = scene.create_object("CameraPivot");
    pivot.add_component<LookInput>();
    pivot.add_component<ViewAnimator>();
    Object& camera = scene.create_object("MainCamera", &pivot);
    camera.set_tag("MainCamera");
    auto& control = camera.add_component<CameraControl>();
    Object& gun = scene.create_object("Gun", &camera);
    gun.set_tag("gun");
    control.playerObj = &player;
    control.weaponObj = &gun;
    gun.add_component<WeaponRack>();
    auto& rifle = scene.create_object("Rifle", &gun).add_component<WeaponUnit>();
    rifle.owned = true;
}

void SoldierField::add_soldiers(int count) {
    Object& original = engine_->prefabs().get(RIDGELINE_SOURCE_ROOT "/assets/prefabs/soldier.prefab.json");
    // Set on the prefab's original before the loop, so that each soldier copied from it starts
    // with this range.
    original.get_component<AI>()->attackRange = kSightRange;
    for (int i = 0; i < count; ++i) {
        const int ring = i / kSoldiersPerRing;
        const float radius = kFirstRing + kRingGap * static_cast<float>(ring);
        // Each ring is turned 0.37 of a slot further, so soldiers do not stand straight behind
        // those of the next ring in. Soldier 45 is slot 5 of ring 2: radius 40 m, angle (5 + 0.74)
        // * 18 = 103.3 degrees.
        const float a = (static_cast<float>(i % kSoldiersPerRing) + 0.37f * static_cast<float>(ring)) * 2.0f *
                        std::numbers::pi_v<float> / kSoldiersPerRing;
        const Vec3 at{radius * std::sin(a), 0.0f, radius * std::cos(a)};
        // The direction from the soldier to the origin, with yaw 0 along +Z: one at (20, 0, 0)
        // gets -90 degrees.
        const float yaw = glm::degrees(std::atan2(-at.x, -at.z));  // towards the player
        AI& ai = *engine_->instantiate(original, at, euler(0.0f, yaw, 0.0f)).get_component<AI>();
        ai.IsAllowToAttack = true;
    }
}

int SoldierField::attacking() {
    int n = 0;
    for (const AI* ai : engine_->find_objects_of_type<AI>()) n += ai->attacking() ? 1 : 0;
    return n;
}

// Passing true takes in inactive objects too, so the shots of a soldier that has been switched off
// still count; attacking() leaves such soldiers out.
int SoldierField::shots_at_player() {
    int n = 0;
    for (const AI* ai : engine_->find_objects_of_type<AI>(true)) n += ai->shots_at_player();
    return n;
}

}  // namespace rl::bench
