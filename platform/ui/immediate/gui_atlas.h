#pragma once
// The sprites of the interface atlas (assets/ui/atlas.json beside atlas.png), as the
// immediate-mode interface draws them.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace rl {

struct GuiSprite {
    int x = 0, y = 0, width = 0, height = 0;  ///< pixels; (x, y) is the top-left corner
    std::array<int, 4> border{};              ///< 9-slice margins: left, bottom, right, top
};

class GuiAtlas {
public:
    /// Reads the index; nullopt with `error` naming the file and the entry at fault.
    static std::optional<GuiAtlas> load(const std::filesystem::path& index_file, std::string& error);

    const GuiSprite* find(const std::string& name) const;
    /// The picture the index belongs to.
    const std::filesystem::path& image_file() const { return image_file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t size() const { return sprites_.size(); }

private:
    std::filesystem::path image_file_;
    int width_ = 0;
    int height_ = 0;
    std::map<std::string, GuiSprite, std::less<>> sprites_;
};

}  // namespace rl
