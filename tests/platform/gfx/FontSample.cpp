// Draws the built-in font at the sizes the system uses and saves the sheet as a PNG file.
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/Painter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace gfx;
    // The first argument is the output path.
    std::string path = argc > 1 ? argv[1] : "font-sample.png";
    // An optional zoom factor and area enlarge part of the sheet, to look at single pixels.
    int zoom = argc > 2 ? std::atoi(argv[2]) : 1;
    // The area is read only when both X and Y are given; otherwise it starts at the sheet's
    // top-left.
    int areaX = argc > 4 ? std::atoi(argv[3]) : 0;
    int areaY = argc > 4 ? std::atoi(argv[4]) : 0;

    struct Sample {
        FontSpec font;
        const char* label;
    };
    // Style flags default to off, so each sample lists only the ones it needs.
    auto fontOf = [](const char* name, double size, bool bold = false, bool italic = false, bool underline = false) {
        FontSpec f;
        f.name = name;
        f.size = size;
        f.bold = bold;
        f.italic = italic;
        f.underline = underline;
        return f;
    };
    std::vector<Sample> samples = {
        {fontOf("MS Sans Serif", 8.25), "8.25"},
        {fontOf("MS Sans Serif", 8.25, true), "8.25 bold"},
        {fontOf("MS Sans Serif", 8.25, false, true), "8.25 italic"},
        {fontOf("MS Sans Serif", 8.25, false, false, true), "8.25 underline"},
        {fontOf("Small Fonts", 6.75), "Small Fonts 6.75"},
        {fontOf("MS Sans Serif", 9.75), "9.75"},
        {fontOf("MS Sans Serif", 12), "12"},
        {fontOf("Arial", 18, true), "18 bold"},
    };
    const char* lines[] = {
        "The quick brown fox jumps over the lazy dog. 0123456789",
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! ?@#$%&*()",
        "Picture Capture - Select Image From: Width: Height: [x] {y} <z> |~^_`'\"/\\+-=;:,.",
    };

    Bitmap sheet(900, 560, RGB(192, 192, 192));
    Painter painter(sheet);
    painter.SetBkMode(BkMode::Transparent);
    int y = 4;
    for (const Sample& sample : samples) {
        painter.SetFont(sample.font);
        // Each line advances by the font's own height, with a further 4 pixels between samples.
        TextMetrics metrics = GetTextMetrics(sample.font);
        for (const char* line : lines) {
            painter.TextOut({4, y}, line);
            y += metrics.height;
        }
        y += 4;
    }
    Rect box {600, 4, 890, 60};
    // A default FontSpec is used for the tip box.
    painter.SetFont(FontSpec {});
    painter.SetBrush(RGB(255, 255, 192));
    painter.Rectangle(box);
    // The text is centred both ways on a single line inside the yellow box.
    painter.DrawText(box, "&File and &&Edit - a centred tip", DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    if (zoom > 1) {
        Bitmap enlarged(sheet.Width(), sheet.Height());
        // The area copied is the sheet size divided by zoom, stretched back to the full sheet:
        // zoom 4 turns 225 x 140 pixels into 900 x 560.
        Painter(enlarged).StretchBlt(enlarged.Bounds(), sheet, Rect::FromSize(areaX, areaY, sheet.Width() / zoom, sheet.Height() / zoom));
        sheet = enlarged;
    }
    auto png = EncodePng(sheet);
    if (!png) {
        // An encoding failure is reported on stderr and the program exits with 1 without writing a
        // file.
        std::fprintf(stderr, "%s\n", png.error().c_str());
        return 1;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
