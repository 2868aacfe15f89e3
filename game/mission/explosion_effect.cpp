#include "game/mission/explosion_effect.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

float ease_out(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

void ExplosionEffect::on_create() {
    // Set up as the blast is made: a bomb goes off mid-frame, and that frame already draws it.
    // The fireball is the child named so; every other drawn child is a puff of smoke.
    for (MeshRenderer* renderer : object().get_components_in_children<MeshRenderer>()) {
        if (renderer->object().name() == "Fireball") {
            fireball_ = renderer;
            fireball_color_ = renderer->color;
        } else {
            smoke_.push_back(Puff{Ref<MeshRenderer>(renderer), renderer->transform().local_position(), renderer->color});
        }
    }
    animate_fireball(0.0f);
    animate_smoke(0.0f);
}

void ExplosionEffect::on_start() { play_bang(); }

void ExplosionEffect::play_bang() {
    AudioSource* source = get_component<AudioSource>();
    if (source == nullptr) return;
    const Object* listener = engine().find_with_tag("MainCamera");
    const bool far = listener != nullptr && distance(listener->transform().position(), transform().position()) > far_distance;
    if (auto clip = engine().system<AudioSystem>().clip(far ? far_sound : near_sound)) source->play_one_shot(clip);
}

void ExplosionEffect::on_update() {
    age_ += time().delta_time();
    animate_fireball(age_);
    animate_smoke(age_);
    if (age_ >= lifetime) engine().destroy(object());
}

void ExplosionEffect::animate_fireball(float t) const {
    MeshRenderer* ball = fireball_.get();
    if (ball == nullptr) return;
    const float u = std::clamp(t / std::max(flash_time, 1e-3f), 0.0f, 1.0f);
    ball->transform().set_local_scale(Vec3(fireball_size * (0.25f + 0.75f * ease_out(u))));
    // White-hot at first, then its own orange going dull as it fades out.
    const Vec3 hot(1.0f, 0.9f, 0.55f);
    const Vec3 cool = Vec3(fireball_color_) * Vec3(0.85f, 0.45f, 0.3f);
    ball->color = Vec4(glm::mix(hot, cool, u), fireball_color_.w * (1.0f - u * u));
    if (u >= 1.0f && ball->enabled()) ball->set_enabled(false);
}

void ExplosionEffect::animate_smoke(float t) const {
    const float u = std::clamp(t / std::max(lifetime, 1e-3f), 0.0f, 1.0f);
    // The smoke gathers as the fireball dies, so the flash shows clean, then thins out as it
    // rises and spreads.
    const float flash = std::max(flash_time, 1e-3f);
    const float thickness = std::clamp((t - 0.5f * flash) / flash, 0.0f, 1.0f) * (1.0f - u);
    for (const Puff& puff : smoke_) {
        MeshRenderer* renderer = puff.renderer.get();
        if (renderer == nullptr) continue;
        renderer->transform().set_local_scale(Vec3(smoke_size * (0.3f + 0.7f * ease_out(u))));
        renderer->transform().set_local_position(puff.start * (0.6f + 0.8f * u) + Vec3(0.0f, smoke_rise * t, 0.0f));
        renderer->color = Vec4(Vec3(puff.color), puff.color.w * thickness);
    }
}

}  // namespace rl
