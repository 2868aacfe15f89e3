#pragma once
namespace rl {
/// The house ads, known to scene files by name.
void register_promo_types();
/// Puts this folder's run-long values back at their start values (a new run, or a test).
void reset_promo_statics();
}
