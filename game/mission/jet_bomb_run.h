#pragma once
// The air strike's bombs, carried by the jet: once the jet is over the target (the player, or
// the main camera, or where the jet was aimed), a stick of bombs walks along its path and each
// soldier within reach of the target is blown off his feet and killed. The deaths go
// through the soldiers' own health, so they count as any kill does. Where fewer soldiers stand
// in reach, the spare bombs fall on open ground ahead of the player's view, well clear of him
// and off the roofs and tree crowns.
#include <optional>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class CharacterHealth;
class Engine;

class JetBombRun : public Component {
public:
    float drop_after = 2.0f;      ///< seconds of flight before the first bomb lands
    float bomb_interval = 0.1f;   ///< seconds between bombs
    float radius = 60.0f;         ///< soldiers this near the target are hit (world units, along the ground)
    float push = 8.0f;            ///< m/s a blast throws a body, outwards and up
    int fewest_bombs = 3;         ///< bombs dropped even with fewer soldiers in reach
    float spare_distance = 28.0f; ///< how far ahead of the player's view the spare bombs start
    Ref<Object> explosion;        ///< the blast's template

    void on_start() override;

    /// The living soldiers within `reach` of `point` along the ground, nearest first.
    static std::vector<CharacterHealth*> soldiers_in_reach(Engine& engine, Vec3 point, float reach);
    /// True once every bomb has fallen.
    bool dropped() const { return dropped_; }

    static void reflect(Reflect<JetBombRun>& r) {
        r.field("drop_after", &JetBombRun::drop_after)
            .field("bomb_interval", &JetBombRun::bomb_interval)
            .field("radius", &JetBombRun::radius)
            .field("push", &JetBombRun::push)
            .field("fewest_bombs", &JetBombRun::fewest_bombs)
            .field("spare_distance", &JetBombRun::spare_distance)
            .field("explosion", &JetBombRun::explosion);
    }

private:
    Routine bomb_run();
    Vec3 target_point() const;
    /// Along the ground the way the player looks; the flight's heading without a main camera.
    Vec3 view_ahead() const;
    Vec3 on_ground(Vec3 point) const;
    /// The ground under `point` when nothing stands over it there; nothing under a roof, a
    /// tree's crown or a soldier.
    std::optional<Vec3> open_ground(Vec3 point) const;
    /// Where the spare bomb `along` units ahead of the view bursts: the first of a few points
    /// around it that is open ground.
    Vec3 spare_drop(Vec3 target, Vec3 ahead, float along);
    void blast(Vec3 at);
    void throw_and_kill(CharacterHealth& soldier, Vec3 blast_at) const;

    Vec3 heading_{0.0f, 0.0f, 1.0f};  ///< the flight's direction along the ground
    bool dropped_ = false;
};

}  // namespace rl
