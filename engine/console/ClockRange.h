#pragma once

#include <string>

namespace engine {

// The device times a script may set (--now, the console's "clock"), in Unix seconds: from 2000-01-01
// 00:00:00 UTC to 9999-12-31 23:59:59 UTC. No device runs the game before 2000, and every date the game
// shows has a four-digit year. Within the range a time plus or minus any of the game's durations stays
// far inside the 64-bit whole seconds the game stores, and a double still holds it to 0.1 ms, so frames of
// 1/60 s move the clock exactly enough.
constexpr double EarliestClock = 946684800.0;
constexpr double LatestClock = 253402300799.0;

inline bool ClockInRange(double unixSeconds) {
    return unixSeconds >= EarliestClock && unixSeconds <= LatestClock;
}

inline std::string ClockRangeText() {
    return "946684800 to 253402300799 (the years 2000 to 9999)";
}

} // namespace engine
