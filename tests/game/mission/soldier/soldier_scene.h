#pragma once
// A small real world for the soldier tests, built in code: a walkable floor with a navigation
// mesh, the registry object, the player rig of the kit (mover and capsule on layer 8, the main
// camera with the player camera, the weapon object with one weapon), and soldiers copied from
// the soldier fixture prefab. In-memory stored settings, silent audio.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/game_types.h"
#include "game/mission/camera_control.h"
#include "game/mission/soldier/ai.h"
#include "game/state/game_statics.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/npc_weapon.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/view_animator.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_unit.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"

namespace rl::test {

inline const std::string kSoldierPrefab = RIDGELINE_SOURCE_ROOT "/tests/fixtures/soldier/soldier.prefab.json";

class SoldierScene : public ::testing::Test {
protected:
    static constexpr int kPlayerLayer = 8;

    SoldierScene() : prefs_(Prefs::open_in_memory()) {
        engine_->provide(*prefs_);
        AudioSystem::set_default_output(AudioOutput::silent);
        reset_game_statics();
        register_game_types();
        box("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, 0, NavRole::walkable);
        scene().create_object("Surface").add_component<NavMeshSurface>().use_cache = false;
        directory = &scene().create_object("NPC Manager").add_component<NpcDirectory>();
        build_player({45.0f, 0.0f, 45.0f});  // out of every soldier's range until a test moves it
    }
    ~SoldierScene() override {
        engine_.reset();
        reset_game_statics();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scenes().active_scene(); }

    /// A static box centred at `centre`; obstacles are cut out of the navigation mesh when the
    /// mesh is built (the first frame with an agent).
    Object& box(const std::string& name, Vec3 centre, Vec3 size, int layer = 0, NavRole role = NavRole::obstacle) {
        Object& o = scene().create_object(name);
        o.set_active(false);  // the physics world takes the shape when the collider is enabled
        o.set_layer(layer);
        o.transform().set_position(centre);
        auto& collider = o.add_component<BoxCollider>();
        collider.size = size;
        collider.nav_role = role;
        o.set_active(true);
        return o;
    }

    void build_player(Vec3 at) {
        player = &scene().create_object("Player");
        player->set_tag("Player");
        player->set_layer(kPlayerLayer);
        player->transform().set_position(at);
        player->add_component<ControlState>();
        mover = &player->add_component<PlayerMover>();
        player->add_component<PlayerVitals>();
        player->add_component<ScopeAim>();
        Object& lean = scene().create_object("Lean", player);
        lean.transform().set_local_position({0.0f, 1.6f, 0.0f});
        mover->lean_object = &lean;

        Object& pivot = scene().create_object("CameraPivot");
        pivot.add_component<LookInput>();
        pivot.add_component<ViewAnimator>();
        Object& camera = scene().create_object("MainCamera", &pivot);
        camera.set_tag("MainCamera");
        auto& control = camera.add_component<CameraControl>();
        Object& gun = scene().create_object("Gun", &camera);
        gun.set_tag("gun");
        control.playerObj = player;
        control.weaponObj = &gun;
        gun.add_component<WeaponRack>();
        weapon = &scene().create_object("Rifle", &gun).add_component<WeaponUnit>();
        weapon->owned = true;
        weapon->ready_time = 0.0f;
    }

    /// A soldier from the fixture prefab at `at` facing `yaw` degrees; `setup` edits the
    /// template's settings (each engine reads the prefab afresh) before the copy is made, and so
    /// before its set-up runs.
    AI& soldier(Vec3 at, float yaw = 0.0f, const std::function<void(AI&)>& setup = {}) {
        Object& original = engine().prefabs().get(kSoldierPrefab);
        AI& settings = *original.get_component<AI>();
        if (setup) setup(settings);
        Object& copy = engine().instantiate(original, at, euler(0.0f, yaw, 0.0f));
        return *copy.get_component<AI>();
    }

    /// Runs until the soldier has spawned on the mesh and its senses are on.
    void until_senses_on(const AI& ai) {
        for (int i = 0; i < 600 && !(ai.spawnTime > 0.0f && now() > ai.spawnTime + 1.0f); ++i) frames(1);
        ASSERT_GT(ai.spawnTime, 0.0f) << "the soldier never reached the navigation mesh";
    }

    /// Moves the player by script and brings the physics world up to date.
    void place_player(Vec3 at) {
        mover->teleport(at);
        engine().system<PhysicsSystem>().sync_transforms();
    }
    /// The player's current weapon started a shot `age` seconds ago.
    void player_fired(float age = 0.0f) { weapon->last_shot_time = now() - age; }

    int anim_state(AI& ai) { return ai.get_component<Animator>()->get_integer("AnimState"); }
    NavAgent& agent_of(AI& ai) { return *ai.get_component<NavAgent>(); }
    int shots(AI& ai) { return ai.get_component<NpcWeapon>()->shots_fired(); }
    /// Degrees between the soldier's facing and the level direction to the player.
    float facing_error(const AI& ai) {
        Vec3 to = player->transform().position() - ai.transform().position();
        to.y = 0.0f;
        Vec3 forward = ai.transform().forward();
        forward.y = 0.0f;
        return angle(forward, to);
    }

    void frames(int count) { engine_->run_frames(count); }
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float now() { return static_cast<float>(engine_->time().time()); }

    Object* player = nullptr;
    PlayerMover* mover = nullptr;
    WeaponUnit* weapon = nullptr;
    NpcDirectory* directory = nullptr;

private:
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

}  // namespace rl::test
