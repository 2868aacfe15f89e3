#pragma once
// One bomb's blast: a bright fireball that swells and fades in a moment, dark smoke that rises
// and thins out, and the bang (the far one when the listener is a long way off). The object
// removes itself when the smoke has gone.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class MeshRenderer;

class ExplosionEffect : public Component {
public:
    float lifetime = 3.5f;        ///< seconds until the smoke has gone
    float flash_time = 0.6f;      ///< seconds the fireball swells and fades
    float fireball_size = 9.0f;   ///< world units across at its largest
    float smoke_size = 9.0f;      ///< world units across each puff at its largest
    float smoke_rise = 2.0f;      ///< units per second
    float far_distance = 90.0f;   ///< beyond this from the listener the far bang plays
    std::string near_sound = "audio/fx/explosion.ogg";
    std::string far_sound = "audio/fx/explosion_far.ogg";

    void on_create() override;
    void on_start() override;
    void on_update() override;

    /// Seconds since the blast.
    float age() const { return age_; }

    static void reflect(Reflect<ExplosionEffect>& r) {
        r.field("lifetime", &ExplosionEffect::lifetime)
            .field("flash_time", &ExplosionEffect::flash_time)
            .field("fireball_size", &ExplosionEffect::fireball_size)
            .field("smoke_size", &ExplosionEffect::smoke_size)
            .field("smoke_rise", &ExplosionEffect::smoke_rise)
            .field("far_distance", &ExplosionEffect::far_distance)
            .field("near_sound", &ExplosionEffect::near_sound)
            .field("far_sound", &ExplosionEffect::far_sound);
    }

private:
    struct Puff {
        Ref<MeshRenderer> renderer;
        Vec3 start{0.0f};  ///< local position at the blast
        Vec4 color{1.0f};
    };
    void play_bang();
    void animate_fireball(float t) const;
    void animate_smoke(float t) const;

    Ref<MeshRenderer> fireball_;
    Vec4 fireball_color_{1.0f};
    std::vector<Puff> smoke_;
    float age_ = 0.0f;
};

}  // namespace rl
