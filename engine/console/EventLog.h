#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Lines describing the game's bus events, kept for the automation console's "events" command. When
// nobody drains it (a long session in the window) it keeps only the newest Capacity lines; Drain then
// starts with a line telling how many older ones were dropped. The lines are kept in a ring whose texts
// are written over in place, so that recording asks the heap for nothing once the ring has held lines
// as long.
class EventLog {
public:
    static constexpr std::size_t Capacity = 10000;

    static void Record(std::string_view line);
    static std::vector<std::string> Drain();
    static void Clear();
};

} // namespace engine
