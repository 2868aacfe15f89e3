#include "game/mission/bullet_cam.h"

#include <algorithm>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/scope_overlay.h"
#include "game/mission/soldiers_left_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/shot_marks.h"
#include "platform/render/render_system.h"
#include "platform/render/mesh_renderer.h"

namespace rl {
namespace {

float ease_out(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

/// How much of the camera's distance behind the bullet its glowing streak may fill.
constexpr float kTracerShareOfFollow = 0.4f;

}  // namespace

void BulletCam::on_start() {
    if (!wave_system.was_set()) {
        if (const Object* holder = engine().find_with_tag("wavesystem")) wave_system = holder->get_component<EnemyWaveSystem>();
    }
    if (!view.was_set()) view = engine().find_with_tag("MainCamera");
    shots_.start(rack);
    if (Object* shown = bullet.get()) shown->set_active(false);
}

bool BulletCam::last_kill(const LandedShot& shot) const {
    const EnemyWaveSystem* waves = wave_system.get();
    return shot.killed && waves != nullptr && waves->WaveSpawned > 0 && SoldiersLeftCounter::soldiers_left(*waves) == 0;
}

void BulletCam::on_late_update() {
    if (playing_) {
        elapsed_ += engine().time().unscaled_delta_time();
        if (skip_asked() || elapsed_ >= flight_seconds + hold_seconds) finish();
        else ride();
        return;
    }
    const LandedShot* shot = shots_.new_shot(engine(), rack);
    if (shot != nullptr && last_kill(*shot) && engine().services().get<BulletCamChoice>().on) start(*shot);
}

void BulletCam::start(const LandedShot& shot) {
    Object* camera = view.get();
    if (camera == nullptr || distance(shot.from, shot.point) < 0.5f) return;
    playing_ = true;
    elapsed_ = 0.0f;
    from_ = shot.from;
    to_ = shot.point;
    saved_position_ = camera->transform().local_position();
    saved_rotation_ = camera->transform().local_rotation();
    if (const Object* player = engine().find_with_tag("Player")) {
        if (ScopeAim* scope = player->get_component<ScopeAim>()) scope->leave_zoom();
    }
    // The scope's view was laid out earlier in this frame; closed now, its lens does not cover
    // the ride's first frame.
    for (ScopeOverlay* overlay : engine().find_objects_of_type<ScopeOverlay>()) overlay->refresh();
    hide_hud();
    if (Object* shown = bullet.get()) shown->set_active(true);
    engine().time().set_time_scale(time_scale);
    log::info("bullet camera: the last soldier's kill");
    ride();
}

void BulletCam::ride() {
    const float t = ease_out(std::clamp(elapsed_ / flight_seconds, 0.0f, 1.0f));
    const Vec3 direction = normalized(to_ - from_);
    const Vec3 at = from_ + (to_ - from_) * t;
    const Quat facing = look_rotation(direction, kUp);
    const Vec3 right = facing * Vec3(1.0f, 0.0f, 0.0f);
    if (t < 1.0f) trace(at, direction);
    else end_trace();
    if (Object* shown = bullet.get()) {
        shown->transform().set_position(at);
        shown->transform().set_rotation(facing);
        shown->set_active(t < 1.0f);
    }
    show_player_view(false);  // the scope's view may have shown them again as it closed
    if (Object* camera = view.get()) {
        // Trailing the bullet, so at the end it looks at the struck point from just short of it.
        const Vec3 eye = at - direction * follow_distance + right * side_offset + kUp * rise;
        camera->transform().set_position(eye);
        camera->transform().set_rotation(look_rotation(at + direction * 4.0f - eye, kUp));
    }
}

void BulletCam::trace(Vec3 at, Vec3 direction) {
    if (!tracer_) {
        ShotEffects* effects = drawn_shot_effects(engine());
        if (effects == nullptr) return;
        tracer_ = effects->start_tracer(from_, at);
    }
    // The camera trails the bullet closely; a tail reaching back past it would sweep the view.
    const float behind = std::min({tracer_length, distance(from_, at), kTracerShareOfFollow * follow_distance});
    if (ShotEffects* effects = drawn_shot_effects(engine())) effects->move_tracer(tracer_, at - direction * behind, at);
}

void BulletCam::end_trace() {
    if (!tracer_) return;
    // Ended even when the renderer went away meanwhile, so no streak is left hanging.
    if (RenderSystem* render = engine().find_system<RenderSystem>()) render->effects().end_tracer(tracer_);
    tracer_ = {};
}

void BulletCam::on_destroy() { end_trace(); }

void BulletCam::finish() {
    playing_ = false;
    end_trace();
    if (Object* shown = bullet.get()) shown->set_active(false);
    if (Object* camera = view.get()) {
        camera->transform().set_local_position(saved_position_);
        camera->transform().set_local_rotation(saved_rotation_);
    }
    show_player_view(true);
    restore_hud();
    // A pause or the end panels may have set the speed meanwhile; that choice stands.
    Time& time = engine().time();
    if (time.time_scale() == time_scale) time.set_time_scale(1.0f);
}

bool BulletCam::skip_asked() const {
    const InputSystem& input = engine().system<InputSystem>();
    if (input.any_key_down()) return true;
    return std::any_of(input.touches().begin(), input.touches().end(),
                       [](const Touch& touch) { return touch.phase == TouchPhase::began; });
}

void BulletCam::show_player_view(bool shown) const {
    if (const Object* hands = view_model.get()) {
        for (MeshRenderer* r : hands->get_components_in_children<MeshRenderer>(true)) r->set_enabled(shown);
    }
    for (const Ref<Object>& o : hide_during) {
        if (Object* hidden = o.get()) hidden->set_active(shown);
    }
}

void BulletCam::hide_hud() {
    Object* panel = hud.get();
    hud_hidden_ = panel != nullptr && panel->active_self();
    if (!hud_hidden_) return;
    shown_with_hud_ = shown_beside_hud();
    panel->set_active(false);
}

void BulletCam::restore_hud() {
    if (!hud_hidden_) return;
    hud_hidden_ = false;
    Object* panel = hud.get();
    // A pause, the store or the mission's end opened meanwhile has the screen now and hid the
    // in-play panel itself; showing it again would lay it over theirs.
    if (panel == nullptr || shown_beside_hud() != shown_with_hud_) return;
    panel->set_active(true);
}

std::vector<Handle> BulletCam::shown_beside_hud() const {
    std::vector<Handle> shown;
    const Object* panel = hud.get();
    if (panel == nullptr || panel->parent() == nullptr) return shown;
    for (const std::unique_ptr<Object>& other : panel->parent()->children()) {
        if (other.get() != panel && other->active_self()) shown.push_back(other->handle());
    }
    return shown;
}

void BulletCam::reflect(Reflect<BulletCam>& r) {
    r.field("rack", &BulletCam::rack)
        .field("wave_system", &BulletCam::wave_system)
        .field("view", &BulletCam::view)
        .field("bullet", &BulletCam::bullet)
        .field("view_model", &BulletCam::view_model)
        .field("hide_during", &BulletCam::hide_during)
        .field("hud", &BulletCam::hud)
        .field("time_scale", &BulletCam::time_scale)
        .field("flight_seconds", &BulletCam::flight_seconds)
        .field("hold_seconds", &BulletCam::hold_seconds)
        .field("follow_distance", &BulletCam::follow_distance)
        .field("side_offset", &BulletCam::side_offset)
        .field("rise", &BulletCam::rise)
        .field("tracer_length", &BulletCam::tracer_length);
}

}  // namespace rl
