/*
 * Moves RGBA pictures between Image and PNG files through libpng's simplified interface, reporting
 * each failure as text in `error`. load_png goes from cheap checks to costly work: the kind of
 * file, the header, the side lengths, the pixel count against the file's length, and only then the
 * allocation and decoding. Once libpng has been called, the failure paths release its state with
 * png_image_free, while FilePtr closes the file on every path.
 */
#include "platform/render/png_file.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace rl {
namespace {

// unique_ptr does not call this for a null pointer, so a failed fopen needs no special case. The
// result of fclose is lost here, which is why save_png flushes by itself first.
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

/// Deflate packs at most about 1032 bytes into one, and the leanest PNG row holds a filter
/// byte and one bit a pixel, so a file's length bounds the picture it can decode to. Checked
/// before any pixel is allocated: a damaged header must not cost gigabytes.
bool plausible_size(png_uint_32 width, png_uint_32 height, std::uintmax_t file_bytes) {
    constexpr std::uint64_t kDeflateRatio = 1032;
    // Widened to 64 bits before multiplying, as the product of two 32-bit sides can overflow.
    const std::uint64_t pixels = std::uint64_t{width} * height;
    // A row 8 pixels wide counts as 2 bytes, one 9 pixels wide as 3, as bits round up to whole
    // bytes.
    const std::uint64_t leanest_rows = std::uint64_t{height} * (1 + (std::uint64_t{width} + 7) / 8);
    return pixels <= kMaxPngPixels && leanest_rows <= kDeflateRatio * std::max<std::uint64_t>(file_bytes, 1);
}

}  // namespace

bool save_png(const Image& image, const std::filesystem::path& file, std::string& error) {
    // Tested before the file is opened, because mode "wb" empties a file that already exists.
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
    // Bytes may still wait in the stdio buffer, so a full disk can show only at this flush. In
    // that case libpng has no message and the cause comes from errno.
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
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // fopen can succeed on a folder and can block on a pipe, so these are turned away first. A
    // missing file passes on to fopen, whose errno gives the reason.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "Cannot read " + quoted(file) + ": it is " +
                (std::filesystem::is_directory(status) ? "a folder" : "a device or a pipe") + ", not a file";
        return std::nullopt;
    }
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "Cannot read " + quoted(file) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const std::uintmax_t file_bytes = std::filesystem::file_size(file, ec);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Reads only the header: the size is known from here on, but no pixels are decoded yet.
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
    // When the length could not be read it counts as 0, which plausible_size treats as one byte,
    // so only tiny pictures pass.
    if (!plausible_size(png.width, png.height, ec ? 0 : file_bytes)) {
        error = "Cannot read " + quoted(file) + ": its size " + std::to_string(png.width) + "x" +
                std::to_string(png.height) + " is more than " + std::to_string(kMaxPngPixels) +
                " pixels or more than its bytes can hold; the file is damaged";
        png_image_free(&png);
        return std::nullopt;
    }
    // Set between the two read calls: the first one fills in the file's own format, and the second
    // converts to whatever stands here. The pixel buffer holds four bytes a pixel to match.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // On success this call also releases libpng's state, so the path below needs no
    // png_image_free.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = "Cannot read " + quoted(file) + " as a PNG: " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace rl
