// Text of a form in its own code page and its own font: bytes decoded with the code page its font's
// Charset names, drawn with outline fonts (metric-compatible stand-ins for the system's faces, and
// a face that covers Chinese, Japanese and Korean). The IDE's own windows keep the built-in font.
#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"

#include <string>
#include <string_view>

namespace gfx {

// Not a charset of fonts: text already decoded to UTF-8 (a caption handed to the window system).
constexpr int Utf8Charset = -1;

// The code page a font's Charset names ("CP1252" for 0, "GBK" for 134, "BIG5" for 136...); the
// Western one for a charset it does not know.
std::string_view CodePageOfCharset(int charset);
// Text bytes in a charset's code page as Unicode; a byte sequence the code page has no character
// for becomes U+FFFD.
std::u32string DecodeCodePage(std::string_view bytes, int charset);
std::string ToUtf8(std::u32string_view text);
std::string CodePageToUtf8(std::string_view bytes, int charset);

// Whether text holds characters beyond ASCII written as UTF-8, and nothing that is not UTF-8.
bool IsUtf8Text(std::string_view bytes);

// Whether text needs the outline fonts: a face or size other than the system font's, or a character
// the built-in font does not have.
bool NeedsOutlineFont(const FontSpec& font, int charset, std::string_view bytes);

// Draws the text bytes in `colour` with the painter's font and the flags of Painter::DrawText,
// with the outline fonts; falls back to the built-in font when no outline font is installed.
int DrawOutlineText(Painter& p, Rect& r, std::string_view bytes, int charset, uint32_t flags, Color colour);
// How many characters of the text the outline fonts cannot show: bytes that are no character of
// the code page, and characters no installed face has.
int UnshownCharacters(const FontSpec& font, std::string_view bytes, int charset);
// The width in pixels of one line of the text in the font.
int OutlineTextWidth(const FontSpec& font, std::string_view bytes, int charset);

} // namespace gfx
