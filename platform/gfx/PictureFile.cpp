// Decoding the picture files of picture properties: icons and cursors here, GIF with giflib, JPEG
// with libjpeg, BMP and PNG through the image-file readers.
#include "platform/gfx/PictureFile.h"

#include "platform/gfx/ImageFile.h"

#include <gif_lib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace gfx {

namespace {

// As for BMP and PNG: far beyond any picture of the era, and a few bytes of header can claim more.
constexpr int64_t MaxPixels = 16LL * 1024 * 1024;

// Reads a little-endian 16-bit value from the two bytes at `at`; there is no bounds check, so
// callers must first make sure `at + 1` lies inside `b`.
uint32_t Get16(std::string_view b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}

uint32_t Get32(std::string_view b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Mixes each channel as over times alpha plus under times (255 − alpha), over 255, with the +127
// rounding to nearest: alpha 255 gives `over`, 0 gives `under`, and a red of 200 over 0 at alpha
// 128 gives (25600 + 127) / 255 = 100.
Color Blend(Color over, Color under, uint32_t alpha)
{
    auto mix = [alpha](uint32_t a, uint32_t b) { return static_cast<uint8_t>((a * alpha + b * (255 - alpha) + 127) / 255); };
    return RGB(mix(GetRValue(over), GetRValue(under)), mix(GetGValue(over), GetGValue(under)),
        mix(GetBValue(over), GetBValue(under)));
}

// One image of an icon or cursor file: a device-independent bitmap of twice the image's height
// (the colour pixels, then the one-bit mask), or a PNG file.
std::expected<Bitmap, std::string> DecodeIconImage(std::string_view image, Color background)
{
    // An image stored as PNG is decoded whole by the PNG reader; it has no mask, so `background`
    // is not used for it.
    if (image.starts_with("\x89PNG")) {
        std::expected<Bitmap, std::string> png = DecodePng(std::vector<uint8_t>(image.begin(), image.end()));
        if (!png)
            return std::unexpected("icon image: " + png.error());
        return png;
    }
    // The header's own size field must be at least 40, and the image long enough to hold those 40
    // bytes, before any field up to offset 36 is read.
    if (image.size() < 40 || Get32(image, 0) < 40)
        return std::unexpected("icon image: its bitmap header is cut short");
    uint32_t headerSize = Get32(image, 0);
    int64_t width = static_cast<int32_t>(Get32(image, 4));
    // The height field covers the colour rows and the mask rows together, so a 32 x 32 image
    // stores 64 and gives 32 here.
    int64_t height = static_cast<int32_t>(Get32(image, 8)) / 2;
    uint32_t bits = Get16(image, 14);
    uint32_t used = Get32(image, 32);
    if (width <= 0 || height <= 0 || width * height > MaxPixels)
        return std::unexpected("icon image: a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    if (headerSize > image.size())
        return std::unexpected("icon image: its bitmap header is cut short");
    // Up to 8 bits, each palette entry takes 4 bytes: `used` entries when it is 1 to 256,
    // otherwise 2^bits, so a 4-bit image with `used` 0 has 64 palette bytes; deeper images have
    // none.
    size_t paletteBytes = bits <= 8 ? 4 * static_cast<size_t>(used && used <= 256 ? used : 1u << bits) : 0;
    // A bitmap file around the colour half, so that the BMP reader decodes it.
    std::vector<uint8_t> file(14);
    file[0] = 'B';
    file[1] = 'M';
    file.insert(file.end(), image.begin(), image.end());
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    Put32(file, 10, static_cast<uint32_t>(14 + headerSize + paletteBytes));
    // Offset 8 of the copied bitmap header, after the 14-byte file header, is its height; the
    // halved height there makes the BMP reader stop before the mask rows.
    Put32(file, 14 + 8, static_cast<uint32_t>(height));
    Put32(file, 14 + 16, 0); // no compression
    std::expected<Bitmap, std::string> colours = DecodeBmp(file);
    if (!colours)
        return std::unexpected("icon image: " + colours.error());
    Bitmap& bitmap = *colours;
    // Rows are padded to whole 32-bit words: 20 pixels at 4 bits is 80 bits, (80 + 31) / 32 = 3
    // words, 12 bytes.
    size_t colourStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The mask starts right after the last colour row; at one bit a pixel with the same padding,
    // 20 pixels take 4 bytes a row.
    size_t maskAt = headerSize + paletteBytes + colourStride * height;
    size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    bool hasAlpha = false;
    // A 32-bit image with any non-zero alpha byte is blended by that alpha and its mask ignored;
    // one whose alpha bytes are all zero falls through to the mask.
    if (bits == 32) {
        size_t pixelsAt = headerSize;
        for (int64_t i = 0; i < width * height && !hasAlpha; ++i)
            hasAlpha = static_cast<uint8_t>(image[pixelsAt + i * 4 + 3]) != 0;
        if (hasAlpha) {
            for (int64_t y = 0; y < height; ++y)
                for (int64_t x = 0; x < width; ++x) {
                    int row = static_cast<int>(height - 1 - y);
                    uint32_t alpha = static_cast<uint8_t>(image[pixelsAt + (y * width + x) * 4 + 3]);
                    bitmap.SetPixel(static_cast<int>(x), row, Blend(bitmap.GetPixel(static_cast<int>(x), row), background, alpha));
                }
            return bitmap;
        }
    }
    // A missing mask leaves every pixel shown.
    if (maskAt + maskStride * height > image.size())
        return bitmap;
    // A set mask bit marks a transparent pixel, which takes `background`; bits run from the high
    // bit, so x = 0 is bit 7 of the row's first byte and x = 9 is bit 6 of its second.
    for (int64_t y = 0; y < height; ++y) {
        std::string_view mask = image.substr(maskAt + y * maskStride, maskStride);
        for (int64_t x = 0; x < width; ++x)
            if (static_cast<uint8_t>(mask[x / 8]) >> (7 - x % 8) & 1)
                bitmap.SetPixel(static_cast<int>(x), static_cast<int>(height - 1 - y), background);
    }
    return bitmap;
}

// Read position over the file bytes for giflib's input callback; it lives on DecodeGif's stack
// while the GIF handle is open.
struct GifSource {
    std::string_view bytes;
    size_t at = 0;
};

// Copies up to `wanted` bytes, fewer near the end, advances the position and returns the count
// actually copied; a negative request copies nothing.
int ReadGif(GifFileType* gif, GifByteType* into, int wanted)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

std::string GifError(int code)
{
    const char* text = GifErrorString(code);
    return std::string("GIF: ") + (text ? text : "cannot be read");
}

// `manager` must stay the first member: libjpeg holds only a pointer to it, and JpegFails casts
// that pointer back to the whole struct to reach `jump` and `message`.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Takes the place of libjpeg's default error exit, which would end the process: it formats the
// error into `message` and jumps back to the setjmp in ReadJpeg, never returning to libjpeg.
void JpegFails(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void JpegWarns(j_common_ptr, int) { }

} // namespace

std::expected<Bitmap, std::string> DecodeIcon(std::string_view bytes, Color background, int wantedSize)
{
    // The header is a zero word, a type of 1 or 2, then the image count at offset 4.
    if (bytes.size() < 6 || Get16(bytes, 0) != 0 || (Get16(bytes, 2) != 1 && Get16(bytes, 2) != 2))
        return std::unexpected("not an icon or cursor file");
    size_t count = Get16(bytes, 4);
    // Each directory entry is 16 bytes from offset 6, so 3 images need 6 + 48 = 54 bytes; an empty
    // directory is refused.
    if (count == 0 || 6 + 16 * count > bytes.size())
        return std::unexpected("icon file: its list of " + std::to_string(count) + " images is cut short");
    // The image the control shows: the size closest to the one wanted, then the most colours.
    size_t best = count;
    int bestDistance = 0, bestBits = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t entry = 6 + 16 * i;
        int width = static_cast<uint8_t>(bytes[entry]) ? static_cast<uint8_t>(bytes[entry]) : 256;
        size_t offset = Get32(bytes, entry + 12);
        // The bit depth comes from the image's own header when 16 bytes of it fit and its size
        // field is at least 40; otherwise 32 is assumed.
        int bits = offset + 16 <= bytes.size() && Get32(bytes, offset) >= 40 ? static_cast<int>(Get16(bytes, offset + 14)) : 32;
        int distance = std::abs(width - wantedSize);
        // The first entry is always taken; a later one replaces it only when strictly closer in
        // width, or equally close with more bits, so a full tie keeps the earlier one. With 32
        // wanted, 16- and 48-pixel images are both 16 away and the deeper one wins.
        if (best == count || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = i;
            bestDistance = distance;
            bestBits = bits;
        }
    }
    size_t entry = 6 + 16 * best;
    size_t size = Get32(bytes, entry + 8), offset = Get32(bytes, entry + 12);
    // Checked as size against the bytes left after offset, so offset + size cannot wrap around.
    if (offset > bytes.size() || size > bytes.size() - offset)
        return std::unexpected("icon file: image " + std::to_string(best + 1) + " runs past the end of the file");
    return DecodeIconImage(bytes.substr(offset, size), background);
}

std::expected<Bitmap, std::string> DecodeGif(std::string_view bytes, Color background)
{
    GifSource source {bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadGif, &error);
    if (!gif)
        return std::unexpected(GifError(error));
    // Every exit from the loop below breaks to the single close() call, so the handle is closed on
    // success and on each failure.
    auto close = [&gif] { DGifCloseFile(gif, nullptr); };
    int transparent = NO_TRANSPARENT_COLOR;
    std::expected<Bitmap, std::string> result = std::unexpected("GIF: the file holds no picture");
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                break;
            // A graphics control block sets the transparent index for the image that follows; a
            // later one overrides an earlier one.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK && block) { }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) != GIF_OK)
            break;
        const GifImageDesc& frame = gif->Image;
        // The picture takes the logical screen size when the file gives one, else the frame's own;
        // the frame is drawn at its Left and Top offsets.
        int width = gif->SWidth > 0 ? gif->SWidth : frame.Width;
        int height = gif->SHeight > 0 ? gif->SHeight : frame.Height;
        const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > MaxPixels || frame.Width <= 0
            || frame.Height <= 0 || static_cast<int64_t>(frame.Width) * frame.Height > MaxPixels) {
            result = std::unexpected("GIF: a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
            break;
        }
        if (!map) {
            result = std::unexpected(std::string("GIF: the picture has no colour table"));
            break;
        }
        Bitmap bitmap(width, height, background);
        std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
        std::vector<int> rows;
        // Interlaced frames store rows in four passes starting at 0, 4, 2 and 1 with steps 8, 8, 4
        // and 2; a 5-row frame arrives as rows 0, 4, 2, 1, 3.
        if (frame.Interlace) {
            for (int pass : {0, 4, 2, 1})
                for (int y = pass; y < frame.Height; y += pass ? pass * 2 : 8)
                    rows.push_back(y);
        } else {
            for (int y = 0; y < frame.Height; ++y)
                rows.push_back(y);
        }
        bool whole = true;
        for (int y : rows) {
            if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) {
                whole = false;
                break;
            }
            for (int x = 0; x < frame.Width; ++x) {
                int index = line[x];
                if (index == transparent || index >= map->ColorCount)
                    continue;
                const GifColorType& c = map->Colors[index];
                bitmap.SetPixel(frame.Left + x, frame.Top + y, RGB(c.Red, c.Green, c.Blue));
            }
        }
        // A frame cut short shows what it has, as a browser of the era did.
        (void)whole;
        result = std::move(bitmap);
        break;
    }
    close();
    return result;
}

