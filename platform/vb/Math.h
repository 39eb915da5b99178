// The runtime's arithmetic helpers: banker's rounding and the checked integer conversions.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>

namespace vb {

// Rounds to the nearest integer; a value exactly halfway goes to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2). The system rounds this way everywhere.
double RoundHalfEven(double value);

// CInt and CLng on a number: rounded half to even, error 6 when the result does not fit.
Expected<int16_t> CInt(double value);
Expected<int32_t> CLng(double value);

// Fix drops the fraction (-2.5 -> -2); Int goes down to the next integer (-2.5 -> -3).
double Fix(double value);
double Int(double value);

} // namespace vb
