/*
 * Turns an object about one axis chosen by name; two components share the routine and differ in
 * the clock they pass.
 */
#include "game/ui_motion/rotate.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace rl {

// At speed 10, a 0.02 s frame turns "x" by 0.2 but "y" by the full 10. "-y" matches no branch and
// logs.
void turn_along(Transform& target, const std::string& axis, float speed, float frame_seconds) {
    const float timed = speed * frame_seconds;
    if (axis == "y") target.rotate(Vec3(0.0f, speed, 0.0f));  // per frame, not per second
    else if (axis == "x") target.rotate(Vec3(timed, 0.0f, 0.0f));
    else if (axis == "-x") target.rotate(Vec3(-timed, 0.0f, 0.0f));
    else if (axis == "z") target.rotate(Vec3(0.0f, 0.0f, timed));
    else if (axis == "-z") target.rotate(Vec3(0.0f, 0.0f, -timed));
    else log::info("please! check your cordinate for rotating for " + target.object().name());
}

void rotate::on_update() { turn_along(transform(), rotate_along, speed, time().delta_time()); }

void Rotate::on_update() { turn_along(transform(), rotate_along, speed, time().unscaled_delta_time()); }

}  // namespace rl
