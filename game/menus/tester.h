#pragma once
// Drives a health bar through 70, 35 and 0 to try it out.
#include "platform/engine/reflect.h"
#include "platform/engine/routine.h"

namespace rl {

class tester : public Component {
public:
    int health = 0;            ///< the value last sent
    Ref<Object> health_bar_obj;  ///< carries the health bar

    void on_start() override;

    static void reflect(Reflect<tester>& r) {
        r.field("health", &tester::health).field("health_bar_obj", &tester::health_bar_obj);
    }

private:
    Routine first_time();
    void send(int value, const char* line);
};

}  // namespace rl
