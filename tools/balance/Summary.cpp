#include "tools/balance/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace {

constexpr const char* LongestWait = "longest wait";

// The milestone names in the order a game reaches them.
std::vector<std::string> MilestoneOrder(const std::vector<SeedRun>& runs) {
    std::int32_t levels = 1;
    for (const SeedRun& run : runs)
        for (const auto& [name, time] : run.m_Milestones)
            if (name.starts_with("level "))
                levels = std::max(levels, std::stoi(name.substr(6)));
    std::vector<std::string> order = {"first upgrade"};
    for (std::int32_t pasture = 2; pasture <= FarmState::Pastures; ++pasture)
        order.push_back("pasture " + std::to_string(pasture));
    for (std::int32_t level = 2; level <= levels; ++level)
        order.push_back("level " + std::to_string(level));
    order.insert(order.end(), {"first reset", "all talents", LongestWait});
    return order;
}

std::optional<double> TimeOf(const SeedRun& run, const std::string& name) {
    for (const auto& [milestone, time] : run.m_Milestones)
        if (milestone == name)
            return time;
    return std::nullopt;
}

std::string Label(const std::string& name) {
    return name == LongestWait ? "longest wait for an affordable purchase before pasture 10" : name;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

} // namespace

std::string FormatDuration(double seconds) {
    const auto whole = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
    char buffer[64];
    if (whole < 60)
        std::snprintf(buffer, sizeof buffer, "%lld s", whole);
    else if (whole < 3600)
        std::snprintf(buffer, sizeof buffer, "%lld min %02lld s", whole / 60, whole % 60);
    else if (whole < 86400)
        std::snprintf(buffer, sizeof buffer, "%lld h %02lld min", whole / 3600, whole / 60 % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%lld d %02lld h", whole / 86400, whole / 3600 % 24);
    return buffer;
}

std::string SummaryTable(const std::string& title, const std::vector<SeedRun>& runs) {
    std::ostringstream out;
    out << "## " << title << "\n\n| milestone |";
    for (const SeedRun& run : runs)
        out << " seed " << run.m_Seed << " |";
    out << " median |\n|---|";
    for (std::size_t i = 0; i <= runs.size(); ++i)
        out << "---|";
    out << '\n';
    for (const std::string& name : MilestoneOrder(runs)) {
        std::vector<double> times;
        std::string cells;
        for (const SeedRun& run : runs) {
            const auto time = TimeOf(run, name);
            cells += " " + (time ? FormatDuration(*time) : std::string("-")) + " |";
            if (time)
                times.push_back(*time);
        }
        if (times.empty())
            continue;
        std::string median = "-";
        if (times.size() == runs.size()) {
            std::sort(times.begin(), times.end());
            const std::size_t middle = times.size() / 2;
            median =
                FormatDuration(times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0);
        }
        out << "| " << Label(name) << " |" << cells << ' ' << median << " |\n";
    }
    return out.str();
}

std::string SvgChart(const std::string& title, const std::vector<SeedRun>& runs) {
    constexpr double Width = 960.0;
    constexpr double Left = 80.0;
    constexpr double Right = 40.0;
    constexpr double PanelHeight = 260.0;
    constexpr double TopPanel = 50.0;
    constexpr double BottomPanel = TopPanel + PanelHeight + 60.0;
    const char* const colours[] = {"#2f6fb0", "#d9822b", "#3a9c5b", "#a8456b", "#6b5fb5", "#8a8a2a"};
    double hours = 0.0;
    double topLog = 3.0;
    double topLevel = 5.0;
    for (const SeedRun& run : runs)
        for (const FarmState& state : run.m_Samples) {
            hours = std::max(hours, state.m_Time / 3600.0);
            topLog = std::max(topLog, std::ceil(std::log10(std::max(state.m_Coins, 1.0))));
            topLevel = std::max(topLevel, static_cast<double>(state.m_Level));
        }
    hours = std::max(hours, 1.0);
    topLevel = std::ceil(topLevel / 10.0) * 10.0;
    const double plot = Width - Left - Right;
    const auto x = [&](double seconds) { return Left + plot * seconds / 3600.0 / hours; };
    const auto coinsY = [&](double coins) {
        return TopPanel + PanelHeight * (1.0 - std::log10(std::max(coins, 1.0)) / topLog);
    };
    const auto levelY = [&](double level) { return BottomPanel + PanelHeight * (1.0 - level / topLevel); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\""
        << BottomPanel + PanelHeight + 60.0 << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << Left << "\" y=\"24\" font-size=\"16\">" << title << "</text>\n";
    const auto frame = [&](double top, const std::string& label) {
        svg << "<rect x=\"" << Left << "\" y=\"" << top << "\" width=\"" << plot << "\" height=\""
            << PanelHeight << "\" fill=\"none\" stroke=\"#999\"/>\n<text x=\"" << Left << "\" y=\"" << top - 6
            << "\">" << label << "</text>\n";
        const double step = std::max(1.0, std::ceil(hours / 12.0));
        for (double hour = 0.0; hour <= hours + 1e-9; hour += step)
            svg << "<line x1=\"" << x(hour * 3600.0) << "\" y1=\"" << top + PanelHeight << "\" x2=\""
                << x(hour * 3600.0) << "\" y2=\"" << top + PanelHeight + 5 << "\" stroke=\"#999\"/><text x=\""
                << x(hour * 3600.0) << "\" y=\"" << top + PanelHeight + 18 << "\" text-anchor=\"middle\">"
                << Fixed(hour, 0) << " h</text>\n";
    };
    frame(TopPanel, "coins (log scale)");
    for (double power = 0.0; power <= topLog; power += 3.0)
        svg << "<line x1=\"" << Left << "\" y1=\"" << coinsY(std::pow(10.0, power)) << "\" x2=\""
            << Left + plot << "\" y2=\"" << coinsY(std::pow(10.0, power)) << "\" stroke=\"#eee\"/><text x=\""
            << Left - 6 << "\" y=\"" << coinsY(std::pow(10.0, power)) + 4 << "\" text-anchor=\"end\">1e"
            << Fixed(power, 0) << "</text>\n";
    frame(BottomPanel, "player level (solid) and open pastures x 5 (dashed)");
    for (double level = 0.0; level <= topLevel; level += 10.0)
        svg << "<line x1=\"" << Left << "\" y1=\"" << levelY(level) << "\" x2=\"" << Left + plot << "\" y2=\""
            << levelY(level) << "\" stroke=\"#eee\"/><text x=\"" << Left - 6 << "\" y=\"" << levelY(level) + 4
            << "\" text-anchor=\"end\">" << Fixed(level, 0) << "</text>\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const char* colour = colours[i % std::size(colours)];
        std::string coins, levels, pastures;
        for (const FarmState& state : runs[i].m_Samples) {
            coins += Fixed(x(state.m_Time), 1) + "," + Fixed(coinsY(state.m_Coins), 1) + " ";
            levels += Fixed(x(state.m_Time), 1) + "," + Fixed(levelY(state.m_Level), 1) + " ";
            pastures += Fixed(x(state.m_Time), 1) + "," + Fixed(levelY(5.0 * state.m_OpenPastures), 1) + " ";
        }
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" points=\"" << coins << "\"/>\n"
            << "<polyline fill=\"none\" stroke=\"" << colour << "\" points=\"" << levels << "\"/>\n"
            << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-dasharray=\"6 4\" points=\""
            << pastures << "\"/>\n<text x=\"" << Left + plot - 80 << "\" y=\""
            << TopPanel + 16 + 14 * static_cast<double>(i) << "\" fill=\"" << colour << "\">seed "
            << runs[i].m_Seed << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}
