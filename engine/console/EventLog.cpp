#include "engine/console/EventLog.h"

namespace engine {

namespace {

// The newest lines, oldest first from m_First; the texts of lines drained or cleared stay as room for
// the next ones.
struct Log {
    std::vector<std::string> m_Ring;
    std::size_t m_First = 0;
    std::size_t m_Count = 0;
    std::size_t m_Dropped = 0;
};

Log& TheLog() {
    static Log log;
    return log;
}

} // namespace

void EventLog::Record(std::string_view line) {
    Log& log = TheLog();
    if (log.m_Count == Capacity) {
        log.m_Ring[log.m_First].assign(line);
        log.m_First = (log.m_First + 1) % Capacity;
        ++log.m_Dropped;
        return;
    }
    const std::size_t slot = (log.m_First + log.m_Count) % Capacity;
    if (slot == log.m_Ring.size())
        log.m_Ring.emplace_back(line);
    else
        log.m_Ring[slot].assign(line);
    ++log.m_Count;
}

std::vector<std::string> EventLog::Drain() {
    Log& log = TheLog();
    std::vector<std::string> lines;
    lines.reserve(log.m_Count + 1);
    if (log.m_Dropped > 0)
        lines.push_back("(" + std::to_string(log.m_Dropped) + " earlier events dropped)");
    for (std::size_t i = 0; i < log.m_Count; ++i)
        lines.push_back(log.m_Ring[(log.m_First + i) % Capacity]);
    Clear();
    return lines;
}

void EventLog::Clear() {
    Log& log = TheLog();
    log.m_First = 0;
    log.m_Count = 0;
    log.m_Dropped = 0;
}

} // namespace engine
