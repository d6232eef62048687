#pragma once

#include "tools/balance/Simulation.h"

#include <cstdint>
#include <string>
#include <vector>

// One seed's run as the summary and the chart see it.
struct SeedRun {
    std::uint32_t m_Seed = 0;
    std::vector<FarmState> m_Samples;
    Milestones m_Milestones;
};

// A duration as a player reads it: "45 s", "12 min 05 s", "3 h 20 min", "6 d 04 h".
std::string FormatDuration(double seconds);

// The markdown summary of a run over several seeds: one row per milestone (the first upgrade, each
// player level, each pasture, the first reset, all talents, the longest wait for an affordable purchase
// before pasture 10), one column per seed and the median; "-" where a seed did not get there.
std::string SummaryTable(const std::string& title, const std::vector<SeedRun>& runs);

// The SVG chart of the runs: coins (log scale) above, player level and open pastures below, over game
// hours, one line per seed.
std::string SvgChart(const std::string& title, const std::vector<SeedRun>& runs);
