// PNG pictures read back with libpng and compared pixel for pixel with a golden one
// under tests/golden/ (UPDATE_GOLDEN=1 copies the new picture there instead; look at
// it before committing).
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Rows follow one another from the top without padding, so pixels holds width * height * 3 bytes.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // red, green, blue
};

// On failure error holds the path and libpng's message, and picture may already have its size and
// buffer set, so use it only after true.
inline bool decode_png(const std::string& path, RgbPicture& picture, std::string& error)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) {
        error = path + ": " + reader.message;
        return false;
    }
    // Requesting RGB makes libpng convert grey or palette files too. It must be set before
    // PNG_IMAGE_SIZE, which depends on the format.
    reader.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(reader.width);
    picture.height = static_cast<int>(reader.height);
    picture.pixels.assign(PNG_IMAGE_SIZE(reader), 0);
    // The row stride of 0 means tightly packed rows, which picture_pixel relies on.
    if (!png_image_finish_read(&reader, nullptr, picture.pixels.data(), 0, nullptr)) {
        error = path + ": " + reader.message;
        png_image_free(&reader);
        return false;
    }
    return true;
}

inline std::array<int, 3> picture_pixel(const RgbPicture& picture, int x, int y)
{
    // In a picture 640 wide, x 2 and y 1 give (640 + 2) * 3 = 1926. The caller must keep x and y
    // inside the picture.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 3;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
}

// The picture written at `written` against tests/golden/<name>.png.
inline void expect_golden_png(const std::string& name, const std::string& written)
{
    const std::string golden = std::string(ZOL_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    // An update does not return early: the comparison below then runs against the fresh copy,
    // which also proves that it can be decoded.
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1")
        std::filesystem::copy_file(written, golden, std::filesystem::copy_options::overwrite_existing);
    RgbPicture actual, expected;
    std::string error;
    ASSERT_TRUE(decode_png(written, actual, error)) << error;
    ASSERT_TRUE(decode_png(golden, expected, error)) << error << " (run with UPDATE_GOLDEN=1 to create it)";
    // Equal sizes are required before the loops, which use the actual size to index both pictures.
    // A failed assertion leaves this function but not the test that called it.
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    if (actual.pixels != expected.pixels) {
        // Runs just to locate the difference, row by row from the top; the first one found is
        // reported and ends the function.
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
                if (picture_pixel(actual, x, y) != picture_pixel(expected, x, y)) {
                    FAIL() << name << ": first differing pixel at x " << x << ", y " << y << "; the new picture is "
                           << written;
                }
    }
}
