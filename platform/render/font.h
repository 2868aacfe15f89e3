#pragma once
// Text from TrueType fonts: glyphs are rasterised on first use into one shared atlas picture.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/quad_2d.h"

namespace rl {

/// The font every build has (Debian's fonts-dejavu-core).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Where one glyph of a laid-out line goes and which part of the atlas it shows.
struct GlyphQuad {
    PixelRect rect;  ///< pixels, y up
    Vec2 uv_min;     ///< atlas coordinates at the bottom-left, (0, 0) = atlas bottom-left
    Vec2 uv_max;
};

/// One font face at any pixel size.
class Font {
public:
    /// Side of the square atlas picture in pixels.
    static constexpr int kAtlasSize = 1024;

    /// Loads a TrueType or OpenType file; on failure returns null and `error` names the file.
    static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Lays out UTF-8 text with its first baseline starting at `origin` (pixels, y up); '\n' starts a
    /// line below. `pixel_size` (4..256) is the em height. Missing glyphs are skipped; invalid UTF-8
    /// shows as U+FFFD where the font has it.
    std::vector<GlyphQuad> layout(std::string_view utf8, Vec2 origin, int pixel_size);
    /// Width of the widest line and height of all lines, in pixels.
    Vec2 measure(std::string_view utf8, int pixel_size);
    /// Distance between baselines at a pixel size.
    float line_height(int pixel_size);
    /// Height from the baseline to the top of the tallest glyphs at a pixel size.
    float ascender(int pixel_size);

    /// White glyphs with their coverage in alpha, rows from the top down.
    const Image& atlas() const { return atlas_; }
    /// Goes up whenever glyphs are added to the atlas, so an uploader knows to refresh.
    std::uint64_t atlas_version() const { return atlas_version_; }

private:
    struct Face;
    struct Glyph;
    struct Cache;
    Font();
    const Glyph* glyph(char32_t code, int pixel_size);
    bool place(int width, int height, int& x, int& y);
    /// Walks the text once: adds glyph quads when asked, returns the extent measure() reports.
    Vec2 run(std::string_view utf8, Vec2 origin, int pixel_size, std::vector<GlyphQuad>* quads);

    std::unique_ptr<Face> face_;
    std::unique_ptr<Cache> cache_;
    Image atlas_;
    std::uint64_t atlas_version_ = 0;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_height_ = 0;
    bool full_warned_ = false;
    std::string name_;
};

}  // namespace rl
