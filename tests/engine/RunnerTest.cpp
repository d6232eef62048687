#include "engine/run/Runner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const engine::AppInfo App{"Test game", "testgame", {"TestOrg", "TestGame", "testgame", "testgame.db"}, ""};

// Stores the device clock when the app leaves, as the game does with its exit time.
class ExitStamp : public engine::Component {
public:
    void OnDisable() override {
        engine::SaveStore::Current().Save("ExitTime",
                                          static_cast<std::int64_t>(engine::Platform::Get().NowSeconds()));
    }
};

class Runaway : public engine::Component {
public:
    void Update(float) override { throw std::runtime_error("a sheep ran off the farm"); }
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Platform::Reset();
        const std::string stem = "runner-test-" + std::to_string(getpid());
        m_Save = (std::filesystem::temp_directory_path() / (stem + ".db")).string();
        m_Script = (std::filesystem::temp_directory_path() / (stem + ".txt")).string();
        RemoveFiles();
    }

    void TearDown() override {
        engine::World::Reset();
        RemoveFiles();
    }

    void RemoveFiles() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_Save + suffix);
        std::filesystem::remove(m_Script);
    }

    void RegisterGame() {
        ++m_Registered;
        engine::World::Get().RegisterScene(0, [this] {
            engine::GameObject& root = engine::World::Get().CreateRoot("Root");
            root.AddComponent<ExitStamp>();
            root.CreateChild("txt_Hello").AddComponent<engine::Text>("hello");
            if (m_Runaway)
                root.AddComponent<Runaway>();
        });
    }

    // Runs the game headless on the script with these extra arguments; keeps what it printed.
    int Play(const std::string& script, std::vector<std::string> arguments = {}) {
        std::ofstream(m_Script) << script;
        std::vector<std::string> words{"testgame", "--headless", "--save", m_Save, "--script", m_Script};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status =
            engine::RunGame(static_cast<int>(argv.size()), argv.data(), App, [this] { RegisterGame(); });
        m_Out = testing::internal::GetCapturedStdout();
        m_Err = testing::internal::GetCapturedStderr();
        return status;
    }

    std::string m_Save;
    std::string m_Script;
    std::string m_Out;
    std::string m_Err;
    int m_Registered = 0;
    bool m_Runaway = false;
};

TEST_F(RunnerTest, AScriptDrivesTheGameAndQuittingRunsTheLeaveNotices) {
    EXPECT_EQ(Play("step 90\ntext Root/txt_Hello\nquit\n", {"--now", "1700000000"}), 0) << m_Err;
    EXPECT_EQ(m_Out, "hello\n");
    EXPECT_FALSE(engine::SaveStore::HasCurrent());
    engine::SaveStore store(m_Save);
    EXPECT_EQ(store.Load<std::int64_t>("ExitTime"), 1700000001);
}

TEST_F(RunnerTest, AFailedCommandEndsTheScriptWithStatusOneUnlessToldToKeepGoing) {
    EXPECT_EQ(Play("step 1\nfrobnicate\ntext Root/txt_Hello\n"), 1);
    EXPECT_EQ(m_Out, "error: unknown command 'frobnicate'\n");

    EXPECT_EQ(Play("step 1\nfrobnicate\ntext Root/txt_Hello\n", {"--keep-going"}), 1);
    EXPECT_EQ(m_Out.rfind("error: ", 0), 0u) << m_Out;
    EXPECT_NE(m_Out.find("hello\n"), std::string::npos);
}

TEST_F(RunnerTest, AnExceptionInAFrameIsReportedWithStatusOne) {
    m_Runaway = true;
    EXPECT_EQ(Play("step 5\n"), 1);
    EXPECT_NE(m_Err.find("error: a sheep ran off the farm"), std::string::npos) << m_Err;
}

TEST_F(RunnerTest, ADamagedSaveStopsTheGameBeforeItStarts) {
    const std::string damaged(4096, 'x');
    std::ofstream(m_Save, std::ios::binary) << damaged;
    EXPECT_EQ(Play("step 1\n"), 1);
    EXPECT_EQ(m_Err.rfind("error: ", 0), 0u) << m_Err;
    EXPECT_EQ(m_Registered, 0);
    std::ifstream file(m_Save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), damaged);
}

TEST_F(RunnerTest, ABadArgumentPrintsTheUsageWithStatusTwo) {
    EXPECT_EQ(Play("step 1\n", {"--screen", "tall"}), 2);
    EXPECT_NE(m_Err.find("tall"), std::string::npos);
    EXPECT_NE(m_Err.find("usage: testgame [--headless]"), std::string::npos);
    EXPECT_EQ(m_Registered, 0);
}

} // namespace
