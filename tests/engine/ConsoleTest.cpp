#include "engine/console/Console.h"

#include "StoreFixture.h"
#include "engine/console/EventLog.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/SaveExchange.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

using engine::GameObject;

namespace {

// Saves how many frames it has seen, as the game saves its wool.
class Shearer : public engine::Component {
public:
    void Update(float) override {
        engine::SaveStore::Current().Save("WoolNum", static_cast<double>(++m_Frames));
    }

private:
    int m_Frames = 0;
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Platform::Reset();
        engine::EventLog::Clear();
        m_Path =
            (std::filesystem::temp_directory_path() / ("console-test-" + std::to_string(getpid()) + ".db"))
                .string();
        RemoveStore();
        m_Store = std::make_unique<engine::SaveStore>(m_Path);
        engine::SaveStore::SetCurrent(m_Store.get());
        BuildScene();
    }

    void TearDown() override {
        engine::Console::SetValueCheck({});
        engine::World::Reset();
        engine::SaveStore::SetCurrent(nullptr);
        m_Store.reset();
        RemoveStore();
    }

    void RemoveStore() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_Path + suffix);
    }

    // MenuCanvas
    //   UITop: txt_Level (two lines, a colour tag), btn_upgrade (counts clicks)
    //   Popup (inactive): txt_Title
    //   Area1, Area1: the second holds txt_Level too
    void BuildScene() {
        GameObject& canvas = engine::World::Get().CreateRoot("MenuCanvas");
        GameObject& top = canvas.CreateChild("UITop");
        top.CreateChild("txt_Level").AddComponent<engine::Text>("Lv.<color=#D94132>12</color>\n\"next\"");
        top.CreateChild("btn_upgrade").AddComponent<engine::Button>().AddListener([this] { ++m_Clicks; });
        GameObject& popup = canvas.CreateChild("Popup");
        popup.CreateChild("txt_Title").AddComponent<engine::Text>("Hi");
        popup.SetActive(false);
        canvas.CreateChild("Area1");
        GameObject& second = canvas.CreateChild("Area1");
        second.SetLocalPosition({0.5f, -600.0f, 0.0f});
        second.CreateChild("txt_Level").AddComponent<engine::Text>("second");
    }

    // Runs the lines; returns the output.
    std::string Run(const std::string& script, int* status = nullptr, bool keepGoing = false) {
        std::istringstream in(script);
        std::ostringstream out;
        engine::Console console(m_Backend, out);
        console.SetKeepGoing(keepGoing);
        const int result = console.Run(in);
        if (status)
            *status = result;
        return out.str();
    }

    engine::HeadlessBackend m_Backend;
    std::string m_Path;
    std::unique_ptr<engine::SaveStore> m_Store;
    int m_Clicks = 0;
};

struct QueryCase {
    std::string m_Script;
    std::string m_Output;
};

TEST_F(ConsoleTest, QueriesAnswerOneLineEach) {
    const std::vector<QueryCase> cases{
        {"text MenuCanvas/UITop/txt_Level", "Lv.<color=#D94132>12</color>\\n\"next\"\n"},
        {"text MenuCanvas//txt_Title", "Hi\n"},
        {"text MenuCanvas/Area1[1]/txt_Level", "second\n"},
        {"active MenuCanvas/UITop", "true\n"},
        {"active MenuCanvas/Popup/txt_Title", "false\n"},
        {"count MenuCanvas", "3\n"},
        {"count MenuCanvas/Popup", "1\n"},
        {"position MenuCanvas/Area1[1]", "0.5 -600\n"},
        {"get Coin", "missing\n"},
        {"  # a comment\n\n", ""},
        {"get Coin   # the coins", "missing\n"},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(Run(c.m_Script, &status), c.m_Output) << c.m_Script;
        EXPECT_EQ(status, 0) << c.m_Script;
    }
}

