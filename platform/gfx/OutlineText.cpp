// Code pages through the C library's iconv, outline fonts through FreeType.
#include "platform/gfx/OutlineText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {

namespace {

// Stands for any byte the decoder cannot map and for any code point ToUtf8 cannot encode.
constexpr char32_t Replacement = 0xFFFD;

// The outline fonts, from Debian's font packages: Liberation for the system's three faces (same
// widths), WenQuanYi Micro Hei for Chinese, Japanese and Korean, DejaVu for anything else, Garuda
// for Thai, which DejaVu lacks.
enum class Family { Sans, Serif, Mono, Cjk, Other };

// Every font path is built under this folder; a missing file gives a null face, not an error.
constexpr const char* FontFolder = "/usr/share/fonts/truetype/";

// Builds one style's path: Liberation names styles Regular, Bold, Italic and BoldItalic, DejaVu
// adds -Bold, -Oblique or -BoldOblique to the plain name, and the CJK collection is a single file
// for every style.
std::string FontFile(Family family, bool bold, bool italic)
{
    static const char* const liberation[3] = {"liberation/LiberationSans-", "liberation/LiberationSerif-", "liberation/LiberationMono-"};
    switch (family) {
    case Family::Sans:
    case Family::Serif:
    case Family::Mono: {
        const char* style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
        // The enum's first three values index the array, so Sans, Serif and Mono must stay first
        // and in that order.
        return std::string(FontFolder) + liberation[static_cast<int>(family)] + style + ".ttf";
    }
    case Family::Cjk: return std::string(FontFolder) + "wqy/wqy-microhei.ttc";
    case Family::Other: {
        const char* style = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
        return std::string(FontFolder) + "dejavu/DejaVuSans" + style + ".ttf";
    }
    }
    // Reached only for a value outside the enum.
    return {};
}

// The charsets that CodePageOfCharset maps to CP932, CP949, GBK and BIG5.
bool IsCjkCharset(int charset) { return charset == 128 || charset == 129 || charset == 134 || charset == 136; }

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Tests lower-cased substrings group by group, so the first group with a hit wins: "MS Sans Serif"
// is Sans because "sans" is tested before "serif", and a CJK charset decides only for names none
// of the first three groups match.
Family FamilyOf(const std::string& faceName, int charset)
{
    std::string name = Lower(faceName);
    auto has = [&name](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&name](const char* w) { return name.find(w) != std::string::npos; });
    };
    if (has({"courier", "mono", "console", "fixedsys", "terminal"}))
        return Family::Mono;
    if (has({"sans", "arial", "helvetica", "tahoma", "verdana", "system", "small fonts", "trebuchet"}))
        return Family::Sans;
    if (has({"times", "serif", "roman", "georgia", "garamond", "antiqua", "bookman"}))
        return Family::Serif;
    // The system's faces for Chinese, Japanese and Korean, in their own letters or in Latin ones.
    if (has({"simsun", "simhei", "mingliu", "gulim", "dotum", "batang", "gungsuh", "gothic", "mincho", "kai", "fangsong",
            "\xE5\xAE\x8B", "\xE9\xBB\x91", "\xE6\xA5\xB7", "\xE6\x98\x8E", "\xE4\xBB\xBF", "\xEF\xBC\xAD\xEF\xBC\xB3",
            "\xEA\xB5\xB4", "\xEB\x8F\x8B", "\xEB\xB0\x94", "\xEA\xB6\x81"})
        || IsCjkCharset(charset))
        return Family::Cjk;
    return Family::Other;
}

