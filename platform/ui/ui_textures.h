#pragma once
// Private to the interface's sources: what the interface holds on the renderer.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/ui/ui_system.h"

namespace rl {

struct UiSystem::Textures {
    struct FontEntry {
        std::unique_ptr<Font> font;
        TextureHandle texture;
        std::uint64_t uploaded = 0;
    };
    struct Owned {
        TextureHandle texture;
        std::uint64_t version = 0;
    };
    TextureHandle atlas;
    bool atlas_tried = false;
    std::map<std::string, std::unique_ptr<FontEntry>> fonts;  ///< by the name asked for; null: unreadable
    std::map<std::filesystem::path, TextureHandle> files;
    std::map<const void*, Owned> owned;
    bool title_warned = false;
};

}  // namespace rl
