#pragma once
namespace rl {
/// The analytics events' components, known to scene files by name.
void register_engagement_types();
/// Back to the start of a run: no share plugin found yet.
void reset_engagement_statics();
}
