#pragma once
namespace rl {
/// The soldiers' own components, known to scene files by name.
void register_soldier_types();
}
