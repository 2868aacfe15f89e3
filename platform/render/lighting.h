#pragma once
// The scene's light: one sun, ambient light, distance fog and the sky behind everything.
#include "platform/engine/math.h"

namespace rl {

struct Lighting {
    Vec3 sun_direction{0.27f, -0.86f, 0.43f};  ///< the way sunlight travels (down towards the ground); normalised when used
    Vec3 sun_color{1.0f, 0.95f, 0.85f};
    Vec3 ambient{0.40f, 0.44f, 0.52f};
    bool fog = true;
    Vec3 fog_color{0.66f, 0.71f, 0.76f};
    float fog_start = 80.0f;  ///< world units from the camera where fog begins
    float fog_end = 600.0f;   ///< world units from the camera where fog hides everything
    Vec3 sky_top{0.24f, 0.43f, 0.74f};      ///< straight up
    Vec3 sky_horizon{0.70f, 0.77f, 0.84f};  ///< at the horizon and below it
};

}  // namespace rl
