#include "tools/balance/Simulation.h"

#include "tools/balance/GameSession.h"
#include "tools/balance/Player.h"

#include <algorithm>

namespace {

constexpr double Hour = 3600.0;
constexpr double Day = 24.0 * Hour;
// 2026-01-01 08:00 UTC: the casual player's first visit of the day.
constexpr double StartClock = 1767254400.0;
constexpr double LookEvery = 1.0;
constexpr double CoinsEvery = 5.0;
constexpr double SampleEvery = 60.0;
constexpr std::int32_t PasturesForWaits = FarmState::Pastures;
constexpr std::int32_t TopTalentLevel = 5;

} // namespace

std::vector<Visit> Visits(Strategy strategy, double hours) {
    const double end = hours * Hour;
    if (strategy == Strategy::Active)
        return {{0.0, end}};
    std::vector<double> starts;
    const double length = strategy == Strategy::Casual ? 15.0 * 60.0 : 60.0;
    for (double day = 0.0; day < end; day += Day) {
        if (strategy == Strategy::Casual)
            for (const double hour : {0.0, 4.5, 11.0, 14.5})
                starts.push_back(day + hour * Hour);
        else
            for (const double hour : {0.0, 8.0, 16.0})
                starts.push_back(day + hour * Hour);
    }
    std::vector<Visit> visits;
    for (const double start : starts)
        if (start < end)
            visits.push_back({start, std::min(length, end - start)});
    return visits;
}

bool Purchased(const FarmState& before, const FarmState& after) {
    if (after.m_Warehouse > before.m_Warehouse || after.m_AllResets > before.m_AllResets)
        return true;
    for (std::int32_t area = 0; area < FarmState::Pastures; ++area)
        if (after.m_AreaLevels[area] > before.m_AreaLevels[area] && before.m_AreaLevels[area] > 0)
            return true;
    for (std::int32_t talent = 0; talent < FarmState::Talents; ++talent)
        if (after.m_TalentLevels[talent] > before.m_TalentLevels[talent])
            return true;
    return false;
}

void MilestoneLog::Reach(const std::string& name, double time) {
    m_Reached.emplace_back(name, time);
}

void MilestoneLog::See(const FarmState& state, bool canBuy) {
    const std::int32_t lastLevel = m_Seen ? m_Last.m_Level : 1;
    const std::int32_t lastOpen = m_Seen ? m_Last.m_OpenPastures : 1;
    for (std::int32_t level = lastLevel + 1; level <= state.m_Level; ++level)
        Reach("level " + std::to_string(level), state.m_Time);
    for (std::int32_t pasture = lastOpen + 1; pasture <= state.m_OpenPastures; ++pasture)
        Reach("pasture " + std::to_string(pasture), state.m_Time);
    const bool upgraded =
        state.m_Warehouse > 1 || std::any_of(state.m_AreaLevels.begin(), state.m_AreaLevels.end(),
                                             [](std::int32_t level) { return level > 1; });
    if (upgraded && !m_Upgraded)
        Reach("first upgrade", state.m_Time);
    m_Upgraded = m_Upgraded || upgraded;
    if (state.m_AllResets > 0 && !m_Reset)
        Reach("first reset", state.m_Time);
    m_Reset = m_Reset || state.m_AllResets > 0;
    const bool allTalents = std::all_of(state.m_TalentLevels.begin(), state.m_TalentLevels.end(),
                                        [](std::int32_t level) { return level >= TopTalentLevel; });
    if (allTalents && !m_AllTalents)
        Reach("all talents", state.m_Time);
    m_AllTalents = m_AllTalents || allTalents;
    const bool purchased = m_Seen && Purchased(m_Last, state);
    if (state.m_OpenPastures < PasturesForWaits)
        m_LongestWait = std::max(m_LongestWait, state.m_Time - m_LastAffordable);
    // A look that bought something had an affordable purchase, even if nothing is left to buy after it.
    if (canBuy || purchased || !m_Seen)
        m_LastAffordable = state.m_Time;
    if (purchased)
        m_LastPurchase = state.m_Time;
    if (state.m_Time > LateFrom)
        m_LongestLateGap = std::max(m_LongestLateGap, state.m_Time - std::max(m_LastPurchase, LateFrom));
    m_Last = state;
    m_Seen = true;
}

Simulation::Simulation(Strategy strategy, double hours, std::filesystem::path tables, std::uint32_t seed,
                       float frameTime)
    : m_Strategy(strategy), m_Hours(hours), m_Tables(std::move(tables)), m_Seed(seed),
      m_FrameTime(frameTime) {}

SimulationResult Simulation::Run(const std::function<void(double)>& progress) {
    GameSession session(m_Tables, m_Seed, StartClock, m_FrameTime);
    session.Do("put FirstEnterGame bool false");
    Player player(session, m_Strategy);
    SimulationResult result;
    MilestoneLog milestones;
    const auto sample = [&] {
        FarmState state = player.Read();
        result.m_Samples.push_back(state);
        progress(state.m_Time);
    };
    for (const Visit& visit : Visits(m_Strategy, m_Hours)) {
        if (visit.m_Start > session.Elapsed()) {
            sample();
            session.Leave(visit.m_Start - session.Elapsed());
            session.Play(LookEvery);
        }
        double nextSample = session.Elapsed();
        double nextCoins = session.Elapsed();
        const double end = visit.m_Start + visit.m_Length;
        while (session.Elapsed() < end) {
            const FarmState state = player.Act();
            if (session.Elapsed() >= nextCoins) {
                player.TapCoinSheep(state);
                nextCoins += CoinsEvery;
            }
            milestones.See(state, player.CanBuy(state));
            if (session.Elapsed() >= nextSample) {
                sample();
                nextSample += SampleEvery;
            }
            session.Play(LookEvery);
        }
    }
    sample();
    result.m_Milestones = milestones.Reached();
    result.m_LongestWait = milestones.LongestWait();
    result.m_LongestLateGap = milestones.LongestLateGap();
    return result;
}
