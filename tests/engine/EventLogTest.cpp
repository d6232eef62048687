#include "engine/console/EventLog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::EventLog;

namespace {

TEST(EventLogTest, AnUndrainedLogKeepsTheNewestLinesAndSaysHowManyWentMissing) {
    EventLog::Clear();
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < EventLog::Capacity + extra; ++i)
        EventLog::Record("E_UpdateCoin " + std::to_string(i));
    const auto lines = EventLog::Drain();
    ASSERT_EQ(lines.size(), EventLog::Capacity + 1);
    EXPECT_EQ(lines.front(), "(5 earlier events dropped)");
    EXPECT_EQ(lines[1], "E_UpdateCoin 5");
    EXPECT_EQ(lines.back(), "E_UpdateCoin " + std::to_string(EventLog::Capacity + extra - 1));
    EXPECT_TRUE(EventLog::Drain().empty());

    // The lines written over in place after the ring came round read back whole and in order.
    EventLog::Record("E_UpdateCoin coinNum=1.5e+300 and a longer line than the old one");
    EventLog::Record("E_Short");
    EXPECT_EQ(EventLog::Drain(),
              (std::vector<std::string>{"E_UpdateCoin coinNum=1.5e+300 and a longer line than the old one",
                                        "E_Short"}));
}

} // namespace
