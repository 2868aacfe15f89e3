/*
 * Checks the PNG writer and reader against each other and against bad input. A small generated
 * image goes out through save_png and must come back pixel for pixel through load_png. The other
 * tests pass bad paths, bad images and bad files, and expect a false result together with a
 * message that identifies the file concerned. Tests that write files do so in their own
 * TempFolder, so none depends on another's output.
 */
#include "platform/render/png_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/render/test_support.h"

namespace rl {
namespace {

// Width and height differ and each channel follows its own formula, so swapped axes or channels
// change the result. Values stay within a byte: at x = 6, y = 4 red is 180, green 200 and alpha
// 255 - 120 = 135.
Image pattern() {
    Image image(7, 5);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.set(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 200,
                             static_cast<std::uint8_t>(255 - x * y * 5)});
        }
    }
    return image;
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the caller opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(PngFile, SavedPixelsReadBackExactly) {
    const test::TempFolder folder;
    const Image image = pattern();
    std::string error;
    ASSERT_TRUE(save_png(image, folder.path() / "shot.png", error)) << error;
    const std::optional<Image> back = load_png(folder.path() / "shot.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(PngFile, UnwritablePathGivesAnErrorNamingIt) {
    const test::TempFolder folder;
    write_bytes(folder.path() / "plain_file", "x");
    const std::vector<std::filesystem::path> paths{
        folder.path() / "plain_file" / "shot.png",  // a file where a folder should be (fails even for root)
        folder.path() / "missing" / "shot.png",
        folder.path(),  // a folder, not a file
    };
    for (const auto& path : paths) {
        std::string error;
        EXPECT_FALSE(save_png(pattern(), path, error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}

TEST(PngFile, EmptyOrInconsistentImagesAreRefused) {
    const test::TempFolder folder;
    Image broken = pattern();
    // Width and height still say 7 by 5 while the pixel array holds 3 entries instead of 35.
    broken.pixels.resize(3);
    for (const Image& image : {Image(), broken}) {
        std::string error;
        EXPECT_FALSE(save_png(image, folder.path() / "x.png", error));
        EXPECT_NE(error.find("x.png"), std::string::npos) << error;
    }
}

TEST(PngFile, BrokenFilesGiveAnErrorNotACrash) {
    const test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(save_png(pattern(), folder.path() / "good.png", error)) << error;
    std::ifstream in(folder.path() / "good.png", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write_bytes(folder.path() / "text.png", "this is not a picture");
    // Half of a valid file still starts with a proper PNG header, so the failure has to come from
    // later in the decoding.
    write_bytes(folder.path() / "truncated.png", good.substr(0, good.size() / 2));
    write_bytes(folder.path() / "empty.png", "");
    for (const char* name : {"missing.png", "text.png", "truncated.png", "empty.png"}) {
        std::string why;
        EXPECT_FALSE(load_png(folder.path() / name, why)) << name;
        EXPECT_NE(why.find(name), std::string::npos) << why;
    }
}

TEST(PngFile, SizeIsBoundedBeforeThePixelsAreAllocated) {
    // 69 bytes whose header claims 16384x16384: decoding would cost a gigabyte.
    const std::filesystem::path file = RIDGELINE_SOURCE_ROOT "/tests/fixtures/render/huge_header.png";
    std::string error;
    EXPECT_FALSE(load_png(file, error));
    EXPECT_NE(error.find("16384x16384"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST(PngFile, FolderOrDeviceIsRefusedByName) {
    const test::TempFolder folder;
    for (const std::filesystem::path& path : {folder.path(), std::filesystem::path("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(load_png(path, error)) << path;
        // The path and the reason must appear together, so a bare "cannot open" message would not
        // pass.
        EXPECT_NE(error.find(path.string() + "': it is a"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rl
