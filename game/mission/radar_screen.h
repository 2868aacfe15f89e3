#pragma once
// The radar's face: a blip for every soldier within range of the player, placed as seen from
// above with the player's view pointing up, so the blips turn as the player turns. Soldiers
// beyond range sit on the rim, in their direction. A north mark on the rim turns the same way.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class NpcDirectory;

class RadarScreen : public Component {
public:
    // A display: after everything that moves, shoots and counts in the frame.
    static constexpr int execution_order = 900;

    float range = 120.0f;      ///< units of the world the rim stands for
    float refresh_seconds = 0.1f;  ///< real seconds between sweeps: moving blips lay the canvas out again
    Ref<Object> blip_template;  ///< a hidden child copied once per blip
    Ref<Object> north;          ///< optional mark kept on the rim towards +Z
    Ref<Object> player;         ///< unset: the object tagged "Player"
    Ref<Object> heading;        ///< whose forward is up on the radar; unset: the object tagged "MainCamera"

    void on_start() override;
    void on_late_update() override;

    /// The shown blips, in the order of the directory's soldiers.
    int shown_blips() const { return shown_; }
    const std::vector<Ref<Object>>& blips() const { return blips_; }
    /// Where a world point shows on the face, in canvas units from its centre.
    Vec2 face_point(Vec3 world) const;

    static void reflect(Reflect<RadarScreen>& r) {
        r.field("range", &RadarScreen::range)
            .field("blip_template", &RadarScreen::blip_template)
            .field("north", &RadarScreen::north)
            .field("player", &RadarScreen::player)
            .field("heading", &RadarScreen::heading);
    }

private:
    float face_radius() const;
    Vec2 face_point(Vec3 world, float radius) const;
    Object* blip(int index);
    void place(Object& mark, Vec2 at) const;

    Ref<NpcDirectory> directory_;
    std::vector<Ref<Object>> blips_;
    int shown_ = 0;
    double next_sweep_ = 0.0;  // real time of the next refresh
};

}  // namespace rl
