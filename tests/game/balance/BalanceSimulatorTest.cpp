#include "tools/balance/Simulation.h"
#include "tools/balance/Strategy.h"
#include "tools/balance/Summary.h"
#include "tools/balance/TimeSeries.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ChoiceCase {
    const char* m_Name;
    Strategy m_Strategy;
    double m_Coins;
    double m_Income;
    std::optional<std::int32_t> m_Chosen;
};

TEST(BalanceStrategyTest, EachStrategyBuysItsOwnChoice) {
    // Pasture 1 is cheap and poor, pasture 2 dear and rich per coin, the warehouse gains nothing now.
    const std::vector<Offer> offers = {{1, 100.0, 1.0}, {2, 1000.0, 50.0}, {0, 50.0, 0.0}};
    const std::vector<ChoiceCase> cases = {
        {"idle never buys", Strategy::Idle, 5000.0, 10.0, std::nullopt},
        {"casual buys the cheapest", Strategy::Casual, 5000.0, 10.0, 0},
        {"casual with too few coins", Strategy::Casual, 40.0, 10.0, std::nullopt},
        {"active buys the best return", Strategy::Active, 5000.0, 10.0, 2},
        {"active saves for a better offer in reach", Strategy::Active, 500.0, 10.0, std::nullopt},
        {"active buys now when saving takes too long", Strategy::Active, 500.0, 1.0, 1},
        {"active with no income buys what it can", Strategy::Active, 500.0, 0.0, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        const auto chosen = ChooseOffer(c.m_Strategy, offers, c.m_Coins, c.m_Income, 60.0);
        ASSERT_EQ(chosen.has_value(), c.m_Chosen.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->m_Area, *c.m_Chosen);
        }
    }
    EXPECT_EQ(ParseStrategy("active"), Strategy::Active);
    EXPECT_EQ(ParseStrategy("Active"), std::nullopt);
}

TEST(BalanceStrategyTest, VisitsFollowTheStrategyAndStopAtTheEnd) {
    const auto active = Visits(Strategy::Active, 24.0);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_DOUBLE_EQ(active[0].m_Length, 24.0 * 3600.0);
    const auto casual = Visits(Strategy::Casual, 48.0);
    ASSERT_EQ(casual.size(), 8u);
    EXPECT_DOUBLE_EQ(casual[5].m_Start, 24.0 * 3600.0 + 4.5 * 3600.0);
    EXPECT_DOUBLE_EQ(casual[5].m_Length, 15.0 * 60.0);
    const auto clipped = Visits(Strategy::Casual, 4.6);
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_NEAR(clipped[1].m_Length, 0.1 * 3600.0, 1e-6);
    EXPECT_EQ(Visits(Strategy::Idle, 24.0).size(), 3u);
}

FarmState At(double time, std::int32_t level, std::int32_t pastures) {
    FarmState state;
    state.m_Time = time;
    state.m_Level = level;
    state.m_OpenPastures = pastures;
    state.m_AreaLevels.fill(1);
    return state;
}

TEST(BalanceMilestoneTest, LevelsSkippedInOneLookAreReachedTogetherAndWaitsStopAtFifteenPastures) {
    MilestoneLog log;
    log.See(At(0.0, 1, 1), true);
    FarmState upgraded = At(5.0, 1, 1);
    upgraded.m_AreaLevels[0] = 2;
    log.See(upgraded, false);
    log.See(At(100.0, 3, 1), true);
    log.See(At(700.0, 5, 2), false);
    log.See(At(800.0, 5, 14), false);
    log.See(At(1000.0, 5, 15), false);
    log.See(At(5000.0, 5, 15), false);
    const Milestones expected = {{"first upgrade", 5.0}, {"level 2", 100.0}, {"level 3", 100.0},
                                 {"level 4", 700.0},     {"level 5", 700.0}, {"pasture 2", 700.0}};
    ASSERT_GE(log.Reached().size(), expected.size());
    EXPECT_EQ(Milestones(log.Reached().begin(), log.Reached().begin() + 6), expected);
    EXPECT_EQ(log.Reached().back().first, "pasture 15");
    EXPECT_DOUBLE_EQ(log.LongestWait(), 700.0);
    EXPECT_DOUBLE_EQ(log.LongestLateGap(), 0.0);
}

