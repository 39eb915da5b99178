// What the picture harnesses share: two pictures compared pixel by pixel.
#pragma once

#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cstdint>

namespace fuzz {

// The largest picture the harnesses write and read back: a few screens' worth.
inline constexpr int64_t RoundTripPixels = 4 * 1024 * 1024;

inline bool SamePixels(const gfx::Bitmap& a, const gfx::Bitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y)))
            return false;
    return true;
}

} // namespace fuzz
