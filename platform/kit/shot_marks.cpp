/*
 * Supplies what a shot leaves to be seen. A caller first asks for the effects, which are null
 * unless a render system exists and is attached, then finds the muzzle under the weapon and marks
 * the point struck. Marking picks dust colour and splintering from the struck object's texture
 * name and tint, and leaves out characters and the player.
 */
#include "platform/kit/shot_marks.h"

#include <array>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/player_vitals.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/shot_effects.h"

namespace rl {
namespace {

struct TextureLook {
    // Matched case-sensitively as a substring, and the first entry that fits wins: a texture named
    // "timber_roof" would count as timber.
    std::string_view name;  ///< a part of the texture's file name
    ImpactSurface surface;
};

// The mission's textures by what their pixels average to, so the dust matches the wall.
constexpr std::array kLooks{
    TextureLook{"timber", {{0.40f, 0.30f, 0.20f}, true}},  TextureLook{"wood", {{0.50f, 0.38f, 0.26f}, true}},
    TextureLook{"bark", {{0.36f, 0.30f, 0.24f}, true}},    TextureLook{"brick", {{0.62f, 0.36f, 0.28f}, false}},
    TextureLook{"plaster", {{0.82f, 0.79f, 0.72f}, false}}, TextureLook{"roof", {{0.55f, 0.30f, 0.24f}, false}},
    TextureLook{"stone", {{0.62f, 0.60f, 0.56f}, false}},  TextureLook{"cobble", {{0.58f, 0.56f, 0.52f}, false}},
    TextureLook{"sandbag", {{0.66f, 0.60f, 0.46f}, false}}, TextureLook{"metal", {{0.50f, 0.50f, 0.50f}, false}},
};

}  // namespace

ImpactSurface impact_surface_of(const Object& struck) {
    const MeshRenderer* shown = struck.get_component<MeshRenderer>();
    if (shown == nullptr) return {};
    // The tint darkens or colours the table's dust too: brick red 0.62 under a tint of 0.5 gives
    // 0.31.
    const Vec3 tint = Vec3(shown->color) * Vec3(shown->tint_color);
    for (const TextureLook& look : kLooks) {
        if (shown->texture.find(look.name) != std::string::npos) {
            return {look.surface.color * tint, look.surface.timber};
        }
    }
    // Without a texture the tint is the whole look; an unmatched texture gets the default dust,
    // untinted.
    return shown->texture.empty() ? ImpactSurface{tint, false} : ImpactSurface{};
}

ShotEffects* drawn_shot_effects(Engine& engine) {
    RenderSystem* render = engine.find_system<RenderSystem>();
    return render != nullptr && render->attached() ? &render->effects() : nullptr;
}

// Searches depth first, so a muzzle deep under the first child wins over one on a later sibling.
// An inactive child rules out its whole branch.
std::optional<Vec3> muzzle_of(const Object& weapon) {
    for (const auto& child : weapon.children()) {
        if (!child->active_self()) continue;
        if (child->name() == "Muzzle") return child->transform().position();
        if (auto deeper = muzzle_of(*child)) return deeper;
    }
    return std::nullopt;
}

void mark_impact(ShotEffects& effects, const Object& struck, Vec3 point, Vec3 normal) {
    // Parents are searched as well, since the object struck may be just one part of a body.
    if (struck.get_component_in_parent<CharacterHealth>() != nullptr) return;
    if (struck.get_component_in_parent<PlayerVitals>() != nullptr) return;
    const ImpactSurface surface = impact_surface_of(struck);
    effects.impact(point, normal, surface.color, surface.timber);
}

}  // namespace rl
