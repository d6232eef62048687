#pragma once

#include "economy/NumberBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>

// Turns amounts into short display text with a unit suffix: 1.23K below ten million (two decimals,
// cut), 12.3M, 15aa and so on from ten million up (at most one decimal, rounded).
// Main thread only: the calls share lazily built tables.
class NumberHelper {
public:
    // The one entry the game calls for every amount it shows.
    static std::string DoubleToStringScientific(double number);
    // The same text written into `out` (replacing what it held), without asking the heap.
    static std::string_view DoubleToStringScientific(double number, NumberBuffer& out);
    static std::string ToStringScientific(float number);
    static std::string DoubleFormatNumber(double num);
    static std::string FormatNumber(float num);
    static void InitializeToString();
    // "0" ... "999" from the cache; "" for any other number.
    static std::string GetNumberOptimized(std::int32_t number);
};
