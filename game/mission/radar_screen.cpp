/*
 * Maps world positions to points on a UI face, one sweep at a time. on_start() resolves the
 * references; on_late_update() then walks the NPC directory, at most once per refresh_seconds, and
 * gives each living enemy a blip. Blips are made on demand and reused: blips_ grows to the largest
 * number needed so far, and shown_ says how many of them, counted from the front, are in use. The
 * north mark goes through the same face_point() mapping.
 */
#include "game/mission/radar_screen.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"
#include "platform/ui/ui_rect.h"

namespace rl {
namespace {

constexpr float kRimInset = 0.9f;  // share of the face's radius that blips and the north mark stay inside

// World height is dropped, so it affects neither distance nor bearing.
Vec2 flat(Vec3 v) { return {v.x, v.z}; }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Faction 1 is left out, and an NPC without a health component counts as living.
bool living_enemy(const NpcBehaviour& npc) {
    if (npc.factionNum == 1) return false;
    const CharacterHealth* health = npc.CharacterHealthComponent.get();
    return health == nullptr || !health->dead();
}

}  // namespace

void RadarScreen::on_start() {
    if (!player.was_set()) player = engine().find_with_tag("Player");
    if (!heading.was_set()) heading = engine().find_with_tag("MainCamera");
    directory_ = engine().find_object_of_type<NpcDirectory>();
    if (Object* mark = blip_template.get()) mark->set_active(false);
}

float RadarScreen::face_radius() const {
    const UiRect* face = get_component<UiRect>();
    // Half the width serves as the radius, so a face 200 units wide gives 200 * 0.5 * 0.9 = 90.
    // Without a UiRect the radius is 0 and every point falls on the centre.
    return face != nullptr ? face->rect().size.x * 0.5f * kRimInset : 0.0f;
}

Vec2 RadarScreen::face_point(Vec3 world) const { return face_point(world, face_radius()); }

Vec2 RadarScreen::face_point(Vec3 world, float radius) const {
    const Object* centre = player.get();
    const Object* view = heading.get() != nullptr ? heading.get() : centre;
    if (centre == nullptr || range <= 0.0f) return Vec2(0.0f);
    Vec2 forward = flat(view->transform().forward());
    const float forward_length = std::sqrt(dot2(forward, forward));
    // Looking straight down leaves no heading: north stays up.
    forward = forward_length > 1e-4f ? forward / forward_length : Vec2(0.0f, 1.0f);
    const Vec2 right(forward.y, -forward.x);  // a quarter turn clockwise, seen from above
    const Vec2 offset = flat(world - centre->transform().position());
    // With range 120 and radius 90 the scale is 0.75, so a soldier 40 units straight ahead lands
    // at (0, 30).
    Vec2 at = Vec2(dot2(offset, right), dot2(offset, forward)) * (radius / range);
    const float length = std::sqrt(dot2(at, at));
    // Shortens the vector without turning it: a length of 180 on a radius of 90 is halved, which
    // keeps the bearing.
    if (length > radius) at *= radius / length;
    return at;
}

// Fills the pool up to index. Returns null when the pool is too short and there is no template to
// copy.
Object* RadarScreen::blip(int index) {
    while (static_cast<int>(blips_.size()) <= index) {
        const Object* mark = blip_template.get();
        if (mark == nullptr) return nullptr;
        blips_.emplace_back(&engine().instantiate(*mark, &object()));
    }
    return blips_[static_cast<std::size_t>(index)].get();
}

void RadarScreen::place(Object& mark, Vec2 at) const {
    if (UiRect* r = mark.get_component<UiRect>()) r->set_anchored_position(at);
}

void RadarScreen::on_late_update() {
    const Object* centre = player.get();
    if (centre == nullptr) return;
    const double now = engine().time().realtime_since_startup();
    if (now < next_sweep_) return;
    next_sweep_ = now + refresh_seconds;
    // Once, before any blip moves: a moved blip has the canvas laid out again at the next query.
    const float radius = face_radius();
    if (Object* mark = north.get()) {
        // A point at twice the range is outside the face, so the clamp in face_point() puts the
        // mark on the rim.
        place(*mark, face_point(centre->transform().position() + Vec3(0.0f, 0.0f, range * 2.0f), radius));
    }
    int count = 0;
    if (const NpcDirectory* directory = directory_.get()) {
        for (const Ref<NpcBehaviour>& npc : directory->npcs) {
            if (npc.get() == nullptr || !living_enemy(*npc)) continue;
            Object* mark = blip(count);
            if (mark == nullptr) break;
            place(*mark, face_point(npc->transform().position(), radius));
            mark->set_active(true);
            ++count;
        }
    }
    // Hides what a larger earlier sweep left over: after 5 blips and now 3, those at index 3 and 4
    // go.
    for (int i = count; i < shown_; ++i) {
        if (Object* mark = blips_[static_cast<std::size_t>(i)].get()) mark->set_active(false);
    }
    shown_ = count;
}

}  // namespace rl
