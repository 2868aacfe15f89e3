#include "platform/kit/hurt_vignette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/player_vitals.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quad_2d.h"
#include "platform/render/renderer.h"

namespace rl {
namespace {

constexpr Vec3 kBlood{0.62f, 0.02f, 0.02f};

}  // namespace

void HurtVignette::on_start() {
    if (!vitals) vitals = player_component<PlayerVitals>(*this);
    if (const PlayerVitals* watched = vitals.get()) last_hit_points_ = watched->hit_points;
    share_ = options::kReducedShake.read_flag(engine().service<Prefs>()) ? reduced_shake_share : 1.0f;
}

void HurtVignette::on_late_update() {
    const PlayerVitals* watched = vitals.get();
    if (watched == nullptr) return;
    const float lost = last_hit_points_ - watched->hit_points;
    last_hit_points_ = watched->hit_points;
    // The dead see the failure panel, not a glow over it.
    if (watched->dead()) {
        peak_ = 0.0f;
    } else if (lost > 0.0f) {
        flash(lost);
    }
    show(strength() > 0.0f);
}

void HurtVignette::on_disable() { show(false); }
void HurtVignette::on_destroy() { show(false); }

void HurtVignette::flash(float damage) {
    // The square root lets a light graze read clearly while a heavy hit still glows stronger.
    const float wanted = std::sqrt(std::min(damage / full_at_damage, 1.0f)) * max_alpha * share_;
    // A light hit right after a hard one does not dim the glow.
    peak_ = std::max(wanted, strength());
    hit_at_ = engine().time().realtime_since_startup();
}

float HurtVignette::strength() const {
    if (peak_ <= 0.0f || fade_seconds <= 0.0f) return 0.0f;
    const double since = engine().time().realtime_since_startup() - hit_at_;
    const float left = 1.0f - static_cast<float>(since) / fade_seconds;
    return left > 0.0f ? peak_ * left * left : 0.0f;  // eases out, so the tail does not linger
}

void HurtVignette::show(bool on) {
    if (on == added_) return;
    RenderSystem* render = engine().find_system<RenderSystem>();
    if (render == nullptr || (on && !render->attached())) return;
    // Under the interface, so the health bar and buttons keep their own colours through the glow.
    on ? render->add_overlay(*this, RenderSystem::OverlayLayer::under_interface) : render->remove_overlay(*this);
    added_ = on;
}

void HurtVignette::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    const float alpha = strength();
    if (alpha <= 0.0f) return;
    const float w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
    const float inset = std::min(w, h) * edge_share;
    const Vec4 edge{kBlood, alpha}, clear{kBlood, 0.0f};
    // Four bands from the screen's edge, opaque outside and clear inside, meeting at the corners.
    const std::array<Vec2, 4> outer{Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}};
    const std::array<Vec2, 4> inner{Vec2{inset, inset}, Vec2{w - inset, inset}, Vec2{w - inset, h - inset},
                                    Vec2{inset, h - inset}};
    std::array<Vertex2D, 24> bands;
    for (std::size_t side = 0; side < 4; ++side) {
        const std::size_t next = (side + 1) % 4;
        const Vertex2D a{outer[side], {}, edge}, b{outer[next], {}, edge};
        const Vertex2D c{inner[next], {}, clear}, d{inner[side], {}, clear};
        const std::array<Vertex2D, 6> band{a, b, c, a, c, d};
        std::copy(band.begin(), band.end(), bands.begin() + static_cast<std::ptrdiff_t>(side * 6));
    }
    renderer.draw_2d_triangles(bands, TextureHandle{});
}

}  // namespace rl
