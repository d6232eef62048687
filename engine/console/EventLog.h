#pragma once

#include <string>
#include <vector>

namespace engine {

// Lines describing the game's bus events, kept for the automation console's "events" command.
class EventLog {
public:
    static void Record(std::string line);
    static std::vector<std::string> Drain();
    static void Clear();
};

} // namespace engine
