#pragma once
// infinite_object: the first object carrying it outlives every scene load; later copies (from
// scenes loaded again) remove themselves, so one exists per run.
#include "platform/engine/reflect.h"

namespace rl {

class infinite_object : public Component {
public:
    static inline bool objCreated = false;

    void on_create() override;

    static void reflect(Reflect<infinite_object>&) {}
};

}  // namespace rl
