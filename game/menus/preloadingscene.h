#pragma once
// The start-up scene: the consent question on the first run, the first-run stored settings,
// and the main menu loaded in the background while a waiting bar fills.
#include <memory>

#include "platform/engine/reflect.h"

namespace rl {

class SceneLoad;

class preloadingscene : public Component {
public:
    /// The country condition of the release gate is ignored.
    static inline bool ignore_country = false;

    bool can_show_direct_rate_us = false;  ///< the stored rate-us answer starts as agreed
    bool can_ignour_country = false;       ///< given to `ignore_country` at start
    bool doNotIncreaseCoins = false;       ///< development builds start with 20 coins, not 999999
    bool doNotAlterDateChecker = false;    ///< development builds leave the date check alone
    Ref<Object> ads_obj;
    Ref<Object> loading_panel;  ///< the waiting bar
    Ref<Object> dialog;         ///< the consent question
    Ref<Object> date_checker;
    int default_coins = 10;     ///< coins of a new player
    std::shared_ptr<SceneLoad> asyncOperation;  ///< the held-back load of the main menu

    void on_create() override;
    void on_start() override;

    /// The consent dialog's answer: true for yes.
    void yes_consent(bool temp);
    /// Shows the waiting panel.
    void start_loading();
    /// Lets the main menu in as soon as it has loaded.
    void now_start();
    void consent_taken();
    void set_player_prefs();

    static void reflect(Reflect<preloadingscene>& r);

private:
    void set_testing_year();
};

}  // namespace rl
