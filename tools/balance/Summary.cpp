/*
 * Turns finished runs into two reports, a markdown table and an SVG chart, both returned as text.
 * SummaryTable collects the row names from the runs, then looks each name up per seed. SvgChart
 * works out one scale over all runs before it draws anything, so the seeds share the same axes,
 * then draws the grids and the curves on top. HoursWithoutPurchase serves both the scale and the
 * bottom panel, and its result lines up with the samples by index.
 */
#include "tools/balance/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace {

// These two must match the names WriteMilestones puts in its file letter for letter, because
// TimeOf finds a time by exact name.
constexpr const char* LongestWait = "longest wait";
constexpr const char* LongestLateGap = "longest late gap";

// The milestone names in the order a game reaches them.
std::vector<std::string> MilestoneOrder(const std::vector<SeedRun>& runs) {
    // Starting at 1 gives no level rows when no run has a "level N" milestone, since the loop
    // below begins at 2. The text after "level " has to begin with a number, or std::stoi throws.
    std::int32_t levels = 1;
    for (const SeedRun& run : runs)
        for (const auto& [name, time] : run.m_Milestones)
            if (name.starts_with("level "))
                levels = std::max(levels, std::stoi(name.substr(6)));
    // The rows come from this list, not from the runs: a milestone whose name is not built here
    // gets no row.
    std::vector<std::string> order = {"first upgrade"};
    for (std::int32_t pasture = 2; pasture <= FarmState::Pastures; ++pasture)
        order.push_back("pasture " + std::to_string(pasture));
    for (std::int32_t level = 2; level <= levels; ++level)
        order.push_back("level " + std::to_string(level));
    order.insert(order.end(), {"first reset", "all talents", LongestWait, LongestLateGap});
    return order;
}

std::optional<double> TimeOf(const SeedRun& run, const std::string& name) {
    for (const auto& [milestone, time] : run.m_Milestones)
        if (milestone == name)
            return time;
    return std::nullopt;
}

// For display only; lookups go on using the short name.
std::string Label(const std::string& name) {
    if (name == LongestWait)
        return "longest wait for an affordable purchase before pasture 15";
    if (name == LongestLateGap)
        return "longest time without a purchase after the first week";
    return name;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

} // namespace

std::string FormatDuration(double seconds) {
    // Rounding to whole seconds comes before the unit is chosen, so 59.6 becomes 60 and reads "1
    // min 00 s", never "60 s". Negative input counts as 0. What is smaller than the two units
    // shown is cut: 12059 s reads "3 h 20 min".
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
    // One more than the number of runs, for the median column.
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
        // A milestone no seed reached gets no row. This also keeps the median below from working
        // on an empty list.
        if (times.empty())
            continue;
        std::string median = "-";
        // The median needs a time from every seed. Taken over only the seeds that got there, it
        // would make a milestone look earlier than it is.
        if (times.size() == runs.size()) {
            // The cells are already built in seed order, so sorting the times does not mix up the
            // columns.
            std::sort(times.begin(), times.end());
            const std::size_t middle = times.size() / 2;
            // An even count takes the mean of the two middle times: 10, 20, 40 and 80 give 30.
            median =
                FormatDuration(times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0);
        }
        out << "| " << Label(name) << " |" << cells << ' ' << median << " |\n";
    }
    return out.str();
}

std::vector<double> HoursWithoutPurchase(const std::vector<FarmState>& samples) {
    std::vector<double> hours;
    // Until a purchase is seen, the wait counts from the first sample. The empty case is tested
    // first because front() needs an element.
    double last = samples.empty() ? 0.0 : samples.front().m_Time;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A purchase is dated to the sample where it first shows. Samples at 0, 3600 and 7200 s
        // with a purchase between the first two give 0, 0 and 1 hours.
        if (i > 0 && Purchased(samples[i - 1], samples[i]))
            last = samples[i].m_Time;
        hours.push_back((samples[i].m_Time - last) / 3600.0);
    }
    return hours;
}

namespace {

constexpr double ChartWidth = 960.0;
constexpr double ChartLeft = 80.0;
constexpr double ChartRight = 40.0;
constexpr double PanelHeight = 220.0;
constexpr double PanelGap = 60.0;
constexpr double PlotWidth = ChartWidth - ChartLeft - ChartRight;
const char* const Colours[] = {"#2f6fb0", "#d9822b", "#3a9c5b", "#a8456b", "#6b5fb5", "#8a8a2a"};

// The panels start at 50, 330 and 610. SvgChart also asks for panel 3, which is not drawn: its
// top, 890, is the height of the whole picture.
double PanelTop(int panel) {
    return 50.0 + (PanelHeight + PanelGap) * panel;
}

// The scales of the three panels, from the samples of every run.
struct ChartScale {
    // The starting values are the smallest scales used. They keep the divisions by these fields
    // away from zero when there are no samples.
    double m_Hours = 1.0;
    double m_TopLog = 3.0;
    double m_TopLevel = 10.0;
    double m_TopWait = 1.0;