// Owns the FreeType library and a cache of opened faces keyed by path; a failed open is cached as
// null, so each missing file is tried once.
struct Library {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // kept for the life of the program
    Library()
    {
        // On failure library stays null and every later Face call returns null.
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Library()
    {
        for (auto& [path, face] : faces)
            if (face)
                FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Face Face(const std::string& path)
    {
        auto found = faces.find(path);
        if (found != faces.end())
            return found->second;
        FT_Face face = nullptr;
        if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0)
            face = nullptr;
        faces[path] = face;
        return face;
    }
};

// One Library for the whole program, made on first use; its faces are shared by every OutlineFont,
// which is why each use of a face first sets its size again through Select.
Library& Fonts()
{
    static Library library;
    return library;
}

// A font resolved onto its faces at its size: the face of its family and style, and the faces
// that stand in for characters it lacks.
class OutlineFont {
public:
    // Gathers distinct faces in fallback order: the requested family and style, the CJK face,
    // DejaVu in the requested style, then Garuda; a face already listed, such as the CJK face when
    // it is the main one, is not added twice.
    OutlineFont(const FontSpec& fontSpec, int charset)
        : m_points(fontSpec.size > 0 ? fontSpec.size : 8.25)
    {
        Family family = FamilyOf(fontSpec.name, charset);
        std::string file = FontFile(family, fontSpec.bold, fontSpec.italic);
        // The CJK file has a single style, so bold and italic are made by FreeType's emboldening
        // and a shear when the glyph is loaded.
        m_syntheticBold = fontSpec.bold && family == Family::Cjk;
        m_syntheticItalic = fontSpec.italic && family == Family::Cjk;
        for (const std::string& path : {file, FontFile(Family::Cjk, false, false), FontFile(Family::Other, fontSpec.bold, fontSpec.italic),
                 std::string(FontFolder) + "tlwg/Garuda.ttf"})
            if (FT_Face face = Fonts().Face(path); face && std::find(m_faces.begin(), m_faces.end(), face) == m_faces.end())
                m_faces.push_back(face);
        // With no face at all, height and ascent stay zero and Usable is false, and the callers
        // fall back to the bitmap font.
        if (m_faces.empty())
            return;
        FT_Face main = Select(m_faces.front());
        // FreeType size metrics are 26.6 fixed point, hence the division by 64: an ascender of 832
        // is 13 pixels.
        m_ascent = static_cast<int>(std::lround(main->size->metrics.ascender / 64.0));
        m_height = std::max(1, static_cast<int>(std::lround((main->size->metrics.ascender - main->size->metrics.descender) / 64.0)));
        m_underline = fontSpec.underline;
        m_strike = fontSpec.strikeThrough;
    }

    bool Usable() const { return !m_faces.empty(); }
    // Index 0 is FreeType's missing-glyph index, which Find returns when no face maps c.
    bool Has(char32_t c) const { return Find(c).second != 0; }
    int Height() const { return m_height; }
    int Ascent() const { return m_ascent; }