TEST(BalanceMilestoneTest, PurchasesAreLevelsResetsAndTalentsButNotANewPasture) {
    const FarmState before = At(0.0, 5, 2);
    const auto changed = [&](auto change) {
        FarmState after = before;
        change(after);
        return Purchased(before, after);
    };
    EXPECT_TRUE(changed([](FarmState& s) { s.m_AreaLevels[1] = 2; }));
    EXPECT_TRUE(changed([](FarmState& s) { s.m_Warehouse = 2; }));
    EXPECT_TRUE(changed([](FarmState& s) { s.m_TalentLevels[4] = 1; }));
    EXPECT_TRUE(changed([](FarmState& s) {
        s.m_AreaLevels[0] = 1;
        s.m_Resets[0] = 1;
        s.m_AllResets = 1;
    }));
    FarmState closed = before;
    closed.m_AreaLevels[2] = 0;
    FarmState opened = closed;
    opened.m_OpenPastures = 3;
    opened.m_AreaLevels[2] = 1;
    EXPECT_FALSE(Purchased(closed, opened));
    EXPECT_FALSE(changed([](FarmState& s) { s.m_Coins = 1e9; }));
}

TEST(BalanceMilestoneTest, ALookThatBoughtHadAnAffordablePurchase) {
    MilestoneLog log;
    log.See(At(0.0, 1, 1), false);
    FarmState bought = At(400.0, 1, 1);
    bought.m_AreaLevels[0] = 2;
    log.See(bought, false);
    FarmState later = bought;
    later.m_Time = 700.0;
    log.See(later, false);
    EXPECT_DOUBLE_EQ(log.LongestWait(), 400.0);
}

TEST(BalanceMilestoneTest, TheLateGapCountsFromTheWeekOrTheLastPurchaseAndRunsToTheLastLook) {
    constexpr double Week = MilestoneLog::LateFrom;
    MilestoneLog log;
    FarmState state = At(0.0, 70, 15);
    log.See(state, true);
    state.m_Time = Week + 1800.0;
    log.See(state, true);
    state.m_Time = Week + 3600.0;
    state.m_AreaLevels[14] = 2;
    log.See(state, true);
    state.m_Time = Week + 9000.0;
    log.See(state, true);
    EXPECT_DOUBLE_EQ(log.LongestLateGap(), 5400.0);
}

TEST(BalanceTimeSeriesTest, TheCsvReadsBackAndARaggedRowIsRefused) {
    FarmState state = At(61.5, 7, 3);
    state.m_Coins = 1.25e15;
    state.m_Wool = 42.0;
    state.m_Gems = 9.0;
    state.m_Warehouse = 4;
    state.m_AreaLevels[2] = 20;
    state.m_Resets[2] = 3;
    state.m_TalentLevels[9] = 5;
    std::stringstream csv;
    WriteCsv({At(0.0, 1, 1), state}, csv);
    const std::string text = csv.str();
    EXPECT_TRUE(
        text.starts_with("time_s,coins,wool,gems,player_level,open_pastures,warehouse_level,all_resets,"
                         "pasture1_level,pasture1_resets,"));
    const auto samples = ReadCsv(csv);
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), 2u);
    const FarmState& back = (*samples)[1];
    EXPECT_EQ(back.m_Time, 61.5);
    EXPECT_EQ(back.m_Coins, 1.25e15);
    EXPECT_EQ(back.m_Level, 7);
    EXPECT_EQ(back.m_OpenPastures, 3);
    EXPECT_EQ(back.m_AreaLevels[2], 20);
    EXPECT_EQ(back.m_Resets[2], 3);
    EXPECT_EQ(back.m_TalentLevels[9], 5);
    std::stringstream ragged(text.substr(0, text.rfind(',')) + "\n");
    EXPECT_FALSE(ReadCsv(ragged));
}

