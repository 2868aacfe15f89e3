#pragma once
// A red glow at the screen's edges when the player is hit: as strong as the hit was hard, at
// once, then fading over half a second of real time (so it fades in a pause too). Nothing is
// drawn, not even an empty pass, while it is not showing, and headless runs never show it.
#include "platform/engine/reflect.h"
#include "platform/render/render_system.h"

namespace rl {

class PlayerVitals;

class HurtVignette : public Component, public RenderSystem::Overlay {
public:
    // After the damage of the frame is dealt.
    static constexpr int execution_order = 900;

    Ref<PlayerVitals> vitals;       ///< unset: the player's
    float full_at_damage = 25.0f;   ///< hit points lost at once that give the strongest glow
    float max_alpha = 0.7f;         ///< opacity at the very edge for the strongest glow
    float fade_seconds = 0.5f;      ///< real seconds from a hit to nothing
    float edge_share = 0.22f;       ///< how far in the glow reaches, share of the shorter side
    float reduced_shake_share = 0.5f;  ///< of the strength, for players who chose reduced shake

    void on_start() override;
    void on_late_update() override;
    void on_disable() override;
    void on_destroy() override;

    /// Opacity at the edge now, 0 when nothing shows.
    float strength() const;
    bool showing() const { return added_; }

    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override {}

    static void reflect(Reflect<HurtVignette>& r) {
        r.field("vitals", &HurtVignette::vitals)
            .field("full_at_damage", &HurtVignette::full_at_damage)
            .field("max_alpha", &HurtVignette::max_alpha)
            .field("fade_seconds", &HurtVignette::fade_seconds)
            .field("edge_share", &HurtVignette::edge_share)
            .field("reduced_shake_share", &HurtVignette::reduced_shake_share);
    }

private:
    void flash(float damage);
    void show(bool on);

    float last_hit_points_ = 0.0f;
    float peak_ = 0.0f;         // edge opacity right at the last hit
    double hit_at_ = 0.0;       // real time of the last hit, seconds
    float share_ = 1.0f;        // of the strength, lowered for reduced shake
    bool added_ = false;        // drawn as an overlay now
};

}  // namespace rl
