#include "platform/render/shot_effects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_shapes.h"
#include "platform/render/renderer.h"

namespace rl {
namespace {

/// A rotation taking +Z onto `direction`.
Quat facing(Vec3 direction) {
    return glm::length2(direction) > 1e-8f ? look_rotation(glm::normalize(direction),
                                                           std::abs(glm::normalize(direction).y) > 0.99f ? kForward : kUp)
                                           : identity_rotation();
}

Material glow(Vec4 color) {
    Material m;
    m.color = color;
    m.lit = false;
    m.casts_shadows = false;
    return m;
}

}  // namespace

void ShotEffects::muzzle_flash(Vec3 muzzle, Vec3 direction, float scale) {
    const Vec3 d = glm::length2(direction) > 0.0f ? glm::normalize(direction) : kForward;
    // The flash's life is counted in frames: a slow frame must not age it away before it is seen.
    pieces_.push_back({Kind::flash, muzzle + d * (0.08f * scale), Vec3(0.0f), d * (0.28f * scale), 0.0f, 0.06f,
                       0.12f * scale});
    for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        pieces_.push_back({Kind::smoke, muzzle + d * ((0.1f + 0.1f * k) * scale),
                           (d * (0.3f + 0.15f * k) + Vec3(0, 0.4f, 0)) * scale, Vec3(0.0f), 0.0f, 1.0f + 0.3f * k,
                           0.1f * scale});
    }
}

void ShotEffects::impact(Vec3 point, Vec3 normal, Vec3 surface, bool timber) {
    // Dust is the surface ground fine, so paler than the surface itself.
    const Vec4 dust(glm::mix(surface, Vec3(0.8f, 0.76f, 0.68f), 0.5f), 1.0f);
    const Vec4 chips = timber ? Vec4(0.35f, 0.27f, 0.18f, 1.0f) : Vec4(surface * 0.8f, 1.0f);
    const Vec3 n = glm::length2(normal) > 0.0f ? glm::normalize(normal) : kUp;
    for (int i = 0; i < 8; ++i) {
        // A fixed fan of directions, turned a little each shot so two impacts differ.
        const float a = static_cast<float>((spread_ * 5 + static_cast<std::uint32_t>(i) * 3) % 8) * 0.785f;
        const Vec3 side = glm::normalize(glm::cross(n, std::abs(n.y) > 0.9f ? kForward : kUp));
        const Vec3 across = glm::cross(n, side);
        const Vec3 out = glm::normalize(n * 1.4f + side * std::cos(a) + across * std::sin(a));
        const bool splinter = i % 2 == 1;
        const float chip_size = timber ? 0.035f : 0.022f;
        pieces_.push_back({splinter ? Kind::splinter : Kind::dust, point + n * 0.05f,
                           out * (splinter ? 4.0f : 1.2f), Vec3(0.0f), 0.0f, splinter ? 0.5f : 1.2f,
                           splinter ? chip_size : 0.35f, splinter ? chips : dust});
        if (splinter && !timber) pieces_.back().axis = Vec3(1.0f);  // a chip, not a long splinter
    }
    ++spread_;
}

void ShotEffects::tracer(Vec3 from, Vec3 to, float seconds) {
    pieces_.push_back({Kind::streak, from, Vec3(0.0f), to - from, 0.0f, std::max(seconds, 0.01f), 0.02f});
}

TracerId ShotEffects::start_tracer(Vec3 tail, Vec3 head) {
    tracers_.push_back({next_tracer_, tail, head});
    return TracerId{next_tracer_++};
}

void ShotEffects::move_tracer(TracerId tracer, Vec3 tail, Vec3 head) {
    for (Tracer& t : tracers_) {
        if (t.id == tracer.id) {
            t.tail = tail;
            t.head = head;
        }
    }
}

void ShotEffects::end_tracer(TracerId tracer) {
    std::erase_if(tracers_, [&](const Tracer& t) { return t.id == tracer.id; });
}

