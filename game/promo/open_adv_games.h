#pragma once
// open_adv_games: a button that opens the store page of a package named in the scene.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class open_adv_games : public Component {
public:
    /// Android and desktop: the store page of `pkg_id`; iOS: the app-store page of the numeric id.
    void open_link(std::string pkg_id);

    static void reflect(Reflect<open_adv_games>& r) { r.method("open_link", &open_adv_games::open_link); }
};

}  // namespace rl
