#pragma once
// Easing curves in scene files: "linear" or "ease_in_out" (0 to 1 over 0 to 1), or an array of
// keys, each [time, value] or [time, value, in_tangent, out_tangent].
#include "platform/anim/animation_curve.h"
#include "platform/engine/reflect.h"

namespace rl {

template <>
struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static void read(AnimationCurve& v, const SceneNode& n, LoadContext& c);
};

}  // namespace rl