namespace {

// The decoding proper, with only plain data of its own across the jump that an error takes; what
// it fills lives with the caller.
bool ReadJpeg(std::string_view bytes, Bitmap* bitmap, std::vector<JSAMPLE>* row, JpegErrors* errors)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = JpegFails;
    errors->manager.emit_message = JpegWarns;
    // setjmp returns 0 on the first pass; after JpegFails jumps here it returns non-zero and the
    // half-built decoder is released, with the message already in `errors`.
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // CMYK and YCCK files are asked for as CMYK, four components a pixel; everything else as RGB,
    // three.
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Judged from the header alone, before any decoding starts; this path writes its own message
    // because libjpeg raised no error.
    if (static_cast<int64_t>(info.image_width) * info.image_height > MaxPixels) {
        std::snprintf(errors->message, sizeof errors->message, "a size of %u x %u pixels", info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    *bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    row->resize(static_cast<size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row->data()};
        jpeg_read_scanlines(&info, rows, 1);
        // For CMYK each channel is scaled by the fourth component: C = 200 with K = 255 gives red
        // 200, and K = 0 gives black.
        for (int x = 0; x < bitmap->Width(); ++x) {
            const JSAMPLE* p = row->data() + static_cast<size_t>(x) * info.output_components;
            if (cmyk) // stored inverted, as the usual writers of CMYK JPEGs do
                bitmap->SetPixel(x, y, RGB(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255));
            else
                bitmap->SetPixel(x, y, RGB(p[0], p[1], p[2]));
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

std::expected<Bitmap, std::string> DecodeJpeg(std::string_view bytes)
{
    Bitmap bitmap;
    std::vector<JSAMPLE> row;
    JpegErrors errors {};
    if (!ReadJpeg(bytes, &bitmap, &row, &errors))
        return std::unexpected(std::string("JPEG: ") + errors.message);
    return bitmap;
}

std::expected<Bitmap, std::string> DecodePicture(std::string_view bytes, Color background)
{
    // Kinds are told apart by their leading bytes in this order; only BMP errors get their prefix
    // here, the other decoders add their own.
    if (bytes.starts_with("BM")) {
        std::expected<Bitmap, std::string> bmp = DecodeBmp(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        if (!bmp)
            return std::unexpected("BMP: " + bmp.error());
        return bmp;
    }
    if (bytes.starts_with(std::string_view("\0\0\1\0", 4)) || bytes.starts_with(std::string_view("\0\0\2\0", 4)))
        return DecodeIcon(bytes, background);
    if (bytes.starts_with("GIF8"))
        return DecodeGif(bytes, background);
    if (bytes.starts_with("\xFF\xD8"))
        return DecodeJpeg(bytes);
    // Metafiles are recognised by two leading signatures or a marker at offset 40 and refused with
    // a message instead of a picture.
    if (bytes.starts_with("\xD7\xCD\xC6\x9A") || bytes.starts_with(std::string_view("\1\0\x09\0", 4))
        || (bytes.size() >= 44 && bytes.substr(40, 4) == " EMF"))
        return std::unexpected("a metafile, which is shown as an empty frame");
    return std::unexpected("not a picture file of a known kind");
}

} // namespace gfx
