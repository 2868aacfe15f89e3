#pragma once
// The gift crate's contents, shown when its animation reaches them.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class ScifiCrate : public Component {
public:
    std::vector<Ref<Object>> objs;

    void OnThem();

    static void reflect(Reflect<ScifiCrate>& r) {
        r.field("objs", &ScifiCrate::objs).method("OnThem", &ScifiCrate::OnThem);
    }
};

}  // namespace rl
