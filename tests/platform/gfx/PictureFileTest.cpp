// The picture files of picture properties: each kind decodes to its size and colours, transparent
// pixels take the background, an icon gives the image the control shows, a metafile is told.
#include "platform/gfx/PictureFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The pictures tools/frx/make-frx-fixture.py wrote as fuzz seeds.
std::string Seed(const std::string& path)
{
    // TWK_SOURCE_DIR is a string literal pasted before the path. The file is opened in binary
    // mode, so the picture bytes reach the decoder unchanged.
    std::ifstream in(TWK_SOURCE_DIR "/fuzz/seeds/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The decoders get this colour as the background, so transparent or masked pixels read back as
// exactly Ground.
constexpr gfx::Color Ground = gfx::RGB(192, 192, 192);

TEST(PictureFiles, EachKindDecodesToItsSizeAndColours)
{
    struct Case {
        const char* seed;
        int width, height;
        gfx::Point at;
        gfx::Color colour;
        int tolerance; // JPEG is lossy
    } cases[] = {
        {"gif/gallery-gif", 32, 32, {14, 14}, gfx::RGB(255, 215, 0), 0},
        {"gif/gallery-gif", 32, 32, {0, 0}, Ground, 0},                // the transparent colour
        {"jpeg/gallery-jpeg", 96, 96, {2, 2}, gfx::RGB(201, 221, 255), 12},
        {"jpeg/gallery-jpeg", 96, 96, {48, 48}, gfx::RGB(255, 255, 255), 12},
        {"icon/gallery-icon", 32, 32, {0, 0}, Ground, 0},              // masked out
        {"icon/gallery-icon", 32, 32, {10, 7}, gfx::RGB(255, 255, 0), 0},
        {"icon/gallery-cursor", 32, 32, {0, 0}, gfx::RGB(0, 0, 0), 0},
        {"icon/gallery-cursor", 32, 32, {31, 31}, Ground, 0},
        {"bmp/gallery-bmp4rle", 24, 24, {12, 12}, gfx::RGB(0, 0, 255), 0},
        {"bmp/gallery-bmp4rle", 24, 24, {0, 0}, gfx::RGB(255, 255, 255), 0},
        {"bmp/gallery-bmp8rle", 32, 32, {3, 10}, gfx::RGB(34, 221, 128), 0},
        {"bmp/gallery-bmp8rle", 32, 32, {20, 2}, gfx::RGB(0, 255, 128), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seed) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        std::string bytes = Seed(c.seed);
        // An empty string means the seed file could not be read, so the decode results that follow
        // would be meaningless.
        ASSERT_FALSE(bytes.empty());
        auto picture = gfx::DecodePicture(bytes, Ground);
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        gfx::Color got = picture->GetPixel(c.at.x, c.at.y);
        // Each channel is compared on its own against the tolerance; a tolerance of 0 demands the
        // exact colour.
        EXPECT_LE(std::abs(gfx::GetRValue(got) - gfx::GetRValue(c.colour)), c.tolerance);
        EXPECT_LE(std::abs(gfx::GetGValue(got) - gfx::GetGValue(c.colour)), c.tolerance);
        EXPECT_LE(std::abs(gfx::GetBValue(got) - gfx::GetBValue(c.colour)), c.tolerance);
    }
}

TEST(PictureFiles, AnIconGivesTheImageOfTheSizeAsked)
{
    std::string icon = Seed("icon/gallery-icon");
    auto small = gfx::DecodeIcon(icon, Ground, 16);
    ASSERT_TRUE(small) << small.error();
    EXPECT_EQ(small->Width(), 16);
    // Asking for 48 still yields width 32, so the decoder does not stretch the image to the size
    // asked.
    auto large = gfx::DecodeIcon(icon, Ground, 48);
    ASSERT_TRUE(large) << large.error();
    EXPECT_EQ(large->Width(), 32);
}

// Each input is a cut-off or unknown header. The error text must name the kind it was recognised
// as, or say that it is not a picture at all.
TEST(PictureFiles, WhatCannotBeDrawnIsTold)
{
    struct Case {
        std::string bytes;
        const char* says;
    } cases[] = {
        {std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'), "metafile"},
        {"GIF89a", "GIF"},
        {"\xFF\xD8\xFF\xE0 cut", "JPEG"},
        {std::string("\0\0\1\0\2\0", 6), "icon file"},
        {"BMx", "BMP"},
        {"plain text", "not a picture"},
    };
    for (const Case& c : cases) {
        auto picture = gfx::DecodePicture(c.bytes, Ground);
        // ASSERT stops here on an unexpected success, because error() is only meaningful after a
        // failed decode.
        ASSERT_FALSE(picture) << c.says;
        EXPECT_NE(picture.error().find(c.says), std::string::npos) << picture.error();
    }
}

} // namespace
