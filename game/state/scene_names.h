#pragma once
// The three scenes of the game, by the names they are loaded with.
namespace rl::scenes {
inline constexpr const char* kStartup = "startup";
inline constexpr const char* kMainMenu = "main_menu";
inline constexpr const char* kMission = "1";  ///< every level is played in this one scene
}  // namespace rl::scenes
