#pragma once

#include <stdexcept>

// A balance table that cannot be used: missing, malformed, or without the row or cell a lookup needs.
// The message names the table's resource path, the line and, where it applies, the column or cell,
// e.g. `Data/Area3Info line 7: cell "速度" = "fast" is not a number`.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
