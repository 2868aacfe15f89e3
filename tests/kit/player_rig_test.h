#pragma once
// A small player rig in a scene built in code: a floor, the player (mover, vitals, scope,
// controls) on layer 8, the camera pivot with the look and the view bob, the main camera and
// the weapon object with a rack of weapons. In-memory stored settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/view_animator.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_sway.h"
#include "platform/kit/weapon_unit.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"

namespace rl::test {

/// Keeps the camera pivot at the player's eyes, as the game's player camera does, so the kit's
/// aim and reach are tested from where a player looks.
class EyeFollow : public Component {
public:
    Transform* player = nullptr;
    const PlayerMover* mover = nullptr;
    void on_late_update() override {
        transform().set_position(player->position() + Vec3(0.0f, mover->mid_position, 0.0f));
    }
};

class PlayerRig : public ::testing::Test {
protected:
    static constexpr int kPlayerLayer = 8;

    PlayerRig() : prefs_(Prefs::open_in_memory()) {
        engine_->provide(*prefs_);
        AudioSystem::set_default_output(AudioOutput::silent);
    }
    ~PlayerRig() override {
        engine_.reset();
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scenes().active_scene(); }
    Prefs& prefs() { return *prefs_; }

    /// A static box centred at `centre`.
    Object& box(const std::string& name, Vec3 centre, Vec3 size, int layer = 0) {
        Object& o = scene().create_object(name);
        o.set_active(false);  // the physics world takes the shape when the collider is enabled
        o.set_layer(layer);
        o.transform().set_position(centre);
        o.add_component<BoxCollider>().size = size;
        o.set_active(true);
        return o;
    }

    /// The floor (top face at y = 0) and the whole rig; the weapons are given as (owned) units.
    void build(int weapon_count = 1) {
        box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        player = &scene().create_object("Player");
        player->set_tag("Player");
        player->set_layer(kPlayerLayer);
        controls = &player->add_component<ControlState>();
        mover = &player->add_component<PlayerMover>();
        vitals = &player->add_component<PlayerVitals>();
        scope = &player->add_component<ScopeAim>();
        Object& lean = scene().create_object("Lean", player);
        mover->lean_object = &lean;

        pivot = &scene().create_object("CameraPivot");
        look = &pivot->add_component<LookInput>();
        view = &pivot->add_component<ViewAnimator>();
        EyeFollow& eyes = pivot->add_component<EyeFollow>();
        eyes.player = &player->transform();
        eyes.mover = mover;
        camera = &scene().create_object("MainCamera", pivot);
        camera->set_tag("MainCamera");

        gun = &scene().create_object("Gun", camera);
        gun->set_tag("gun");
        rack = &gun->add_component<WeaponRack>();
        sway = &gun->add_component<WeaponSway>();
        for (int i = 0; i < weapon_count; ++i) {
            Object& w = scene().create_object("Weapon" + std::to_string(i), gun);
            WeaponUnit& unit = w.add_component<WeaponUnit>();
            unit.weapon_number = i;
            unit.owned = true;
            unit.ready_time = 0.0f;
        }
    }

    WeaponUnit& weapon(int index) { return *gun->child(index).get_component<WeaponUnit>(); }
    void frames(int count) { engine_->run_frames(count); }
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float now() { return static_cast<float>(engine_->time().time()); }

    Object* player = nullptr;
    ControlState* controls = nullptr;
    PlayerMover* mover = nullptr;
    PlayerVitals* vitals = nullptr;
    ScopeAim* scope = nullptr;
    Object* pivot = nullptr;
    LookInput* look = nullptr;
    ViewAnimator* view = nullptr;
    Object* camera = nullptr;
    Object* gun = nullptr;
    WeaponRack* rack = nullptr;
    WeaponSway* sway = nullptr;

private:
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

}  // namespace rl::test
