#pragma once
// A list of transforms kept in the scene for whoever needs them.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class class_of_trans : public Component {
public:
    class_of_trans() { skip_frame_hooks(); }

    std::vector<Ref<Object>> trasn;  ///< the objects whose transforms are held

    static void reflect(Reflect<class_of_trans>& r) { r.field("trasn", &class_of_trans::trasn); }
};

}  // namespace rl
