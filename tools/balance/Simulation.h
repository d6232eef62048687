#pragma once

#include "tools/balance/FarmState.h"
#include "tools/balance/Strategy.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A stretch of time the player has the game open: from `m_Start`, for `m_Length` seconds.
struct Visit {
    double m_Start = 0.0;
    double m_Length = 0.0;
};

// When the strategy's player has the game open within `hours`: the active player all the time, the
// casual one four times a day for a quarter of an hour, the idle one a minute every eight hours.
std::vector<Visit> Visits(Strategy strategy, double hours);

// The moments a run reached: the first upgrade, each player level, each pasture opening, the first reset
// and all talents at their top level, in the order reached, with seconds of game time.
using Milestones = std::vector<std::pair<std::string, double>>;

// A purchase: a pasture or warehouse level, a reset or a talent level bought between two looks.
bool Purchased(const FarmState& before, const FarmState& after);

// Tracks the milestones, the longest time without an affordable purchase while fewer than fifteen
// pastures are open, and the longest time without a purchase after the first week, from the states the
// player sees.
class MilestoneLog {
public:
    // A week of game time: late play is judged from here on.
    static constexpr double LateFrom = 7.0 * 24.0 * 3600.0;

    void See(const FarmState& state, bool canBuy);
    const Milestones& Reached() const { return m_Reached; }
    double LongestWait() const { return m_LongestWait; }
    // Zero while the run has not passed a week.
    double LongestLateGap() const { return m_LongestLateGap; }

private:
    void Reach(const std::string& name, double time);

    Milestones m_Reached;
    bool m_Seen = false;
    FarmState m_Last;
    double m_LastAffordable = 0.0;
    double m_LongestWait = 0.0;
    double m_LastPurchase = 0.0;
    double m_LongestLateGap = 0.0;
    bool m_Upgraded = false;
    bool m_Reset = false;
    bool m_AllTalents = false;
};

struct SimulationResult {
    std::vector<FarmState> m_Samples;
    Milestones m_Milestones;
    double m_LongestWait = 0.0;
    double m_LongestLateGap = 0.0;
};

// One run of the real game with a simulated player, sampled once a minute of game time while the game
// is open and at every leaving and return.
class Simulation {
public:
    Simulation(Strategy strategy, double hours, std::filesystem::path tables, std::uint32_t seed,
               float frameTime);

    // `progress` hears the game time reached, now and then.
    SimulationResult Run(const std::function<void(double)>& progress);

private:
    Strategy m_Strategy;
    double m_Hours;
    std::filesystem::path m_Tables;
    std::uint32_t m_Seed;
    float m_FrameTime;
};
