// Conversions between the two kinds of number a property list holds.
#include "settings/PlistValue.h"

#include <cmath>
#include <limits>

qint32 PlistNumberAsInt32(const PlistValue &number)
{
    // The cast keeps the low 32 bits, so an integer of 0x100000001 reads as 1.
    if (const auto *integer = std::get_if<qint64>(&number))
        return static_cast<qint32>(*integer);
    const double real = std::get<double>(number);
    // NaN has no integer value, so it reads as 0.
    if (std::isnan(real))
        return 0;
    // Out-of-range reals are clamped before the cast, which alone would be undefined for them; the
    // cast then truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (real <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (real >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(real);
}

double PlistNumberAsDouble(const PlistValue &number)
{
    if (const auto *integer = std::get_if<qint64>(&number))
        return double(*integer);
    return std::get<double>(number);
}
