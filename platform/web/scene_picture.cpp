#include "platform/web/scene_picture.h"

#include "platform/engine/text_file.h"
#include "platform/web/picture_decoding.h"

namespace rl {

Picture read_scene_picture(const std::string& name, LoadContext& context) {
    std::string error;
    const std::optional<std::string> bytes = read_text_file(context.asset_path(name), error);
    if (!bytes) context.fail("picture '" + name + "': " + error);
    std::optional<Image> picture = decode_picture(*bytes, error);
    if (!picture) context.fail("picture '" + name + "' does not decode: " + error);
    return std::make_shared<const Image>(std::move(*picture));
}

}  // namespace rl
