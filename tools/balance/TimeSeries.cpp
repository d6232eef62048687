/*
 * Writes and reads the two text files that carry one seed's results from its worker process to the
 * process that reports on them: the samples as CSV and the milestones as tab-separated lines. Each
 * reader relies on the exact layout of its writer, so the two have to change together. They treat
 * bad input differently: ReadCsv gives up the whole file, while ReadMilestones drops only the bad
 * line.
 */
#include "tools/balance/TimeSeries.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

std::string Number(double value) {
    char buffer[64];
    // std::to_chars gives the shortest text that reads back as the same double. It ignores the
    // locale, so a decimal comma can't split a cell. It writes no terminating zero, hence the
    // length from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream stream(line);
    // A comma at the very end of a line adds no empty cell: "1,2," gives two.
    for (std::string cell; std::getline(stream, cell, ',');)
        cells.push_back(cell);
    return cells;
}

bool Read(const std::string& text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x", an empty cell or a trailing carriage return fails.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

void WriteCsv(const std::vector<FarmState>& samples, std::ostream& out) {
    out << "time_s,coins,wool,gems,player_level,open_pastures,warehouse_level,all_resets";
    for (int area = 1; area <= FarmState::Pastures; ++area)
        out << ",pasture" << area << "_level,pasture" << area << "_resets";
    for (int talent = 1; talent <= FarmState::Talents; ++talent)
        out << ",talent" << talent << "_level";
    out << '\n';
    for (const FarmState& state : samples) {
        // ReadCsv picks these values by position, so their order here must match its indexes.
        out << Number(state.m_Time) << ',' << Number(state.m_Coins) << ',' << Number(state.m_Wool) << ','
            << Number(state.m_Gems) << ',' << state.m_Level << ',' << state.m_OpenPastures << ','
            << state.m_Warehouse << ',' << state.m_AllResets;
        for (int area = 0; area < FarmState::Pastures; ++area)
            out << ',' << state.m_AreaLevels[area] << ',' << state.m_Resets[area];
        for (const std::int32_t level : state.m_TalentLevels)
            out << ',' << level;
        out << '\n';
    }
}

std::optional<std::vector<FarmState>> ReadCsv(std::istream& in) {
    // Eight single values, a level and a reset count per pasture, then one level per talent. With
    // 15 pastures the talents start at index 38.
    constexpr std::size_t Columns = 8 + 2 * FarmState::Pastures + FarmState::Talents;
    std::vector<FarmState> samples;
    std::string line;
    // The header is skipped unchecked. An empty stream therefore gives an empty list, not a
    // failure.
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != Columns)
            return std::nullopt;
        // Counts are read as doubles too and cast back below; a double holds every 32-bit integer
        // exactly.
        std::vector<double> values(Columns);
        for (std::size_t i = 0; i < Columns; ++i)
            if (!Read(cells[i], values[i]))
                return std::nullopt;
        FarmState state;
        state.m_Time = values[0];
        state.m_Coins = values[1];
        state.m_Wool = values[2];
        state.m_Gems = values[3];
        state.m_Level = static_cast<std::int32_t>(values[4]);
        state.m_OpenPastures = static_cast<std::int32_t>(values[5]);
        state.m_Warehouse = static_cast<std::int32_t>(values[6]);
        state.m_AllResets = static_cast<std::int32_t>(values[7]);
        for (int area = 0; area < FarmState::Pastures; ++area) {
            // Level and resets alternate: the second pasture, area 1, has them at indexes 10 and
            // 11.
            state.m_AreaLevels[area] = static_cast<std::int32_t>(values[8 + 2 * area]);
            state.m_Resets[area] = static_cast<std::int32_t>(values[9 + 2 * area]);
        }
        for (int talent = 0; talent < FarmState::Talents; ++talent)
            state.m_TalentLevels[talent] =
                static_cast<std::int32_t>(values[8 + 2 * FarmState::Pastures + talent]);
        samples.push_back(state);
    }
    return samples;
}

void WriteMilestones(const Milestones& milestones, double longestWait, double longestLateGap,
                     std::ostream& out) {
    for (const auto& [name, time] : milestones)
        out << name << '\t' << Number(time) << '\n';
    out << "longest wait\t" << Number(longestWait) << '\n';
    // With a gap of zero the line is left out, and the table then shows "-" for this seed.
    if (longestLateGap > 0.0)
        out << "longest late gap\t" << Number(longestLateGap) << '\n';
}

Milestones ReadMilestones(std::istream& in) {
    Milestones milestones;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        double time = 0.0;
        // The line is split at its first tab, so a name can't contain one.
        if (tab != std::string::npos && Read(line.substr(tab + 1), time))
            milestones.emplace_back(line.substr(0, tab), time);
    }
    return milestones;
}
