#pragma once
// A picture named in a scene file ("promo/inst/1.jpg"), decoded from its JPEG or PNG when the
// scene loads, so a view can hold shipped pictures and downloaded ones in the same table.
#include <memory>
#include <string>

#include "platform/engine/reflect.h"
#include "platform/render/image.h"

namespace rl {

using Picture = std::shared_ptr<const Image>;

/// The picture of a file under the asset folder; a missing or broken file fails the load with
/// the file and the place, the way every asset does.
Picture read_scene_picture(const std::string& name, LoadContext& context);

template <>
struct FieldCodec<Picture> : PlainCopy<Picture> {
    static void read(Picture& v, const SceneNode& n, LoadContext& c) {
        if (n.is_null()) {
            v = nullptr;
            return;
        }
        if (n.kind() != SceneNode::Kind::string) c.fail(std::string("expected a picture path (a string) or null, found ") + n.kind_name());
        v = read_scene_picture(n.as_string(), c);
    }
    static std::string write(const Picture& v) { return v ? "\"picture\"" : "null"; }
};

}  // namespace rl
