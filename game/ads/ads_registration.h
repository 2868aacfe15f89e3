#pragma once
namespace rl {
/// The ads' components, known to scene files by name.
void register_ads_types();
}
