#include "platform/web/scene_picture.h"

#include "platform/engine/text_file.h"
#include "platform/web/picture_decoding.h"

namespace rl {

Picture read_scene_picture(const std::string& name, LoadContext& context) {
    // Pictures never change while the game runs: each is decoded once, not at every load.
    const std::string key = "picture:" + context.asset_path(name);
    if (auto kept = context.kept_asset(key)) return std::static_pointer_cast<const Image>(kept);
    std::string error;
    const std::optional<std::string> bytes = read_text_file(context.asset_path(name), error);
    if (!bytes) context.fail("picture '" + name + "': " + error);
    std::optional<Image> picture = decode_picture(*bytes, error);
    if (!picture) context.fail("picture '" + name + "' does not decode: " + error);
    auto decoded = std::make_shared<const Image>(std::move(*picture));
    context.keep_asset(key, decoded);
    return decoded;
}

}  // namespace rl
