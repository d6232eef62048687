// The device clock going wrong, on the real game: set back (no offline award, no negative countdown),
// set forward by years (an award, and no overflow in it or in any text), changed while the game runs.
#include "tests/game/reliability/GameProcess.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;
using reliability::Outcome;
using reliability::RunGame;

namespace {

constexpr long long Start = 1700000000;
constexpr long long Day = 86400;
constexpr long long Year = 365 * Day;

// A farm that earns: three open pastures well upgraded, played for a minute, then closed.
const char* const FarmInProgress = "put AreaUnlockCount int 3\n"
                                   "put AreaLevel1 int 20\n"
                                   "put AreaLevel2 int 10\n"
                                   "put AreaLevel3 int 5\n"
                                   "step 120\n"
                                   "wait 60\n"
                                   "quit\n";

// After the return: the award panel is shown 1.5 s later; then every label is dumped.
const char* const ReportScript = "wait 3\n"
                                 "active //Off_LineAward\n"
                                 "text //Off_LineAward//txt_freeAwardNum\n"
                                 "get Coin\n"
                                 "tap //Off_LineAward//btn_GetFreeOffLineAward\n"
                                 "wait 3\n"
                                 "get Coin\n"
                                 "dump\n"
                                 "quit\n";

struct Report {
    bool m_Awarded = false;
    std::string m_AwardText;
    double m_CoinsBefore = NAN;
    double m_CoinsAfter = NAN;
    std::string m_Dump;
};

// The claim fails while no award is shown; that is the one error the report may print.
constexpr std::string_view NoClaim = "error: 'btn_GetFreeOffLineAward' is not active";

Report ParseReport(const std::string& out) {
    std::istringstream lines(out);
    const auto next = [&] {
        std::string line;
        std::getline(lines, line);
        return line == NoClaim ? (std::getline(lines, line), line) : line;
    };
    Report report;
    report.m_Awarded = next() == "true";
    report.m_AwardText = next();
    report.m_CoinsBefore = std::stod(next());
    report.m_CoinsAfter = std::stod(next());
    report.m_Dump.assign(std::istreambuf_iterator<char>(lines), std::istreambuf_iterator<char>());
    return report;
}

// Labels that show a negative number or countdown, an overflowed hour count, or a non-finite amount.
std::string BadTexts(const std::string& dump) {
    static const std::regex text("text=\"([^\"]*)\"");
    static const std::regex bad("(^|[^0-9A-Za-z.])-[0-9]|:-|[0-9]{7,}:|\\b(inf|nan|Inf|NaN|INF|NAN)\\b");
    std::string found;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), text); it != std::sregex_iterator(); ++it) {
        const std::string label = (*it)[1];
        if (std::regex_search(label, bad))
            found += "\"" + label + "\" ";
    }
    return found;
}

class ClockFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        m_Folder = fs::temp_directory_path() /
                   ("flockstead-clock-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Plays the farm in progress and closes it; the game was left at about Start + 62.
    void CloseFarmInProgress() {
        const Outcome outcome = RunGame(m_Folder, Save(), Start, FarmInProgress);
        ASSERT_EQ(outcome.m_Status, 0) << outcome.m_Out << outcome.m_Err;
    }

    Report Play(long long now, const std::string& script, bool awarded) {
        const Outcome outcome = RunGame(m_Folder, Save(), now, script + ReportScript);
        EXPECT_EQ(outcome.m_Status, awarded ? 0 : 1) << outcome.m_Err;
        EXPECT_EQ(outcome.m_Err.find("error: "), std::string::npos) << outcome.m_Err;
        return ParseReport(outcome.m_Out);
    }

    fs::path Save() const { return m_Folder / "flockstead.db"; }

    fs::path m_Folder;
};

struct ClockCase {
    const char* Name;
    long long Now;      // the device clock when the game is started again
    std::string Script; // played before the report
    bool Awarded;
};

void ExpectSane(const ClockCase& c, const Report& report) {
    EXPECT_EQ(report.m_Awarded, c.Awarded);
    EXPECT_TRUE(std::isfinite(report.m_CoinsBefore) && std::isfinite(report.m_CoinsAfter));
    EXPECT_GE(report.m_CoinsAfter, report.m_CoinsBefore);
    EXPECT_EQ(BadTexts(report.m_Dump), "");
    if (c.Awarded) {
        EXPECT_EQ(BadTexts("text=\"" + report.m_AwardText + "\""), "");
        EXPECT_NE(report.m_AwardText, "+0") << "a long absence of an earning farm earns something";
        EXPECT_GT(report.m_CoinsAfter, report.m_CoinsBefore) << "the claimed award was not paid";
    }
}

TEST_F(ClockFaultTest, TheClockMovedWhileTheGameWasClosed) {
    const ClockCase cases[] = {
        {"a minute later", Start + 62 + 60, "step 10\n", true},
        {"set back an hour", Start - 3600, "step 10\n", false},
        {"set back ten years", Start - 10 * Year, "step 10\n", false},
        {"forward ten years", Start + 10 * Year, "step 10\n", true},
        {"forward a century", Start + 100 * Year, "step 10\n", true},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(Save());
        CloseFarmInProgress();
        ExpectSane(c, Play(c.Now, c.Script, c.Awarded));
    }
}

TEST_F(ClockFaultTest, TheClockMovedWhileTheGameRan) {
    const long long now = Start + 62 + 10;
    const auto at = [](long long unix) { return "clock " + std::to_string(unix) + "\n"; };
    const ClockCase cases[] = {
        {"set back a day while playing", now, "step 10\nwait 5\n" + at(now - Day) + "wait 5\n", false},
        {"forward a year while playing", now, "step 10\nwait 5\n" + at(now + Year) + "wait 5\n", false},
        {"set back a day while in the background", now,
         "step 10\nwait 5\npause\n" + at(now - Day) + "resume\n", false},
        {"forward a year while in the background", now,
         "step 10\nwait 5\npause\n" + at(now + Year) + "resume\n", true},
        {"back and forth while playing", now,
         "step 10\nwait 2\n" + at(now - Year) + "wait 2\n" + at(now + Year) + "wait 2\n" + at(now) +
             "wait 2\n",
         false},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(Save());
        CloseFarmInProgress();
        ExpectSane(c, Play(c.Now, c.Script, c.Awarded));
    }
}

} // namespace
