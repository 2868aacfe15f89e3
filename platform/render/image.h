#pragma once
// Pictures in memory: textures before upload, frames read back, screenshots.
#include <cstdint>
#include <vector>

namespace rl {

/// One 8-bit RGBA pixel.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba8&) const = default;
};

/// An 8-bit RGBA picture, rows from the top down as in image files.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes, R G B A

    Image() = default;
    /// A picture of the given size (each at least 0) filled with one colour.
    Image(int width, int height, Rgba8 fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    /// True when the pixel buffer matches the size.
    bool consistent() const;
    /// Pixel in column x, row y counted from the top; both must be in range.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 color);
};

}  // namespace rl