    // Returns 0 when no face or load fails; emboldening before reading the advance keeps this
    // width in step with what DrawLine draws.
    int Advance(char32_t c) const
    {
        auto [face, index] = Find(c);
        if (!face || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
            return 0;
        if (m_syntheticBold)
            FT_GlyphSlot_Embolden(face->glyph);
        return static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
    }

    int Width(std::u32string_view text) const
    {
        int width = 0;
        for (char32_t c : text)
            width += Advance(c);
        return width;
    }

    // Draws a line with its top-left at (x, y), plotting only inside `clip`.
    void DrawLine(Painter& p, int x, int y, std::u32string_view text, int underlineIndex, Color colour, std::optional<Rect> clip) const
    {
        int start = x;
        int underlineFrom = -1, underlineTo = -1;
        for (size_t i = 0; i < text.size(); ++i) {
            auto [face, index] = Find(text[i]);
            if (!face)
                continue;
            // The transform is set just for this load and cleared right after, because the face is
            // shared with other text and other fonts.
            if (m_syntheticItalic) {
                // A 16.16 matrix: x gains 0x3000 / 0x10000 = 0.1875 of y, leaning the glyph to the
                // right.
                FT_Matrix shear {0x10000, 0x3000, 0, 0x10000};
                FT_Set_Transform(face, &shear, nullptr);
            }
            bool loaded = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0;
            if (m_syntheticItalic)
                FT_Set_Transform(face, nullptr, nullptr);
            if (!loaded)
                continue;
            FT_GlyphSlot slot = face->glyph;
            if (m_syntheticBold)
                FT_GlyphSlot_Embolden(slot);
            // Normal mode renders an 8-bit coverage bitmap, one byte a pixel and rows pitch bytes
            // apart.
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bitmap = slot->bitmap;
                for (unsigned row = 0; row < bitmap.rows; ++row) {
                    for (unsigned col = 0; col < bitmap.width; ++col) {
                        unsigned alpha = bitmap.buffer[row * bitmap.pitch + col];
                        // bitmap_top is the height of the bitmap's top row above the baseline, so
                        // every glyph shares the baseline at y + m_ascent.
                        Point at {x + slot->bitmap_left + static_cast<int>(col), y + m_ascent - slot->bitmap_top + static_cast<int>(row)};
                        if (!alpha || (clip && !clip->Contains(at)))
                            continue;
                        // Full coverage paints the colour; partial coverage blends it with the
                        // pixel already there.
                        p.SetPixel(at, alpha == 255 ? colour : Mix(colour, p.GetPixel(at), alpha));
                    }
                }
            }
            // The pen advances even when rendering failed, so the characters after keep their
            // places.
            int advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
            // Notes the span of the character an "&" prefix marked, for its own underline drawn
            // after the text.
            if (static_cast<int>(i) == underlineIndex) {
                underlineFrom = x;
                underlineTo = x + advance;
            }
            x += advance;
        }
        // Rules are about a fourteenth of the line height, at least one pixel: height 15 gives 1,
        // height 28 gives 2.
        int thickness = std::max(1, m_height / 14);
        auto rule = [&](int from, int to, int top) {
            for (int yy = top; yy < top + thickness; ++yy)
                for (int xx = from; xx < to; ++xx)
                    if (!clip || clip->Contains({xx, yy}))
                        p.SetPixel({xx, yy}, colour);
        };
        if (m_underline)
            rule(start, x, y + m_ascent + 1);
        if (m_strike)
            rule(start, x, y + m_ascent - m_height / 3);
        if (underlineFrom >= 0)
            rule(underlineFrom, underlineTo, y + m_ascent + 1);
    }

private:
    // Blends each channel with rounding: white over black at alpha 128 gives (255 x 128 + 127) /
    // 255 = 128.
    static Color Mix(Color over, Color under, unsigned alpha)
    {
        auto mix = [alpha](unsigned a, unsigned b) { return static_cast<uint8_t>((a * alpha + b * (255 - alpha) + 127) / 255); };
        return RGB(mix(GetRValue(over), GetRValue(under)), mix(GetGValue(over), GetGValue(under)), mix(GetBValue(over), GetBValue(under)));
    }

    FT_Face Select(FT_Face face) const
    {
        // Sets the size in 26.6 points at 96 dpi: 8.25 points is 528, about 11 pixels to the em.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(m_points * 64)), 96, 96);
        return face;
    }

    // Walks the faces in fallback order and returns the first that maps c, sized; with none, it
    // returns the sized main face and index 0, so callers still have metrics.
    std::pair<FT_Face, FT_UInt> Find(char32_t c) const
    {
        for (FT_Face face : m_faces)
            if (FT_UInt index = FT_Get_Char_Index(face, c); index != 0)
                return {Select(face), index};
        return {m_faces.empty() ? nullptr : Select(m_faces.front()), 0};
    }

    double m_points;
    std::vector<FT_Face> m_faces;
    bool m_syntheticBold = false;
    bool m_syntheticItalic = false;
    bool m_underline = false;
    bool m_strike = false;
    int m_ascent = 0;
    int m_height = 0;
};

// Where a line may break: after a blank, and on either side of an ideograph.
bool BreaksAfter(char32_t c, char32_t next) { return c == U' ' || c >= 0x2E80 || next >= 0x2E80; }

struct TextLine {
    std::u32string text;
    int underline = -1;
};

} // namespace

// Any charset not listed reads as CP1252.
std::string_view CodePageOfCharset(int charset)
{
    switch (charset) {
    case Utf8Charset: return "UTF-8";
    case 128: return "CP932";
    case 129: return "CP949";
    case 134: return "GBK";
    case 136: return "BIG5";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 163: return "CP1258";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 186: return "CP1257";
    case 204: return "CP1251";
    case 222: return "CP874";
    case 238: return "CP1250";
    case 255: return "CP437";
    default: return "CP1252";
    }
}

