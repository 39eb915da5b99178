// The runtime's arithmetic helpers.
#include "platform/vb/Math.h"

#include <cmath>

namespace vb {

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    double whole = std::floor(value);
    double fraction = value - whole;
    if (fraction > 0.5)
        return whole + 1.0;
    if (fraction < 0.5)
        return whole;
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
}

Expected<int16_t> CInt(double value)
{
    double rounded = RoundHalfEven(value);
    // Written negated so that NaN also fails and gives error 6.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::unexpected(MakeError(6));
    return static_cast<int16_t>(rounded);
}

Expected<int32_t> CLng(double value)
{
    double rounded = RoundHalfEven(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return std::unexpected(MakeError(6));
    return static_cast<int32_t>(rounded);
}

double Fix(double value)
{
    return std::trunc(value);
}

double Int(double value)
{
    return std::floor(value);
}

} // namespace vb
