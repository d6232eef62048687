#include "engine/console/EventLog.h"

#include <deque>

namespace engine {

namespace {
struct Log {
    std::deque<std::string> m_Lines;
    std::size_t m_Dropped = 0;
};

Log& TheLog() {
    static Log log;
    return log;
}
} // namespace

void EventLog::Record(std::string line) {
    Log& log = TheLog();
    if (log.m_Lines.size() == Capacity) {
        log.m_Lines.pop_front();
        ++log.m_Dropped;
    }
    log.m_Lines.push_back(std::move(line));
}

std::vector<std::string> EventLog::Drain() {
    Log& log = TheLog();
    std::vector<std::string> lines;
    lines.reserve(log.m_Lines.size() + 1);
    if (log.m_Dropped > 0)
        lines.push_back("(" + std::to_string(log.m_Dropped) + " earlier events dropped)");
    lines.insert(lines.end(), std::make_move_iterator(log.m_Lines.begin()),
                 std::make_move_iterator(log.m_Lines.end()));
    Clear();
    return lines;
}

void EventLog::Clear() {
    TheLog().m_Lines.clear();
    TheLog().m_Dropped = 0;
}

} // namespace engine
