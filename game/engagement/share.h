#pragma once
// Share: hands the game's invitation to the system's share sheet. On a phone that is the share
// plugin's Java class; the desktop build stands in for the phone and shares to the clipboard.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class Share : public Component {
public:
    /// The share plugin's class, empty where there is none (iOS).
    static inline std::string sharePluginClass;

    void on_start() override;

    void share_game();
    /// Shares the game's own invitation, which ends with its store page.
    void CallShare();
    void CallShare(const std::string& handline, const std::string& subject, const std::string& text);

    static void reflect(Reflect<Share>& r) {
        r.method("share_game", &Share::share_game).method("CallShare", static_cast<void (Share::*)()>(&Share::CallShare));
    }

private:
    bool can_share() const;
};

}  // namespace rl
