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
// pasture, each player level, the first reset, all talents, the longest wait for an affordable purchase
// before pasture 15 and the longest time without a purchase after the first week), one column per seed and
// the median; "-" where a seed did not get there.
std::string SummaryTable(const std::string& title, const std::vector<SeedRun>& runs);

// Per sample, the game hours since the last purchase seen in the samples before it (none before the
// first purchase counts from the start).
std::vector<double> HoursWithoutPurchase(const std::vector<FarmState>& samples);

// The SVG chart of the runs over game time, one line per seed: coins (log scale) at the top, player level
// and open pastures in the middle, hours without a purchase at the bottom.
std::string SvgChart(const std::string& title, const std::vector<SeedRun>& runs);
