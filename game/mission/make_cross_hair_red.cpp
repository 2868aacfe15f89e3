/*
 * Casts a ray through the stored screen centre each frame and lets what it meets decide both the
 * crosshair's colour and whether the weapon fires. on_start() takes the centre from the main
 * camera's viewport and the on-target colour from the player's preferences, so it has to run
 * before the first on_update(). A ray that meets nothing within range leaves the colour as it was.
 */
#include "game/mission/make_cross_hair_red.h"

#include "game/mission/marker_colours.h"
#include "platform/engine/engine.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/weapon_unit.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace rl {
namespace {

// As bits, -257 is ~(1 << 8): every layer bit is set except bit 8.
constexpr int kAllButViewLayer = -257;  // the player's own view (layer 8) never stops the ray
const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Climbs to the topmost parent, so a hit on any child object is judged by the tag its root
// carries.
Object& root_of(Object& o) {
    Object* root = &o;
    while (root->parent() != nullptr) root = root->parent();
    return *root;
}

}  // namespace

void MakeCrossHairRed::on_start() {
    on_target_color_ = marker_colour(engine().service<Prefs>(), kRed);
    const Camera* camera = Camera::main();
    // Without a main camera the midpoints keep the values they already hold.
    if (camera == nullptr) return;
    const Viewport screen = camera->viewport();
    screen_width_mid = static_cast<float>(screen.width / 2);
    screen_height_mid = static_cast<float>(screen.height / 2);
}

void MakeCrossHairRed::on_update() {
    const Camera* camera = Camera::main();
    if (camera == nullptr || !IsAutoShootAllowed) return;
    const CameraRay ray = camera->screen_point_to_ray(Vec2(screen_width_mid, screen_height_mid));
    const auto hit = Physics::raycast(ray.origin, ray.direction, range, kAllButViewLayer);
    if (!hit) return;
    if (!root_of(hit->object()).compare_tag("Flesh")) {
        set_color(kWhite);
        return;
    }
    set_color(on_target_color_);
    if (const PlayerVitals* player = vitals()) {
        if (WeaponUnit* weapon = player->current_weapon()) weapon->fire();
    }
}

PlayerVitals* MakeCrossHairRed::vitals() const {
    if (PlayerVitals* own = get_component<PlayerVitals>()) return own;
    const Object* player = engine().find_with_tag("Player");
    return player != nullptr ? player->get_component<PlayerVitals>() : nullptr;
}

void MakeCrossHairRed::set_color(Vec4 color) const {
    if (ui::Image* image = _CrossHairImage.get()) image->set_color(color);
}

void MakeCrossHairRed::reflect(Reflect<MakeCrossHairRed>& r) {
    r.field("range", &MakeCrossHairRed::range)
        .field("_CrossHairImage", &MakeCrossHairRed::_CrossHairImage)
        .field("screen_width_mid", &MakeCrossHairRed::screen_width_mid)
        .field("screen_height_mid", &MakeCrossHairRed::screen_height_mid)
        .field("IsAutoShootAllowed", &MakeCrossHairRed::IsAutoShootAllowed);
}

}  // namespace rl
