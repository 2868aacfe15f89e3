#pragma once
namespace rl {
/// The analytics events' components, known to scene files by name.
void register_engagement_types();
}
