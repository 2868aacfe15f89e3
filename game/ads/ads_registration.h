#pragma once
namespace rl {
/// The ads' components, known to scene files by name.
void register_ads_types();
/// Puts this folder's run-long values back at their start values (a new run, or a test).
void reset_ads_statics();
}
