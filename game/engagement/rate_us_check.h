#pragma once
// rate_us_check: a button that asks for a rating, or, once the player has said no to rating,
// promotes the publisher's other games in the same place.
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

namespace ui {
class Image;
}

class rate_us_check : public Component {
public:
    Ref<ui::Image> icon;
    std::string more_Games;  ///< the sprite shown in `icon` for the more-games button

    void on_start() override { Do_Rate_Us_Things(); }
    void on_enable() override { Do_Rate_Us_Things(); }

    void Do_Rate_Us_Things();
    void call_listner();

    static void reflect(Reflect<rate_us_check>& r);
};

}  // namespace rl
