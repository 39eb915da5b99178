// BMP and PNG files: round trips, hand-built files of the other depths, and what bad files say.
#include "platform/gfx/ImageFile.h"

#include <gtest/gtest.h>

#include <string>

namespace gfx {
namespace {

// Every pixel gets different values, and the casts wrap into 8 bits: for example, 40 * 16 = 640
// becomes 128.
Bitmap Sample(int width, int height)
{
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, RGB(static_cast<uint8_t>(40 * x), static_cast<uint8_t>(70 * y), static_cast<uint8_t>(x * y + 3)));
    return b;
}

// Values are written little-endian, low byte first.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    // The top byte is widened to 32 bits before the shift by 24, so the shift cannot overflow a
    // signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

// A BMP file with a 40-byte info header, the given palette and pixel rows as stored in the file.
std::vector<uint8_t> HandBuiltBmp(int width, int height, int bitCount, const std::vector<Color>& palette,
    const std::vector<uint8_t>& rows, uint32_t compression = 0)
{
    std::vector<uint8_t> out {'B', 'M'};
    // Pixels start after the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry: 3 colours give 66.
    uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
    // The file header records the total size, then two reserved words written as 0, then the pixel
    // offset.
    Put32(out, offset + static_cast<uint32_t>(rows.size()));
    Put32(out, 0);
    Put32(out, offset);
    // The info header in BMP order: its size, width, height, 1 plane, bit count, compression,
    // image size, two resolutions, colours used and colours important.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    // A negative height keeps its two's-complement bits, which BMP reads as rows stored top-down.
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitCount));
    Put32(out, compression);
    Put32(out, static_cast<uint32_t>(rows.size()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    for (Color c : palette) {
        // Palette entries are stored blue, green, red, then a reserved byte.
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

TEST(ImageFileTest, BmpRoundTripKeepsEveryPixel)
{
    for (int width : {1, 2, 3, 4, 5, 17}) {
        SCOPED_TRACE(width);
        Bitmap original = Sample(width, 3);
        std::vector<uint8_t> file = EncodeBmp(original);
        // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
        int stride = (width * 3 + 3) / 4 * 4;
        // The 54 bytes are the two headers, since a 24-bit file has no palette.
        EXPECT_EQ(file.size(), 54u + stride * 3u);
        EXPECT_EQ(Get32(file, 2), file.size());
        EXPECT_EQ(Get32(file, 10), 54u);
        EXPECT_EQ(Get32(file, 14), 40u);
        auto decoded = DecodeBmp(file);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(*decoded, original);
    }
}

TEST(ImageFileTest, BmpIsStoredBottomUpInBlueGreenRedOrder)
{
    Bitmap b(1, 2);
    b.SetPixel(0, 0, RGB(1, 2, 3));
    b.SetPixel(0, 1, RGB(4, 5, 6));
    std::vector<uint8_t> file = EncodeBmp(b);
    // The bottom row (4, 5, 6) comes first, in blue-green-red order with one pad byte, then the
    // top row.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()), (std::vector<uint8_t> {6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST(ImageFileTest, DecodesPaletteAndTrueColourDepths)
{
    const Color red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);

    // 8 bits, bottom-up: the last row in the file is the top row of the picture.
    auto eight = DecodeBmp(HandBuiltBmp(3, 2, 8, {red, green, blue}, {2, 1, 0, 0, 0, 0, 1, 0}));
    ASSERT_TRUE(eight) << eight.error();
    EXPECT_EQ(eight->GetPixel(0, 0), red);
    EXPECT_EQ(eight->GetPixel(2, 0), green);
    EXPECT_EQ(eight->GetPixel(0, 1), blue);
    EXPECT_EQ(eight->GetPixel(1, 1), green);

    // 1 bit, top-down (negative height), nine pixels wide so a row spans two bytes.
    auto one = DecodeBmp(HandBuiltBmp(9, -1, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, {0b10100000, 0b10000000, 0, 0}));
    ASSERT_TRUE(one) << one.error();
    EXPECT_EQ(one->Height(), 1);
    EXPECT_EQ(one->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(one->GetPixel(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(one->GetPixel(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(one->GetPixel(8, 0), RGB(255, 255, 255));

    // 4 bits: the high nibble is the left pixel.
    auto four = DecodeBmp(HandBuiltBmp(2, 1, 4, {red, green, blue}, {0x21, 0, 0, 0}));
    ASSERT_TRUE(four) << four.error();
    EXPECT_EQ(four->GetPixel(0, 0), blue);
    EXPECT_EQ(four->GetPixel(1, 0), green);

    auto thirtyTwo = DecodeBmp(HandBuiltBmp(1, 1, 32, {}, {10, 20, 30, 255}));
    ASSERT_TRUE(thirtyTwo) << thirtyTwo.error();
    // 32-bit pixels are stored blue, green, red, so {10, 20, 30} reads as RGB(30, 20, 10).
    EXPECT_EQ(thirtyTwo->GetPixel(0, 0), RGB(30, 20, 10));
}

TEST(ImageFileTest, BadBmpFilesSayWhatIsWrong)
{
    // Three pixels of 8 bits fill 3 bytes plus one pad byte per row, 8 bytes for two rows.
    std::vector<uint8_t> good = HandBuiltBmp(3, 2, 8, {0, 0, 0}, {0, 1, 2, 0, 0, 1, 2, 0});
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<uint8_t> notBmp = good;
    notBmp[0] = 'X';
    // Each bad file must fail with an error containing the given word: wrong start, cut-off
    // pixels, compression 4, depth 2, index 5 in a 2-colour palette, zero width.
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{}, "BM"},
        {notBmp, "BM"},
        {truncated, "truncated"},
        {HandBuiltBmp(3, 2, 8, {0}, {0, 0, 0, 0, 0, 0, 0, 0}, 4), "compression"},
        {HandBuiltBmp(3, 2, 2, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}), "bit depth"},
        {HandBuiltBmp(3, 2, 8, {0, 0}, {0, 1, 5, 0, 0, 0, 0, 0}), "palette"},
        {HandBuiltBmp(0, 2, 24, {}, {}), "size"},
    };
    for (const auto& [bytes, expected] : cases) {
        auto result = DecodeBmp(bytes);
        ASSERT_FALSE(result) << expected;
        EXPECT_NE(result.error().find(expected), std::string::npos) << result.error();
    }
}

TEST(ImageFileTest, PngRoundTripKeepsEveryPixel)
{
    Bitmap original = Sample(7, 5);
    auto png = EncodePng(original);
    ASSERT_TRUE(png) << png.error();
    auto decoded = DecodePng(*png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, original);

    // Four random bytes are not a PNG, and a bitmap with no pixels cannot be encoded.
    EXPECT_FALSE(DecodePng({1, 2, 3, 4}));
    EXPECT_FALSE(EncodePng(Bitmap()));
}

} // namespace
} // namespace gfx
