/*
 * Reads an AnimationCurve from a scene node, given either as a preset name or as an array of keys.
 * Other shapes and unknown names are reported through the LoadContext.
 */
#include "platform/anim/curve_field.h"

namespace rl {
namespace {

Keyframe read_key(const SceneNode& n, LoadContext& c) {
    if (n.kind() != SceneNode::Kind::array || (n.size() != 2 && n.size() != 4)) {
        c.fail("expected a key [time, value] or [time, value, in_tangent, out_tangent]");
    }
    // A two-number key leaves the tangents at zero: [1, 5] gives time 1, value 5 and tangents 0,
    // 0.
    float numbers[4] = {};
    read_numbers(n, c, numbers, static_cast<int>(n.size()));
    return Keyframe{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

void FieldCodec<AnimationCurve>::read(AnimationCurve& v, const SceneNode& n, LoadContext& c) {
    if (n.kind() == SceneNode::Kind::string) {
        const std::string name = n.as_string();
        if (name == "linear") v = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
        else if (name == "ease_in_out") v = AnimationCurve::ease_in_out(0.0f, 0.0f, 1.0f, 1.0f);
        else c.fail("unknown curve '" + name + "' (known: linear, ease_in_out, or an array of keys)");
        return;
    }
    if (n.kind() != SceneNode::Kind::array) c.fail(std::string("expected a curve (a name or an array of keys), found ") + n.kind_name());
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < n.size(); ++i) {
        // The key's index stays pushed on the context while that key is read, and each push needs
        // its matching pop.
        c.push_field(index_field(i));
        keys.push_back(read_key(n[i], c));
        c.pop_field();
    }
    v = AnimationCurve(std::move(keys));
}

}  // namespace rl
