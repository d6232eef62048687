#include "engine/console/Console.h"
#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps the length of every frame and counts the fixed steps.
class FrameRecorder : public engine::Component {
public:
    void Update(float deltaTime) override { m_Frames.push_back(deltaTime); }
    void FixedUpdate(float /*fixedDeltaTime*/) override { ++m_FixedSteps; }

    std::vector<float> m_Frames;
    int m_FixedSteps = 0;
};

class ConsoleFrameTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Platform::Reset();
        engine::Platform::Get().FixClock(1000.0);
        m_Recorder = &engine::World::Get().CreateRoot("Recorder").AddComponent<FrameRecorder>();
    }

    void TearDown() override { engine::World::Reset(); }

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
    FrameRecorder* m_Recorder = nullptr;
};

struct FrameTimeCase {
    std::string m_Script;
    std::size_t m_Frames;
    float m_FrameTime;
};

TEST_F(ConsoleFrameTimeTest, LaterStepsAndWaitsRunFramesOfTheChosenLength) {
    const std::vector<FrameTimeCase> cases{
        {"step 6\n", 6, 1.0f / 60.0f},
        {"frametime 0.1\nstep 10\n", 10, 0.1f},
        {"frametime 0.25\nwait 1\n", 4, 0.25f},
        {"frametime 0.1\nwait 0.05\n", 1, 0.1f},
        {"frametime 1\nwait 3600\n", 3600, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Script);
        m_Recorder->m_Frames.clear();
        int status = -1;
        EXPECT_EQ(Run(c.m_Script, &status), "");
        EXPECT_EQ(status, 0);
        ASSERT_EQ(m_Recorder->m_Frames.size(), c.m_Frames);
        for (const float frame : m_Recorder->m_Frames)
            EXPECT_FLOAT_EQ(frame, c.m_FrameTime);
    }
}

TEST_F(ConsoleFrameTimeTest, CoarseFramesKeepTheClockAndTheFixedStepsOnTime) {
    Run("frametime 0.1\nwait 60\n");
    EXPECT_EQ(m_Recorder->m_Frames.size(), 600u);
    EXPECT_NEAR(engine::Platform::Get().NowSeconds(), 1060.0, 1e-3);
    EXPECT_NEAR(m_Recorder->m_FixedSteps, 60.0 / engine::World::FixedDeltaTime, 1.0);
}

TEST_F(ConsoleFrameTimeTest, ABadFrameTimeIsRefusedAndTheFrameTimeStays) {
    for (const std::string bad : {"0", "-0.1", "1.5", "fast", "", "nan"}) {
        SCOPED_TRACE("frametime " + bad);
        m_Recorder->m_Frames.clear();
        int status = -1;
        const std::string output = Run("frametime 0.5\nframetime " + bad + "\nstep 1\n", &status, true);
        EXPECT_TRUE(output.starts_with("error: frametime needs seconds")) << output;
        EXPECT_EQ(status, 1);
        ASSERT_EQ(m_Recorder->m_Frames.size(), 1u);
        EXPECT_FLOAT_EQ(m_Recorder->m_Frames[0], 0.5f);
    }
}

} // namespace
