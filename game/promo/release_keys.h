#pragma once
// Stored keys of the release gate.
namespace rl::keys {

inline constexpr const char* kDevRelease = "dev_rel";
inline constexpr const char* kNextDate = "NextDate";
inline constexpr const char* kNextMonth = "NextMonth";
inline constexpr const char* kNextYear = "NextYear";
inline constexpr const char* kWhichCountry = "which_country";

}  // namespace rl::keys