TEST(BalanceSummaryTest, MilestonesGetOneRowWithEverySeedAndTheMedian) {
    const std::vector<SeedRun> runs = {
        {1, {}, {{"first upgrade", 4.0}, {"pasture 2", 300.0}, {"longest wait", 90.0}}},
        {2,
         {},
         {{"first upgrade", 6.0}, {"pasture 2", 500.0}, {"pasture 3", 4000.0}, {"longest wait", 30.0}}},
    };
    const std::string table = SummaryTable("active", runs);
    EXPECT_NE(table.find("| milestone | seed 1 | seed 2 | median |"), std::string::npos) << table;
    EXPECT_NE(table.find("| first upgrade | 4 s | 6 s | 5 s |"), std::string::npos) << table;
    EXPECT_NE(table.find("| pasture 2 | 5 min 00 s | 8 min 20 s | 6 min 40 s |"), std::string::npos) << table;
    EXPECT_NE(table.find("| pasture 3 | - | 1 h 06 min | - |"), std::string::npos) << table;
    EXPECT_EQ(table.find("pasture 4"), std::string::npos) << table;
    EXPECT_LT(table.find("pasture 3"), table.find("longest wait"));
}

TEST(BalanceSummaryTest, HoursWithoutAPurchaseRestartAtEachPurchase) {
    std::vector<FarmState> samples = {At(0.0, 1, 1), At(3600.0, 1, 1), At(7200.0, 1, 1), At(9000.0, 1, 1)};
    samples[2].m_AreaLevels[0] = 2;
    samples[3].m_AreaLevels[0] = 2;
    const std::vector<double> expected = {0.0, 1.0, 0.0, 0.5};
    EXPECT_EQ(HoursWithoutPurchase(samples), expected);
}

TEST(BalanceSummaryTest, DurationsReadAsAPlayerWouldSayThem) {
    const std::vector<std::pair<double, const char*>> cases = {
        {0.4, "0 s"},           {59.4, "59 s"},           {60.0, "1 min 00 s"},       {3599.0, "59 min 59 s"},
        {3600.0, "1 h 00 min"}, {86399.0, "23 h 59 min"}, {5.5 * 86400.0, "5 d 12 h"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}

TEST(BalanceSummaryTest, TheChartIsAnSvgWithALinePerCurveAndSeed) {
    std::vector<FarmState> samples = {At(0.0, 1, 1), At(3600.0, 12, 3)};
    samples[1].m_Coins = 1e9;
    const std::string svg = SvgChart("active", {{1, samples, {}}, {2, samples, {}}});
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    std::size_t lines = 0;
    for (auto at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 8u);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

TEST(BalanceSummaryTest, TheChartThinsFlatStretchesButKeepsTheCornersOfAStep) {
    std::vector<FarmState> samples;
    for (int minute = 0; minute <= 6000; ++minute)
        samples.push_back(At(60.0 * minute, minute < 3000 ? 1 : 100, 1));
    const std::string svg = SvgChart("active", {{1, samples, {}}});
    std::vector<std::string> curves;
    for (auto at = svg.find("points=\""); at != std::string::npos; at = svg.find("points=\"", at + 1)) {
        const std::size_t start = at + 8;
        curves.push_back(svg.substr(start, svg.find('"', start) - start));
    }
    ASSERT_EQ(curves.size(), 4u);
    const std::string& levels = curves[1];
    std::vector<std::string> points;
    std::istringstream stream(levels);
    for (std::string point; stream >> point;)
        points.push_back(point);
    // The start, both sides of the step (the last look at level 1, the first at level 100) and the end.
    ASSERT_EQ(points.size(), 4u) << levels;
    const auto x = [&](std::size_t i) { return std::stod(points[i].substr(0, points[i].find(','))); };
    const auto y = [&](std::size_t i) { return points[i].substr(points[i].find(',') + 1); };
    EXPECT_DOUBLE_EQ(x(0), 80.0);
    EXPECT_EQ(y(1), y(0));
    EXPECT_NE(y(2), y(1));
    EXPECT_LE(x(2) - x(1), 0.2);
    EXPECT_DOUBLE_EQ(x(3), 920.0);
}

} // namespace
