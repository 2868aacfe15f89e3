/*
 * Gives ad requests their vocabulary: which moment an interstitial is for, which kind of banner is
 * wanted and where it sits.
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
    LevelEndBanner = 3,
    SimpleBanner = 4,
    NoBanner = 5,
    DefaultBanner = 6,
    MainMenuBanner = 7,
    InGameBanner = 8,
};

// Unscoped like the two enums above, so even Default becomes a name in rl itself, and no
// enumerator may repeat across the three.
enum BANNERPOSITION {
    Default = 0,
    TopFull = 1,
    TopRight = 2,
    TopLeft = 3,
    BottomFull = 4,
    BottomRight = 5,
    BottomLeft = 6,
};

}  // namespace rl