    // On a 24 hour scale, 43200 s lands at 80 + 840 * 12 / 24 = 500.
    double X(double seconds) const { return ChartLeft + PlotWidth * seconds / 3600.0 / m_Hours; }
    // SVG counts y downwards, so share 0 is the bottom edge of the panel and share 1 the top.
    double Y(int panel, double share) const { return PanelTop(panel) + PanelHeight * (1.0 - share); }
};

ChartScale Scale(const std::vector<SeedRun>& runs) {
    ChartScale scale;
    for (const SeedRun& run : runs) {
        for (const FarmState& state : run.m_Samples) {
            scale.m_Hours = std::max(scale.m_Hours, state.m_Time / 3600.0);
            // Coins below 1 count as 1, since the logarithm of 0 is not finite. The top is a whole
            // power of ten: 2.5 million coins give 7.
            scale.m_TopLog = std::max(scale.m_TopLog, std::ceil(std::log10(std::max(state.m_Coins, 1.0))));
            scale.m_TopLevel = std::max(scale.m_TopLevel, static_cast<double>(state.m_Level));
        }
        for (const double wait : HoursWithoutPurchase(run.m_Samples))
            scale.m_TopWait = std::max(scale.m_TopWait, std::ceil(wait));
    }
    // Rounded up to a multiple of ten, 23 to 30, so that the last grid line falls on the top edge.
    scale.m_TopLevel = std::ceil(scale.m_TopLevel / 10.0) * 10.0;
    return scale;
}

// A panel's frame, its title and the time axis under it: hours, or days on runs of more than four days.
void Frame(std::ostringstream& svg, const ChartScale& scale, int panel, const std::string& label) {
    const double top = PanelTop(panel);
    svg << "<rect x=\"" << ChartLeft << "\" y=\"" << top << "\" width=\"" << PlotWidth << "\" height=\""
        << PanelHeight << "\" fill=\"none\" stroke=\"#999\"/>\n<text x=\"" << ChartLeft << "\" y=\""
        << top - 6 << "\">" << label << "</text>\n";
    const bool days = scale.m_Hours > 96.0;
    const double unit = days ? 24.0 : 1.0;
    // The step keeps the axis to about a dozen ticks: 48 hours give one every 4 hours, 168 hours
    // give one a day.
    const double step = std::max(1.0, std::ceil(scale.m_Hours / unit / 12.0));
    // The small tolerance keeps a last tick that rounding has pushed just past the end.
    for (double tick = 0.0; tick * unit <= scale.m_Hours + 1e-9; tick += step) {
        const double x = scale.X(tick * unit * 3600.0);
        svg << "<line x1=\"" << x << "\" y1=\"" << top + PanelHeight << "\" x2=\"" << x << "\" y2=\""
            << top + PanelHeight + 5 << "\" stroke=\"#999\"/><text x=\"" << x << "\" y=\""
            << top + PanelHeight + 18 << "\" text-anchor=\"middle\">" << Fixed(tick, 0)
            << (days ? " d" : " h") << "</text>\n";
    }
}

// A grid line across a panel at `share` of its height, labelled on the left.
void GridLine(std::ostringstream& svg, const ChartScale& scale, int panel, double share,
              const std::string& label) {
    const double y = scale.Y(panel, share);
    svg << "<line x1=\"" << ChartLeft << "\" y1=\"" << y << "\" x2=\"" << ChartLeft + PlotWidth << "\" y2=\""
        << y << "\" stroke=\"#eee\"/><text x=\"" << ChartLeft - 6 << "\" y=\"" << y + 4
        << "\" text-anchor=\"end\">" << label << "</text>\n";
}

void Grids(std::ostringstream& svg, const ChartScale& scale) {
    Frame(svg, scale, 0, "coins (log scale)");
    // A line every third power: with a top of 7 they stand at 1e0, 1e3 and 1e6.
    for (double power = 0.0; power <= scale.m_TopLog; power += 3.0)
        GridLine(svg, scale, 0, power / scale.m_TopLog, "1e" + Fixed(power, 0));
    Frame(svg, scale, 1, "player level (solid) and open pastures x 5 (dashed)");
    for (double level = 0.0; level <= scale.m_TopLevel; level += 10.0)
        GridLine(svg, scale, 1, level / scale.m_TopLevel, Fixed(level, 0));
    Frame(svg, scale, 2, "hours without a purchase");
    // About five steps up the panel: a top of 12 hours gives lines every 3 hours.
    const double step = std::max(1.0, std::ceil(scale.m_TopWait / 5.0));
    for (double wait = 0.0; wait <= scale.m_TopWait; wait += step)
        GridLine(svg, scale, 2, wait / scale.m_TopWait, Fixed(wait, 0) + " h");
}

void Polyline(std::ostringstream& svg, const char* colour, const std::string& points, bool dashed) {
    // SVG fills a polyline by default, so the fill has to be switched off.
    svg << "<polyline fill=\"none\" stroke=\"" << colour << "\""
        << (dashed ? " stroke-dasharray=\"6 4\"" : "") << " points=\"" << points << "\"/>\n";
}

// The points of one curve, thinned to what the chart shows: a point is kept when the curve has moved two
// pixels up or down since the last one kept, and the point just before it is kept too, so steps and drops
// stay square and no stretch between two kept points strays more than two pixels from the samples.
class Curve {
public:
    void Add(double x, double y) {
        const std::string point = Fixed(x, 1) + "," + Fixed(y, 1) + " ";
        // The distance is measured from the last kept point, not the last sample, so a slow drift
        // still adds up to a new point. With y at 100, 100.5, 101 and 103, the first is kept, the
        // second is replaced as pending by the third, and the fourth writes the third and itself.
        if (m_Kept && std::abs(y - m_LastY) < 2.0) {
            m_Pending = point;
            return;
        }
        m_Points += m_Pending + point;
        m_Pending.clear();
        m_Kept = true;
        m_LastY = y;
    }
    // The pending point is added so that the curve reaches its last sample.
    std::string Points() const { return m_Points + m_Pending; }

private:
    std::string m_Points;
    std::string m_Pending;
    bool m_Kept = false;
    double m_LastY = 0.0;
};

void Curves(std::ostringstream& svg, const ChartScale& scale, const SeedRun& run, const char* colour) {
    const std::vector<double> waits = HoursWithoutPurchase(run.m_Samples);
    // Rounds to the tenth that Curve prints, so its two pixel test compares the values that end up
    // in the chart.
    const auto pixel = [](double value) { return std::round(value * 10.0) / 10.0; };
    Curve coins, levels, pastures, idle;
    for (std::size_t i = 0; i < run.m_Samples.size(); ++i) {
        const FarmState& state = run.m_Samples[i];
        const double x = pixel(scale.X(state.m_Time));
        coins.Add(x, pixel(scale.Y(0, std::log10(std::max(state.m_Coins, 1.0)) / scale.m_TopLog)));
        levels.Add(x, pixel(scale.Y(1, state.m_Level / scale.m_TopLevel)));
        // The factor 5 lets pastures share the level axis: 6 open pastures are drawn at level 30.
        pastures.Add(x, pixel(scale.Y(1, 5.0 * state.m_OpenPastures / scale.m_TopLevel)));
        idle.Add(x, pixel(scale.Y(2, waits[i] / scale.m_TopWait)));
    }
    Polyline(svg, colour, coins.Points(), false);
    Polyline(svg, colour, levels.Points(), false);
    Polyline(svg, colour, pastures.Points(), true);
    Polyline(svg, colour, idle.Points(), false);
}

} // namespace

std::string SvgChart(const std::string& title, const std::vector<SeedRun>& runs) {
    const ChartScale scale = Scale(runs);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << ChartWidth << "\" height=\"" << PanelTop(3)
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << ChartLeft << "\" y=\"24\" font-size=\"16\">" << title << "</text>\n";
    // SVG paints in document order, so the grids go in before the curves.
    Grids(svg, scale);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The colours repeat when there are more seeds than entries: the seventh seed has the
        // colour of the first.
        const char* colour = Colours[i % std::size(Colours)];
        Curves(svg, scale, runs[i], colour);
        svg << "<text x=\"" << ChartLeft + PlotWidth - 80 << "\" y=\""
            << PanelTop(0) + 16 + 14 * static_cast<double>(i) << "\" fill=\"" << colour << "\">seed "
            << runs[i].m_Seed << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}