void ShotEffects::advance(float seconds) {
    for (Piece& p : pieces_) {
        ++p.frames;
        p.age += seconds;
        p.position += p.velocity * seconds;
        if (p.kind == Kind::splinter) p.velocity.y -= 9.8f * seconds;
        if (p.kind == Kind::smoke || p.kind == Kind::dust) p.velocity *= std::max(0.0f, 1.0f - 2.5f * seconds);
    }
    std::erase_if(pieces_, [](const Piece& p) {
        // Each is drawn at least once, however long the frame of its birth took.
        return p.kind == Kind::flash ? p.frames > kFlashFrames : p.age >= p.life && p.frames > 1;
    });
}

void ShotEffects::draw_streak(Renderer& renderer, Vec3 tail, Vec3 head, float alpha) const {
    const Vec3 along = head - tail;
    const float length = glm::length(along);
    if (length < 1e-4f) return;
    const Mat4 model = glm::translate(Mat4(1.0f), (tail + head) * 0.5f) * glm::mat4_cast(facing(along)) *
                       glm::scale(Mat4(1.0f), Vec3(0.04f, 0.04f, length));
    renderer.draw(box_, glow({1.0f, 0.85f, 0.45f, alpha}), model);
}

void ShotEffects::draw_flash(Renderer& renderer, const Piece& p, const Mat4& at) const {
    // Full on the shot's frame, dimmer on the next: a white-hot core in an orange flame, with
    // two thin tongues thrown out sideways so that from behind it reads as a star, not a ball.
    const float strength = p.frames <= 1 ? 1.0f : 0.55f;
    const Mat4 along = at * glm::mat4_cast(facing(p.axis));
    const float length = glm::length(p.axis);
    renderer.draw(sphere_, glow({1.0f, 0.62f, 0.22f, 0.8f * strength}),
                  glm::scale(along, Vec3(p.size, p.size, length)));
    for (const float turn : {0.6f, 2.2f}) {
        const Mat4 tongue = glm::rotate(along, turn, Vec3(0.0f, 0.0f, 1.0f));
        renderer.draw(sphere_, glow({1.0f, 0.78f, 0.35f, 0.75f * strength}),
                      glm::scale(tongue, Vec3(p.size * 2.6f, p.size * 0.22f, length * 0.35f)));
    }
    renderer.draw(sphere_, glow({1.0f, 0.96f, 0.8f, strength}),
                  glm::scale(along, Vec3(p.size * 0.5f, p.size * 0.5f, length * 0.55f)));
}

void ShotEffects::draw(Renderer& renderer) {
    if (pieces_.empty() && tracers_.empty()) return;
    if (!box_) box_ = renderer.upload_mesh(make_box());
    if (!sphere_) sphere_ = renderer.upload_mesh(make_sphere(0.5f, 10, 6));
    for (const Piece& p : pieces_) {
        const float t = p.age / p.life;  // 0 at birth, 1 when gone
        const Mat4 at = glm::translate(Mat4(1.0f), p.position);
        switch (p.kind) {
            case Kind::flash: draw_flash(renderer, p, at); break;
            case Kind::smoke:
                // Thin and fading fast, drifting up out of the line of sight: the next shot needs it clear.
                renderer.draw(sphere_, glow({0.78f, 0.78f, 0.76f, 0.3f * (1.0f - t) * (1.0f - t)}),
                              glm::scale(at, Vec3(p.size * (1.0f + 4.0f * t))));
                break;
            case Kind::dust:
                renderer.draw(sphere_, glow(Vec4(Vec3(p.color), 0.6f * (1.0f - t))),
                              glm::scale(at, Vec3(p.size * (1.0f + 4.0f * t))));
                break;
            case Kind::splinter: {
                Material chip;
                chip.color = p.color;
                chip.casts_shadows = false;
                const float stretch = p.axis.x > 0.0f ? 1.0f : 3.0f;  // chips are squat, splinters long
                renderer.draw(box_, chip,
                              glm::scale(at * glm::mat4_cast(facing(p.velocity)), Vec3(p.size, p.size, p.size * stretch)));
                break;
            }
            case Kind::streak: draw_streak(renderer, p.position, p.position + p.axis, 0.85f * (1.0f - t)); break;
        }
    }
    for (const Tracer& t : tracers_) draw_streak(renderer, t.tail, t.head, 0.9f);
}

}  // namespace rl
