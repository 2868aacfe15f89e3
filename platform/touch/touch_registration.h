#pragma once
namespace rl {
/// The on-screen joystick, buttons and look area, known to scene files by name.
void register_touch_types();
}