// Converts through iconv to little-endian UTF-32 and assembles each four bytes into a char32_t; if
// iconv lacks the code page, ASCII bytes pass through and every other byte becomes U+FFFD.
std::u32string DecodeCodePage(std::string_view bytes, int charset)
{
    std::u32string out;
    if (bytes.empty())
        return out;
    iconv_t converter = iconv_open("UTF-32LE", std::string(CodePageOfCharset(charset)).c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (unsigned char c : bytes)
            out += c < 0x80 ? static_cast<char32_t>(c) : Replacement;
        return out;
    }
    std::string input(bytes);
    char* in = input.data();
    size_t inLeft = input.size();
    // Four output bytes for each input byte plus slack; should a code page give more, iconv stops
    // with E2BIG and the loop drains the buffer and goes on.
    std::vector<char> buffer(4 * input.size() + 16);
    auto take = [&out, &buffer](const char* end) {
        for (const char* at = buffer.data(); at + 4 <= end; at += 4)
            out += static_cast<char32_t>(static_cast<uint8_t>(at[0]) | static_cast<uint8_t>(at[1]) << 8
                | static_cast<uint8_t>(at[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(at[3])) << 24);
    };
    while (inLeft > 0) {
        char* to = buffer.data();
        size_t outLeft = buffer.size();
        size_t done = iconv(converter, &in, &inLeft, &to, &outLeft);
        take(to);
        // Emits one replacement for the bad byte, skips it and resets the converter's state so the
        // rest decodes afresh.
        if (done == static_cast<size_t>(-1) && (errno == EILSEQ || errno == EINVAL)) {
            // A byte that starts no character of the code page, or a character cut off at the end.
            out += Replacement;
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        } else if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            break;
        }
    }
    // A code page that waits for combining marks gives its last character only when told to finish.
    char* to = buffer.data();
    size_t outLeft = buffer.size();
    iconv(converter, nullptr, nullptr, &to, &outLeft);
    take(to);
    iconv_close(converter);
    return out;
}

// Surrogates and values past U+10FFFF become U+FFFD; U+20AC encodes as E2 82 AC.
std::string ToUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = Replacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string CodePageToUtf8(std::string_view bytes, int charset) { return ToUtf8(DecodeCodePage(bytes, charset)); }

// True only when every byte is in a sequence of the right shape and at least one sequence is
// multi-byte, so pure ASCII gives false; only the overlong leads C0 and C1 are refused, longer
// forms are checked by shape alone.
bool IsUtf8Text(std::string_view bytes)
{
    bool beyondAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > bytes.size() || (length == 2 && c < 0xC2))
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        beyondAscii = beyondAscii || length > 1;
        i += length;
    }
    return beyondAscii;
}

