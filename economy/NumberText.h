#pragma once

#include "economy/NumberBuffer.h"

#include <string>
#include <string_view>

// The number texts of the game besides the amount suffixes. Rounding to a number of decimals first rounds
// to the value's significant digits (15 for a double, 7 for a float, halves up) and then to the decimals,
// halves away from zero; no text is padded or grouped unless its format says so. Each text can also be
// written into a NumberBuffer (replacing what it held), which asks the heap for nothing.
class NumberText {
public:
    // General form with `digits` significant digits: "1500000", "0.25", "1E+15", "1.234568E+07".
    static std::string General(double value, int digits);
    static std::string General(double value) { return General(value, 15); }
    static std::string General(float value) { return General(static_cast<double>(value), 7); }
    static std::string_view General(double value, int digits, NumberBuffer& out);
    // The fewest digits that read back as the same float, plain decimal unless the exponent is below -4
    // or above 14: 1.02f gives "1.02", 150.0f gives "150".
    static std::string ShortestFloat(float value);
    // Pattern "0.#": at most one decimal, a trailing ".0" dropped: 12.34568f gives "12.3", 999.96f "1000".
    static std::string OneDecimal(float value);
    // "0.#" of a double, rounded at 15 significant digits.
    static std::string OneDecimal(double value);
    static std::string_view OneDecimal(float value, NumberBuffer& out);
    static std::string_view OneDecimal(double value, NumberBuffer& out);
    // Format "f2": exactly two decimals, no grouping: 2.08f gives "2.08", 2.0f gives "2.00".
    static std::string F2(float value);
    // Format "{0:N2}": exactly two decimals with "," between thousands: 1234.5 gives "1,234.50".
    static std::string N2(double value);
    // The whole-number rounding of every economy formula: 2.5 gives 3, 1424.9999 gives 1425,
    // 123456789012345678 gives 123456789012346000.
    static double RoundWhole(double value);
    // A value rounded to two decimals as N2 writes it and read back (the fill of a bar).
    static double RoundTwoDecimals(double value);
    // A float rounded to two decimals as F2 writes it and read back as a float.
    static float RoundTwoDecimals(float value);
};
