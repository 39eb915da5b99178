// Decoding the code pages of the era's files with the C library's iconv.
#include "apps/forms/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace apps::forms {

// Any charset not listed, 0 included, gives "1252". The result is a code page number as text,
// which is the form KnownCodePage and DecodeToUtf8 take.
std::string CodePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return "10000"; // Macintosh Roman
    case 128: return "932"; // Shift-JIS
    case 129: return "949"; // Hangul
    case 130: return "1361"; // Johab
    case 134: return "936"; // GB2312
    case 136: return "950"; // Big5
    case 161: return "1253";
    case 162: return "1254";
    case 163: return "1258";
    case 177: return "1255";
    case 178: return "1256";
    case 186: return "1257";
    case 204: return "1251";
    case 222: return "874";
    case 238: return "1250";
    case 255: return "437"; // OEM
    default: return "1252";
    }
}

bool IsUtf8Text(std::string_view bytes)
{
    bool beyondAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length: 110xxxxx means two bytes, 1110xxxx
        // three, 11110xxx four. Anything else, a stray continuation byte 10xxxxxx included, gives
        // 0. For example, 0xE2 shifted right by 4 is 14, so its sequence is three bytes long.
        size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // 0xC0 and 0xC1 can only start an overlong two-byte form of an ASCII character. A sequence
        // that would run past the end is refused as well.
        if (length == 0 || c == 0xC0 || c == 0xC1 || i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2)
                return false;
        }
        beyondAscii = true;
        i += length;
    }
    // Text that is all ASCII returns false, because it holds no character beyond ASCII.
    return beyondAscii;
}

namespace {

void AppendReplacement(std::string& out)
{
    out += "\xEF\xBF\xBD";
}

std::string DecodeUtf8(std::string_view bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool valid = length > 0 && i + length <= bytes.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) >> 6) == 2;
        // Each bad byte becomes one replacement and decoding resumes at the very next byte. So the
        // first two bytes of a three-byte sequence, cut off at the end, give two replacements.
        if (!valid) {
            AppendReplacement(out);
            ++i;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}

std::string IconvName(const std::string& codePage)
{
    if (codePage == "10000")
        return "MACINTOSH";
    if (codePage == "1361")
        return "JOHAB";
    // Every other number goes to iconv as CP followed by the number, so "936" becomes "CP936".
    return "CP" + codePage;
}

} // namespace

bool KnownCodePage(const std::string& codePage)
{
    if (codePage == "utf-8")
        return true;
    // Only one to five decimal digits are tried; any other name is refused before iconv is asked.
    if (codePage.empty() || codePage.size() > 5 || codePage.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // A converter is opened only to learn whether iconv knows the code page, and it is closed at
    // once.
    iconv_t cd = iconv_open("UTF-8", IconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

std::string DecodeToUtf8(std::string_view bytes, const std::string& codePage)
{
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // All-ASCII input is returned unchanged without opening any converter, even for an unknown
    // code page.
    if (ascii)
        return std::string(bytes);
    if (codePage == "utf-8")
        return DecodeUtf8(bytes);
    iconv_t cd = iconv_open("UTF-8", IconvName(codePage).c_str());
    // An unknown code page falls back to CP1252. If iconv cannot open that either, the bytes are
    // read as UTF-8.
    if (cd == reinterpret_cast<iconv_t>(-1))
        cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return DecodeUtf8(bytes);
    std::string out;
    // iconv takes a non-const input pointer, so the bytes are copied into a string it can advance
    // through.
    std::string input(bytes);
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Each call fills at most the 256-byte buffer, and whatever it wrote is appended whether
        // or not the call failed.
        size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // A result other than -1 means all of the input has been converted.
        if (done != static_cast<size_t>(-1))
            break;
        // E2BIG only means the buffer filled up. Its output has already been appended, so the loop
        // simply calls again.
        if (errno == E2BIG)
            continue;
        // An invalid or cut-off sequence: one byte becomes the replacement character.
        AppendReplacement(out);
        ++in;
        --inLeft;
        // The call with null arguments resets the converter's shift state, so a stateful encoding
        // does not carry the broken sequence's state into the next byte.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace apps::forms
