#pragma once
// links: the game's fixed outbound addresses (its own store page for rating, the publisher's
// page of games, the privacy page), chosen for the store the build is made for.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class links : public Component {
public:
    enum game_for : int { android = 0, amazon = 1 };

    game_for plate_form = android;
    std::string android_app_link;
    std::string android_more_games;
    std::string amazon_app_link;
    std::string amazon_more_games;
    std::string ios_rate_app;  ///< numeric app-store id
    std::string ios_more_app;  ///< numeric app-store id

    static constexpr const char* kPublisherGames = "https://play.google.com/store/apps/developer?id=Ridgeline+Games";
    static constexpr const char* kPublisherPrivacy = "https://ridgeline-games.example.com/privacy";

    static inline std::string rate_us_link;
    static inline std::string more_games_link;
    static inline std::string more_games_link1 = kPublisherGames;
    static inline std::string privacy_link = kPublisherPrivacy;

    void on_create() override { choose(true); }
    void on_start() override { choose(false); }

    static void reflect(Reflect<links>& r);

private:
    void choose(bool creating);
};

}  // namespace rl
