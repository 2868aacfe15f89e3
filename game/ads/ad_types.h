/*
 * Names the moments at which an interstitial or banner can be asked for, as plain enums with fixed
 * values.
 */
#pragma once
// Interstitial and banner placements.
namespace rl {

enum INTERSTITIALTYPE {
    SettingsInterstitial = 0,
    ExitInterstitial = 1,
    LevelStartInterstitial = 2,
    PauseInterstitial = 3,
    LevelEndInterstitial = 4,
    SimpleInterstitial = 5,
};

enum BANNERTYPE {
    LevelSelectionBanner = 0,
    LevelLoadBanner = 1,
    PauseBanner = 2,
};

}  // namespace rl