TEST_F(ConsoleTest, StoredValuesReadBackInTheirShortestExactForm) {
    const std::vector<QueryCase> cases{
        {"put K double 0.1", "0.1\n"},
        {"put K double 1e300", "1e+300\n"},
        {"put K double -0.0", "-0\n"},
        {"put K double 5e-324", "5e-324\n"},
        {"put K double 1234567.25", "1234567.25\n"},
        {"put K int -2147483648", "-2147483648\n"},
        {"put K long 9223372036854775807", "9223372036854775807\n"},
        {"put K bool true", "true\n"},
        {"put K bool false", "false\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.m_Script + "\nget K\n"), c.m_Output) << c.m_Script;
    Run("put Small double 5e-324");
    EXPECT_EQ(m_Store->Load<double>("Small"), 5e-324);
}

// The installed check sees the value as its type was named and decides alone what is stored: a refusal
// fails the put with the check's words and stores nothing, over an earlier value too.
TEST_F(ConsoleTest, PutStoresOnlyWhatTheInstalledCheckLets) {
    std::vector<std::string> seen;
    engine::Console::SetValueCheck([&seen](const std::string& key, const engine::StoredValue& value) {
        seen.push_back(key + " " + std::to_string(value.index()));
        const bool refused =
            key == "Low" && std::holds_alternative<std::int32_t>(value) && std::get<std::int32_t>(value) < 0;
        return refused ? std::string("key \"Low\" is below 0") : std::string();
    });
    struct Case {
        std::string m_Script;
        std::string m_Output;
    };
    const std::vector<Case> cases{
        {"put Low int 3\nput Low int -1\nget Low", "error: key \"Low\" is below 0; nothing was stored\n3\n"},
        {"put Low long -1\nget Low", "-1\n"},
        {"put Other int -1\nget Other", "-1\n"},
        {"put Low bool maybe", "error: 'maybe' is not a bool\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.m_Script, nullptr, true), c.m_Output) << c.m_Script;
    EXPECT_EQ(seen, (std::vector<std::string>{"Low 0", "Low 0", "Low 1", "Other 0"}))
        << "a value that is not of its type never reaches the check";
    engine::Console::SetValueCheck({});
    Run("put Low int -1");
    EXPECT_EQ(m_Store->Load<std::int32_t>("Low"), -1) << "without a check every well-formed value is stored";
}

TEST_F(ConsoleTest, AFailedCommandPrintsOneErrorLineAndEndsTheScriptUnlessToldToKeepGoing) {
    const std::vector<std::string> failing{
        "frobnicate",
        "text MenuCanvas/Nobody",
        "text MenuCanvas/UITop",
        "text",
        "active MenuCanvas//Nobody",
        "count Nobody",
        "position MenuCanvas/Nobody",
        "tap MenuCanvas/UITop/txt_Level",
        "tap MenuCanvas/Popup/txt_Title",
        "step -1",
        "step many",
        "step 1.5",
        "wait -2",
        "wait nan",
        "wait inf",
        "get",
        "get A B",
        "put K float 1",
        "put K int 3000000000",
        "put K int 12x",
        "put K double nan",
        "put K bool yes",
        "put K int",
        "clock yesterday",
        "clock -1",
        "clock 946684799",
        "clock 253402300800",
        "clock 1e300",
        "step 5184001",
        "step 9223372036854775807",
        "wait 86400.1",
        "wait 1e300",
        "frametime 1\nwait 5184001",
        "pause now",
        "dump Nobody",
        "screenshot frame.png",
        "quit now",
    };
    engine::Platform::Get().FixClock(1700000000.0);
    for (const auto& line : failing) {
        for (const bool keepGoing : {false, true}) {
            int status = -1;
            const std::string output = Run(line + "\ntext MenuCanvas//txt_Title\n", &status, keepGoing);
            EXPECT_EQ(status, 1) << line;
            ASSERT_EQ(output.rfind("error: ", 0), 0u) << line << " gave " << output;
            EXPECT_EQ(output.substr(output.find('\n') + 1), keepGoing ? "Hi\n" : "") << line;
        }
    }
    EXPECT_FALSE(m_Store->HasKey("K"));
    EXPECT_EQ(engine::World::Get().FrameCount(), 0u);
    EXPECT_EQ(engine::Platform::Get().NowSeconds(), 1700000000.0);
}

TEST_F(ConsoleTest, ALineOverAMegabyteIsRefusedWithoutBeingRead) {
    const std::size_t limit = engine::Console::MaxLineBytes;
    struct Case {
        std::string m_Line;
        std::string m_Output;
        int m_Status;
    };
    const Case cases[] = {
        {"#" + std::string(limit - 1, 'x'), "Hi\n", 0},
        {"#" + std::string(limit, 'x'), "error: a line longer than 1048576 bytes is refused\n", 1},
        {"get " + std::string(limit, 'K'), "error: a line longer than 1048576 bytes is refused\n", 1},
    };
    for (const Case& c : cases) {
        int status = -1;
        EXPECT_EQ(Run(c.m_Line + "\ntext MenuCanvas//txt_Title\n", &status), c.m_Output);
        EXPECT_EQ(status, c.m_Status);
    }
    // Kept going, the console skips the rest of the long line and reads the next one whole.
    EXPECT_EQ(Run("#" + std::string(3 * limit, 'x') + "\ntext MenuCanvas//txt_Title", nullptr, true),
              "error: a line longer than 1048576 bytes is refused\nHi\n");
}

TEST_F(ConsoleTest, TheClockTakesTheYears2000To9999) {
    for (const double now : {946684800.0, 1700000000.5, 253402300799.0}) {
        int status = -1;
        Run("clock " + std::to_string(now), &status);
        EXPECT_EQ(status, 0) << now;
        EXPECT_EQ(engine::Platform::Get().NowSeconds(), now);
    }
}

TEST_F(ConsoleTest, AWaitOfADayOfCoarseFramesRuns) {
    int status = -1;
    Run("frametime 1\nwait 86400\n", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(engine::World::Get().FrameCount(), 86400u);
}

TEST_F(ConsoleTest, EachFrameCommitsItsSavesAndAFrameInTheBackgroundFoldsTheLog) {
    engine::World::Get().CreateRoot("Farm").AddComponent<Shearer>();
    const auto logBytes = [this] {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(m_Path + "-wal", error);
        return error ? 0 : size;
    };
    store_test::RawDb other(m_Path);
    Run("step 3\n");
    EXPECT_EQ(other.Count("WoolNum"), 1) << "the frame's saves are committed when it ends";
    EXPECT_FALSE(m_Store->InTransaction());
    EXPECT_EQ(m_Store->Load<double>("WoolNum"), 3.0);
    EXPECT_GT(logBytes(), 0u) << "a frame in play leaves its commit in the log";
    Run("pause\nstep 1\n");
    EXPECT_EQ(logBytes(), 0u) << "a frame in the background folds the log into the save";
    EXPECT_EQ(m_Store->Load<double>("WoolNum"), 3.0);
}

// A tap runs between frames: the saves of its click are committed together when the tap ends, never one
// by one, so a game killed in the middle keeps all of them or none.
TEST_F(ConsoleTest, ATapCommitsAllItsSavesTogether) {
    store_test::RawDb other(m_Path);
    int seenMidway = -1;
    engine::World::Get().CreateRoot("Shop").CreateChild("btn_buy").AddComponent<engine::Button>().AddListener(
        [&] {
            m_Store->Save("Coin", 10.0);
            seenMidway = other.Count("Coin");
            m_Store->Save("AreaLevel1", std::int32_t{2});
        });
    EXPECT_EQ(Run("tap Shop/btn_buy\n"), "");
    EXPECT_EQ(seenMidway, 0) << "the click's first save waits for its last";
    EXPECT_EQ(other.Count("Coin"), 1);
    EXPECT_EQ(other.Count("AreaLevel1"), 1);
    EXPECT_FALSE(m_Store->InTransaction());
}

TEST_F(ConsoleTest, QuitStopsReadingTheScript) {
    int status = -1;
    EXPECT_EQ(Run("quit\nfrobnicate\n", &status), "");
    EXPECT_EQ(status, 0);
}

TEST_F(ConsoleTest, TapClicksTheButton) {
    EXPECT_EQ(Run("tap MenuCanvas/UITop/btn_upgrade\ntap MenuCanvas//btn_upgrade\n"), "");
    EXPECT_EQ(m_Clicks, 2);
}

TEST_F(ConsoleTest, StepAndWaitRunFramesAndMoveAFixedClock) {
    engine::Platform::Get().FixClock(1000.0);
    Run("step 30\nwait 1.5\n");
    EXPECT_EQ(engine::World::Get().FrameCount(), 30u + 90u);
    EXPECT_NEAR(engine::Platform::Get().NowSeconds(), 1002.0, 1e-4);
    EXPECT_GE(engine::Platform::Get().NowSeconds(), 1002.0);

    Run("clock 1800000000\nwait 0.01\n");
    EXPECT_EQ(engine::World::Get().FrameCount(), 121u);
    EXPECT_NEAR(engine::Platform::Get().NowSeconds(), 1800000000.0 + 1.0 / 60.0, 1e-4);
}

TEST_F(ConsoleTest, WhilePausedTheClockRunsButTheGameDoesNot) {
    engine::Platform::Get().FixClock(1000.0);
    Run("pause\nwait 60\n");
    EXPECT_TRUE(engine::World::Get().Paused());
    EXPECT_EQ(engine::World::Get().FrameCount(), 0u);
    EXPECT_NEAR(engine::Platform::Get().NowSeconds(), 1060.0, 1e-3);
    Run("resume\nstep 1\n");
    EXPECT_FALSE(engine::World::Get().Paused());
    EXPECT_EQ(engine::World::Get().FrameCount(), 1u);
}

TEST_F(ConsoleTest, EventsPrintsWhatWasRaisedSinceTheLastCall) {
    engine::EventLog::Record("E_UpdateCoin coinNum=50");
    engine::EventLog::Record("E_CheckUprgade 150");
    EXPECT_EQ(Run("events\nevents\n"), "E_UpdateCoin coinNum=50\nE_CheckUprgade 150\n");
}

TEST_F(ConsoleTest, DumpShowsNamesFlagsAndTexts) {
    EXPECT_EQ(Run("dump MenuCanvas/Popup\n"), "Popup (inactive)\n  txt_Title (active) text=\"Hi\"\n");
    const std::string all = Run("dump\n");
    EXPECT_EQ(all.rfind("MenuCanvas (active)\n  UITop (active)\n", 0), 0u) << all;
    EXPECT_NE(all.find("    txt_Level (active) text=\"Lv.<color=#D94132>12</color>\\n\\\"next\\\"\"\n"),
              std::string::npos)
        << all;
}

} // namespace

namespace {

// The save moved out and in through the console and through the window's exchange, on files beside the
// test's store.
class ConsoleExchangeTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        engine::SaveExchange::SetCurrent(&m_Exchange);
    }
    void TearDown() override {
        engine::SaveExchange::SetCurrent(nullptr);
        for (const std::string& file : {Beside("copy.db"), Beside("damaged.db"), m_Exchange.ImportPath()})
            std::filesystem::remove(file);
        ConsoleTest::TearDown();
    }
    std::string Beside(const std::string& name) const {
        return (std::filesystem::path(m_Path).parent_path() / (std::to_string(getpid()) + "-" + name))
            .string();
    }

    int m_Restarts = 0;
    engine::FolderSaveExchange m_Exchange{std::filesystem::path(m_Path).parent_path().string(),
                                          "console-test-" + std::to_string(getpid()),
                                          [this] { ++m_Restarts; }};
};

TEST_F(ConsoleExchangeTest, AnExportedSaveImportsBackAndTheGameStartsAgainOnIt) {
    const std::string copy = Beside("copy.db");
    m_Store->Save("Coin", 25.0);
    EXPECT_EQ(Run("export " + copy + "\nput Coin double 3\nget Coin\n"), "3\n");
    EXPECT_EQ(Run("import " + copy + "\nget Coin\n"), "25\n");
    EXPECT_EQ(m_Restarts, 1);
}

TEST_F(ConsoleExchangeTest, ARefusedImportFailsAndChangesNothing) {
    const std::string damaged = Beside("damaged.db");
    std::ofstream(damaged) << "not a save";
    m_Store->Save("Coin", 25.0);
    int status = 0;
    const std::string output = Run("import " + damaged + "\nget Coin\n", &status, true);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output.rfind(
                  "error: " + std::filesystem::path(damaged).filename().string() + " cannot be imported", 0),
              0u)
        << output;
    EXPECT_NE(output.find("\n25\n"), std::string::npos) << output;
    EXPECT_EQ(m_Restarts, 0);
}

TEST_F(ConsoleExchangeTest, TheArgumentsAreNeededAndImportNeedsAnExchange) {
    int status = 0;
    EXPECT_EQ(Run("export\nimport\n", &status, true),
              "error: export needs a file\nerror: import needs a file\n");
    engine::SaveExchange::SetCurrent(nullptr);
    EXPECT_EQ(Run("import " + Beside("copy.db") + "\n", &status), "error: this game cannot import a save\n");
}

// A button asks for the export inside a frame's commit; the exchange does it once the frame has ended,
// with everything the frame saved.
TEST_F(ConsoleExchangeTest, AnExportAskedDuringAFrameIsMadeAfterItsCommit) {
    std::optional<engine::ExchangeOutcome> outcome;
    engine::World::Get()
        .CreateRoot("Panel")
        .CreateChild("btn_export")
        .AddComponent<engine::Button>()
        .AddListener([&] {
            m_Store->Save("Coin", 7.0);
            m_Exchange.Export([&](const engine::ExchangeOutcome& done) { outcome = done; });
        });
    Run("tap Panel/btn_export\n");
    EXPECT_FALSE(outcome) << "nothing is exported inside the tap's commit";
    Run("step 1\n");
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->m_Result, engine::ExchangeResult::Done) << outcome->m_Text;
    {
        engine::SaveStore exported(outcome->m_Text);
        EXPECT_EQ(exported.Load<double>("Coin"), 7.0);
    }
    std::filesystem::remove(outcome->m_Text);
}

} // namespace
