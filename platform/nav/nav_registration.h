#pragma once
namespace rl {
/// The navigation mesh surface and its agents, known to scene files by name.
void register_nav_types();
}
