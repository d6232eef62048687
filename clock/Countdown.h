#pragma once

#include <cstdint>

// An end time at most `longest` seconds after `now`. A clock set back, or a save from a device whose
// clock ran ahead, would otherwise leave a countdown longer than it can ever run. Both times are within
// the saved times' range, so no sum overflows.
constexpr std::int64_t BoundedEnd(std::int64_t end, std::int64_t now, std::int64_t longest) {
    return end - now > longest ? now + longest : end;
}
