#pragma once
// What a shot leaves to be seen: the flash at the muzzle of the weapon that fired and the dust or
// splinters where it lands. Shown only where something draws; headless runs skip all of it.
#include <optional>

#include "platform/engine/math.h"

namespace rl {

class Engine;
class Object;
class ShotEffects;

/// How a struck surface throws off dust: its colour, and whether it splinters like timber.
struct ImpactSurface {
    Vec3 color{0.55f, 0.48f, 0.38f};
    bool timber = false;
};

/// The look of the object a shot struck, from its textured or plain surface; the ground's by default.
ImpactSurface impact_surface_of(const Object& struck);

/// The effects drawn with the frame, or nullptr while nothing draws.
ShotEffects* drawn_shot_effects(Engine& engine);

/// Where the first active object named "Muzzle" under `weapon` stands, if there is one.
std::optional<Vec3> muzzle_of(const Object& weapon);

/// Dust where a shot landed; nothing on a soldier, whose hit the hit marker shows.
void mark_impact(ShotEffects& effects, const Object& struck, Vec3 point, Vec3 normal);

}  // namespace rl
