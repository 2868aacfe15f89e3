#include "app/mission_bot.h"

#include <cmath>
#include <limits>

#include "game/mission/game_starter.h"
#include "game/mission/soldier/ai.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/kit/character_health.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace rl {
namespace {

constexpr long long kStartFrame = 60;
constexpr long long kFrameBetweenShots = 45;
constexpr float kChestHeight = 1.2f;

/// The nearest soldier still alive whose chest the camera can see.
Object* nearest_target(Engine& engine, Vec3 eye) {
    Object* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (AI* soldier : engine.find_objects_of_type<AI>(true)) {
        const CharacterHealth* health = soldier->get_component<CharacterHealth>();
        if (health == nullptr || health->dead()) continue;
        const Vec3 chest = soldier->transform().position() + Vec3(0.0f, kChestHeight, 0.0f);
        const float d = distance(eye, chest);
        const auto hit = Physics::raycast(eye, chest - eye, d + 1.0f, -257);
        const bool visible = hit && hit->collider->get_component_in_parent<AI>() == soldier;
        if (visible && d < best_distance) {
            best = &soldier->object();
            best_distance = d;
        }
    }
    return best;
}

}  // namespace

void MissionBot::before_frame(Engine& engine, long long frame) {
    if (frame == kStartFrame) {
        if (auto* starter = engine.find_object_of_type<game_starter>()) {
            log::info("bot: pressing the start button");
            starter->start_the_game();
        }
    }
    if (frame > kStartFrame) aim_and_fire(engine, frame);
}

void MissionBot::aim_and_fire(Engine& engine, long long frame) {
    Object* camera = engine.find_with_tag("MainCamera");
    LookInput* look = engine.find_object_of_type<LookInput>();
    ControlState* controls = engine.find_object_of_type<ControlState>();
    if (camera == nullptr || look == nullptr || controls == nullptr) return;
    const Vec3 eye = camera->transform().position();
    Object* target = nearest_target(engine, eye);
    if (target == nullptr) return;
    const Vec3 to = target->transform().position() + Vec3(0.0f, kChestHeight, 0.0f) - eye;
    look->yaw = glm::degrees(std::atan2(to.x, to.z));
    look->pitch = glm::degrees(std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)));
    if (frame % kFrameBetweenShots == 0) controls->fire_pressed = true;
}

}  // namespace rl
