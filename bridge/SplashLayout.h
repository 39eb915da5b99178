// Where the splash forms go and what they show: the combined splash placed with the IDE's own
// splash as one block, the version caption, and the splash pictures drawn at load.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <string>

namespace bridge {

// The add-in library's own version, shown on its splash.
inline constexpr int LibraryMajor = 1;
inline constexpr int LibraryMinor = 0;
inline constexpr int LibraryRevision = 0;

// "Version: 1.0.0".
std::string VersionCaption(int major, int minor, int revision);

// The IDE's splash keeps its size and moves so that it and the strip under it stand centred on
// the desktop as one block; the halves round to even.
gfx::Point CenteredIdeSplash(gfx::Rect desktop, gfx::Size ideSplash, int stripHeight);
// The strip overlaps the IDE splash's bottom edge by 10 pixels.
gfx::Point StripUnder(gfx::Rect ideSplash);

// The version label's left, so that its right edge stands 300 twips inside the picture's.
double VersionLabelLeft(double pictureWidth, double labelWidth);

// The splash pictures, in pixels: the full splash and the strip under the IDE's splash.
gfx::Bitmap PaintSplashPicture(int width, int height);
gfx::Bitmap PaintStripPicture(int width, int height);

} // namespace bridge
