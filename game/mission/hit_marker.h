#pragma once
// The marks of a landed shot around the crosshair: the hit mark for every shot that strikes a
// soldier (red when it kills), and the head-shot mark as well for a hit on the head. Each stays
// a moment of real time, so slowed or stopped time does not hold it on the screen.
#include "game/mission/landed_shot_watch.h"
#include "platform/engine/reflect.h"
#include "platform/kit/weapon_rack.h"

namespace rl {

class HitMarker : public Component {
public:
    // A display: after everything that moves, shoots and counts in the frame.
    static constexpr int execution_order = 900;

    Ref<WeaponRack> rack;        ///< the player's weapons; unset: on the object tagged "gun" once it shows
    Ref<Object> hit_mark;        ///< its images turn red on a kill
    Ref<Object> head_shot_mark;
    float show_seconds = 0.45f;  ///< real seconds a mark stays
    Vec4 hit_color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 kill_color{1.0f, 0.18f, 0.12f, 1.0f};

    void on_start() override;
    void on_late_update() override;

    static void reflect(Reflect<HitMarker>& r) {
        r.field("rack", &HitMarker::rack)
            .field("hit_mark", &HitMarker::hit_mark)
            .field("head_shot_mark", &HitMarker::head_shot_mark)
            .field("show_seconds", &HitMarker::show_seconds)
            .field("hit_color", &HitMarker::hit_color)
            .field("kill_color", &HitMarker::kill_color);
    }

private:
    void show(const LandedShot& shot);
    void hide_after(const Ref<Object>& mark, double shown_at) const;

    LandedShotWatch shots_;
    double hit_shown_at_ = -1.0;
    double head_shown_at_ = -1.0;
};

}  // namespace rl
