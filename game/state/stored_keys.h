#pragma once
// Keys of the stored settings. Composite keys join their parts with integers in plain decimal.
#include <string>

namespace rl::keys {

// progress
inline constexpr const char* kLevelsUnlocked = "levels_unlocked";
inline constexpr const char* kRunningLevel = "RunningLevel";
inline constexpr const char* kPlayerArmour = "PlayerArmour";
inline constexpr const char* kTutFirstLevel = "TutFirstLevel";
inline constexpr const char* kTutSecondLevel = "TutSecondLevel";
inline constexpr const char* kPlayingFirstTime = "Playing_first_time";
inline constexpr const char* kVideoWatched = "video_watched";
// economy and items
inline constexpr const char* kTotalCoins = "total_coins";
inline constexpr const char* kAirStrikeCount = "air_strike_count";
inline constexpr const char* kMedicPackCount = "medic_pack_count";
inline constexpr const char* kShieldCount = "shield_count";
inline constexpr const char* kSavedMissiles = "saved_missiles";
inline constexpr const char* kArmourSelected = "armour_selected";
inline constexpr const char* kArmourEquipped = "armour_equipped";
// rating and sharing
inline constexpr const char* kYesNoRateUs = "yes_no_rate_us";
inline constexpr const char* kRateUsPressed = "rate_us_pressed";
inline constexpr const char* kShareUsPrompt = "share_us_propmt";
// weapons and settings
inline constexpr const char* kWeaponSelected = "weapon_sel_1";
inline constexpr const char* kMyWeapon = "MyWeapon";
inline constexpr const char* kSensitivity = "sen_value";
inline constexpr const char* kPlayerSpeed = "PlayerSen";
inline constexpr const char* kAutoShoot = "AutoShoot";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kAudio = "Audio";
inline constexpr const char* kMusicValue = "music_value";
inline constexpr const char* kSoundValue = "sound_value";

/// Gift weapon of a level: 4 → "4weapon".
inline std::string gift_weapon(int level) { return std::to_string(level) + "weapon"; }
/// "weapons_unlocked_" + weapon number.
inline std::string weapon_unlocked(int weapon) { return "weapons_unlocked_" + std::to_string(weapon); }
/// "weapon_" + number + "_" + stat: weapon 3 and "damage" give "weapon_3_damage".
inline std::string weapon_stat(int weapon, const std::string& stat) {
    return "weapon_" + std::to_string(weapon) + "_" + stat;
}
/// "level_no_" + level + "_fail_count".
inline std::string level_fail_count(int level) { return "level_no_" + std::to_string(level) + "_fail_count"; }

// the game's own, beyond the catalogue

/// Int: 0 hides the radio voice's subtitles; missing or any other value shows them.
inline constexpr const char* kSubtitles = "subtitles";

}  // namespace rl::keys
