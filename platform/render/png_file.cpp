#include "platform/render/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace rl {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string quoted(const std::filesystem::path& file) {
    // Built up in steps: GCC 12 warns falsely (-Wrestrict) on "'" + string + "'".
    std::string text = "'";
    text += file.string();
    text += '\'';
    return text;
}

}  // namespace

bool save_png(const Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.empty() || !image.consistent()) {
        error = "Cannot write " + quoted(file) + ": the image is empty or its pixels do not match its size";
        return false;
    }
    FilePtr out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = "Cannot write " + quoted(file) + ": " + std::strerror(errno) +
                "; check that the folder exists and is writable";
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_stdio(&png, out.get(), 0, image.pixels.data(), 0, nullptr);
    const bool flushed = std::fflush(out.get()) == 0;
    if (!written || !flushed) {
        error = "Cannot write " + quoted(file) + ": " +
                (written ? std::string(std::strerror(errno)) : std::string(png.message));
        png_image_free(&png);
        return false;
    }
    png_image_free(&png);
    return true;
}

std::optional<Image> load_png(const std::filesystem::path& file, std::string& error) {
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "Cannot read " + quoted(file) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, in.get())) {
        error = "Cannot read " + quoted(file) + " as a PNG: " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    if (png.width == 0 || png.height == 0 || png.width > kMaxPngSide || png.height > kMaxPngSide) {
        error = "Cannot read " + quoted(file) + ": its size " + std::to_string(png.width) + "x" +
                std::to_string(png.height) + " is outside 1.." + std::to_string(kMaxPngSide);
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = "Cannot read " + quoted(file) + " as a PNG: " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace rl
