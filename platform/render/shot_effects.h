#pragma once
// Short-lived effects of gunfire drawn into the 3D frame: the muzzle's flash and smoke, dust and
// splinters where a shot lands, and tracers (a bullet camera moves one with its bullet).
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/render_handles.h"

namespace rl {

class Renderer;

/// A tracer someone moves along with a bullet; 0 is none.
struct TracerId {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class ShotEffects {
public:
    /// The frames a muzzle's flash is drawn: the shot's own and the next, however long they take.
    static constexpr int kFlashFrames = 2;
    /// How dust looks where a shot lands on the ground and on untextured surfaces.
    static constexpr Vec3 kEarth{0.55f, 0.48f, 0.38f};

    /// A flash and a puff of smoke at a muzzle, pointing the way the shot goes; `scale` sizes both
    /// (a soldier's far-off shot is smaller than the rifle in the player's hands).
    void muzzle_flash(Vec3 muzzle, Vec3 direction, float scale = 1.0f);
    /// Dust and chips of the surface's colour thrown off where a shot lands; timber throws wooden
    /// splinters instead of chips. `normal` faces the shooter.
    void impact(Vec3 point, Vec3 normal, Vec3 surface = kEarth, bool timber = false);
    /// A glowing streak from one point to another that fades over `seconds`.
    void tracer(Vec3 from, Vec3 to, float seconds = 0.2f);
    /// A streak that stays until ended, drawn from `tail` to `head` wherever they are last moved.
    TracerId start_tracer(Vec3 tail, Vec3 head);
    void move_tracer(TracerId tracer, Vec3 tail, Vec3 head);
    void end_tracer(TracerId tracer);

    /// Ages everything by a frame's game time (seconds); what has run its course goes, once it has
    /// been through one frame at least (a flash through its two).
    void advance(float seconds);
    /// Queues what is still alive; the meshes are uploaded on first use.
    void draw(Renderer& renderer);
    /// The renderer was replaced: its meshes are gone.
    void renderer_changed() { box_ = {}; sphere_ = {}; }
    /// Effects alive now (tests and the automation's probes).
    std::size_t alive() const { return pieces_.size() + tracers_.size(); }

private:
    enum class Kind { flash, smoke, dust, splinter, streak };
    struct Piece {
        Kind kind;
        Vec3 position;
        Vec3 velocity;   ///< metres a second
        Vec3 axis;       ///< the way a flash or streak points, with its length
        float age = 0.0f;
        float life = 0.3f;  ///< seconds
        float size = 0.1f;  ///< metres
        Vec4 color{1.0f};   ///< of dust and splinters
        int frames = 0;     ///< frames it has been advanced through, its birth frame's included
    };
    struct Tracer {
        std::uint32_t id;
        Vec3 tail, head;
    };
    void draw_streak(Renderer& renderer, Vec3 tail, Vec3 head, float alpha) const;
    void draw_flash(Renderer& renderer, const Piece& p, const Mat4& at) const;

    std::vector<Piece> pieces_;
    std::vector<Tracer> tracers_;
    std::uint32_t next_tracer_ = 1;
    std::uint32_t spread_ = 0;  ///< a fixed sequence that scatters dust and splinters, never the game's random
    MeshHandle box_, sphere_;
};

}  // namespace rl
