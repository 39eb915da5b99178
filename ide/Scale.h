// Scale modes of forms and picture boxes: how a container's coordinates map onto twips.
#pragma once

namespace ide {

inline constexpr double TwipsPerPixel = 15.0;

enum class Axis { X, Y };

// Twips in one unit of a scale mode 1 to 7 (1 twips, 2 points, 3 pixels, 4 characters,
// 5 inches, 6 millimetres, 7 centimetres). Mode 0, the user scale, has no fixed unit: 0.
double TwipsPerUnit(int scaleMode, Axis axis);

// The coordinates a container gives its controls: a coordinate is origin + twips * unitsPerTwip
// along each axis; a size has no origin.
struct ScaleFrame {
    double originX = 0;
    double originY = 0;
    double unitsPerTwipX = 1;
    double unitsPerTwipY = 1;

    double ToUnits(double twips, Axis axis, bool isPosition) const;
    double ToTwips(double units, Axis axis, bool isPosition) const;
};

} // namespace ide
