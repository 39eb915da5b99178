// Scale modes of forms and picture boxes.
#include "ide/Scale.h"

namespace ide {

double TwipsPerUnit(int scaleMode, Axis axis)
{
    switch (scaleMode) {
    case 1: return 1.0;
    case 2: return 20.0;
    case 3: return TwipsPerPixel;
    // A character is 120 twips wide and 240 high.
    case 4: return axis == Axis::X ? 120.0 : 240.0;
    case 5: return 1440.0;
    // 1440 twips to the inch and 25.4 mm to the inch: about 56.69 twips per millimetre.
    case 6: return 1440.0 / 25.4;
    case 7: return 1440.0 / 2.54;
    // Mode 0 and any unknown mode give 0, which callers must not divide by.
    default: return 0.0;
    }
}

double ScaleFrame::ToUnits(double twips, Axis axis, bool isPosition) const
{
    double origin = axis == Axis::X ? originX : originY;
    double perTwip = axis == Axis::X ? unitsPerTwipX : unitsPerTwipY;
    // A position adds the origin and a size does not. With originX 100 and 0.5 units per twip, 400
    // twips gives 300 as a Left but 200 as a Width.
    return (isPosition ? origin : 0.0) + twips * perTwip;
}

double ScaleFrame::ToTwips(double units, Axis axis, bool isPosition) const
{
    double origin = axis == Axis::X ? originX : originY;
    double perTwip = axis == Axis::X ? unitsPerTwipX : unitsPerTwipY;
    // A zero scale maps every value to 0 instead of dividing by zero.
    if (perTwip == 0.0)
        return 0.0;
    return (units - (isPosition ? origin : 0.0)) / perTwip;
}

} // namespace ide