// The bitmap font serves only 8.25-point MS Sans Serif, in any case, plain, bold or underlined,
// with every byte below 0x80; anything else goes to the outline fonts, and charset does not change
// the answer.
bool NeedsOutlineFont(const FontSpec& font, int charset, std::string_view bytes)
{
    if (Lower(font.name) != "ms sans serif" || std::abs(font.size - 8.25) > 0.01 || font.italic || font.strikeThrough)
        return true;
    (void)charset;
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Counts undecodable bytes and printable characters that no gathered face has; control characters
// below 0x20 are not counted, and with no faces every printable character is.
int UnshownCharacters(const FontSpec& font, std::string_view bytes, int charset)
{
    OutlineFont outline(font, charset);
    int unshown = 0;
    for (char32_t c : DecodeCodePage(bytes, charset))
        if (c == Replacement || (c >= 0x20 && !outline.Has(c)))
            ++unshown;
    return unshown;
}

// Without a usable face the width comes from the bitmap font, bytes unconverted.
int OutlineTextWidth(const FontSpec& font, std::string_view bytes, int charset)
{
    OutlineFont outline(font, charset);
    if (!outline.Usable())
        return TextWidth(font, bytes);
    return outline.Width(DecodeCodePage(bytes, charset));
}

// Follows DrawText's flags: strips "&" prefixes, splits at CR, LF or CRLF unless single-line,
// wraps words when asked, then measures into r or draws each line aligned; returns the text
// height, plus the offset from r.top when centred or bottom-aligned.
int DrawOutlineText(Painter& p, Rect& r, std::string_view bytes, int charset, uint32_t flags, Color colour)
{
    OutlineFont font(p.Font(), charset);
    if (!font.Usable())
        return p.DrawText(r, bytes, flags);
    std::u32string text = DecodeCodePage(bytes, charset);
    // "&x" underlines x and "&&" stands for "&".
    int underline = -1;
    if (!(flags & DT_NOPREFIX)) {
        std::u32string plain;
        for (size_t i = 0; i < text.size(); ++i) {
            // A lone "&" at the end stays as text, and when several prefixes appear the last one
            // is underlined.
            if (text[i] == U'&' && i + 1 < text.size()) {
                ++i;
                if (text[i] != U'&')
                    underline = static_cast<int>(plain.size());
            }
            plain += text[i];
        }
        text = std::move(plain);
    }
    std::vector<TextLine> lines;
    // Keeps the underline only for the line that holds it, as an index into that line.
    auto addLine = [&](size_t from, size_t to) {
        TextLine line {text.substr(from, to - from)};
        if (underline >= static_cast<int>(from) && underline < static_cast<int>(to))
            line.underline = underline - static_cast<int>(from);
        lines.push_back(std::move(line));
    };
    size_t from = 0;
    // i runs one past the end so the last paragraph goes through the same code as the others.
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && ((flags & DT_SINGLELINE) || (text[i] != U'\r' && text[i] != U'\n')))
            continue;
        // One paragraph, broken at word boundaries to fit the width when asked.
        size_t start = from;
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) {
            while (start < i) {
                size_t lastBreak = std::u32string::npos;
                int width = 0;
                size_t k = start;
                for (; k < i; ++k) {
                    width += font.Advance(text[k]);
                    // k > start keeps at least one character on a line, so a character wider than
                    // r still makes progress.
                    if (width > r.Width() && k > start)
                        break;
                    // At the paragraph's end the look-ahead is taken as a blank.
                    if (BreaksAfter(text[k], k + 1 < i ? text[k + 1] : U' '))
                        lastBreak = k;
                }
                if (k == i) {
                    addLine(start, i);
                    break;
                }
                // Cuts after the last break point, or before the overflowing character if there
                // was none: "aaa bbb" in a width of five equal characters cuts after the blank,
                // giving "aaa ".
                size_t cut = lastBreak != std::u32string::npos && lastBreak >= start ? lastBreak + 1 : k;
                addLine(start, cut);
                start = cut;
                // Blanks at the start of the next line are dropped.
                while (start < i && text[start] == U' ')
                    ++start;
            }
            // An empty paragraph, such as a blank line, still takes a line.
            if (start == from && from == i)
                addLine(from, i);
        } else {
            addLine(from, i);
        }
        if (end)
            break;
        // CR followed by LF counts as one break.
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            ++i;
        from = i + 1;
    }
    int height = font.Height() * static_cast<int>(lines.size());
    int top = r.top;
    // Vertical centring and bottom alignment apply only with DT_SINGLELINE and use one line's
    // height.
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        top = r.top + (r.Height() - font.Height()) / 2;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        top = r.bottom - font.Height();
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, font.Width(line.text));
        // Sets r to the widest line and the total height, and draws nothing.
        r.right = r.left + widest;
        r.bottom = r.top + height;
        return height;
    }
    std::optional<Rect> clip;
    if (!(flags & DT_NOCLIP))
        clip = r;
    int y = top;
    for (const TextLine& line : lines) {
        int width = font.Width(line.text);
        // Each line aligns on its own width, centred, flush right or flush left.
        int x = flags & DT_CENTER ? r.left + (r.Width() - width) / 2 : flags & DT_RIGHT ? r.right - width : r.left;
        font.DrawLine(p, x, y, line.text, line.underline, colour, clip);
        y += font.Height();
    }
    return (flags & (DT_VCENTER | DT_BOTTOM)) ? top - r.top + height : height;
}

} // namespace gfx
