#pragma once
// Top_new_games: a button that opens one of the five games of the house interstitials, or the
// publisher's page when none of them is known. It hides itself without a network.
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class Top_new_games : public Component {
public:
    void on_enable() override { look_up(); }
    void on_start() override { look_up(); }

    void open_top_new_game();

    static void reflect(Reflect<Top_new_games>& r) { r.method("open_top_new_game", &Top_new_games::open_top_new_game); }

private:
    void look_up();

    Ref<Object> ads_obj;
};

}  // namespace rl
