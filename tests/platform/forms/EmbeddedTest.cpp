// Binary resources embedded at build time come back as the very bytes of their files, and an
// embedded picture decodes.
#include "platform/forms/Embedded.h"
#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace forms;

// The probe picture holds bytes that a careless embedding would mangle: zeros, a quote, a
// backslash, line ends, 0x7F and 0xFF, and row padding.
TEST(EmbeddedResources, ComeBackByteIdenticalWhateverTheLetterCase)
{
    std::filesystem::path file
        = std::filesystem::path(TWK_SOURCE_DIR) / "tests" / "platform" / "forms" / "EmbedProbe.bmp";
    vb::Expected<std::string> onDisk = fs::ReadHostFile(file);
    ASSERT_TRUE(onDisk.has_value()) << file;
    for (const char* name : {"EmbedProbe.bmp", "EMBEDPROBE.BMP", "embedprobe.bmp"}) {
        auto embedded = EmbeddedResource(name);
        ASSERT_TRUE(embedded) << name;
        EXPECT_EQ(std::string(embedded->begin(), embedded->end()), *onDisk) << name;
    }
    EXPECT_FALSE(EmbeddedResource("EmbedProbe")) << "the extension is part of a resource's name";
    EXPECT_FALSE(EmbeddedResource("NoSuchFile.bmp"));
}

TEST(EmbeddedResources, PictureDecodesOrSaysWhy)
{
    auto picture = EmbeddedPicture("embedprobe.bmp");
    ASSERT_TRUE(picture) << picture.error();
    ASSERT_TRUE(*picture);
    EXPECT_EQ((*picture)->Width(), 3);
    EXPECT_EQ((*picture)->Height(), 2);
    EXPECT_EQ((*picture)->GetPixel(0, 0), gfx::RGB(0x22, 0x5C, 0x00));
    EXPECT_EQ((*picture)->GetPixel(2, 0), gfx::RGB(0x3F, 0x80, 0x7F));
    EXPECT_EQ((*picture)->GetPixel(2, 1), gfx::RGB(0xFE, 0x9A, 0x27));

    auto missing = EmbeddedPicture("NoSuchFile.bmp");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("NoSuchFile.bmp"), std::string::npos) << missing.error();

    auto notAPicture = EmbeddedPicture("EmbedProbe.frm");
    ASSERT_FALSE(notAPicture);
    EXPECT_NE(notAPicture.error().find("not a BMP"), std::string::npos) << notAPicture.error();
}

} // namespace
