#pragma once

#include "tools/balance/FarmState.h"
#include "tools/balance/Simulation.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The CSV time series of a run: a header, then one row per sample with the game time in seconds, coins,
// wool, gems, player level, open pastures, warehouse level, resets over all pastures, each pasture's
// level and resets, and each talent's level.
void WriteCsv(const std::vector<FarmState>& samples, std::ostream& out);
// The samples of a CSV written by WriteCsv, or nothing when a row does not read.
std::optional<std::vector<FarmState>> ReadCsv(std::istream& in);

// A run's milestones and its longest waits, one "name<TAB>seconds" line each: "longest wait" (for an
// affordable purchase) after the milestones, then "longest late gap" (without a purchase after the first
// week) when the run got that far.
void WriteMilestones(const Milestones& milestones, double longestWait, double longestLateGap,
                     std::ostream& out);
Milestones ReadMilestones(std::istream& in);
